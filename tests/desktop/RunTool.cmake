# Runs a checking tool on a file the build made:
#   cmake -DTOOL=name "-DARGS=a|b|c" [-DFAIL_IF=regex] -P RunTool.cmake
# It fails on a non-zero exit status or on output that matches FAIL_IF. Without the tool the
# test is skipped, except in CI ($CI set), where scripts/setup-deps installs it.
find_program(tool "${TOOL}")
if(NOT tool)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "${TOOL} is missing; scripts/setup-deps installs it")
  endif()
  message("${TOOL} is not installed here; skipped")
  return()
endif()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${tool}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${TOOL} ${args}: exit status ${rc}\n${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed")
endif()
if(DEFINED FAIL_IF AND out MATCHES "${FAIL_IF}")
  message(FATAL_ERROR "${TOOL} complained")
endif()
