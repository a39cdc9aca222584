# The data folder is $XDG_DATA_HOME/surgery, named as the cache folder and the log are; the
# folder of earlier versions, surgery-studio/surgery, is moved there at the first start with
# everything in it.
#   cmake -DEXE=... -DSCRIPT=... -DRUN_DIR=... -P DataFolderMove.cmake
file(REMOVE_RECURSE "${RUN_DIR}")
set(old "${RUN_DIR}/data/surgery-studio/surgery")
file(MAKE_DIRECTORY "${old}")
file(WRITE "${old}/settings.json" "{\"Level2Unlocked\": 1}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_HOME=${RUN_DIR}/data"
                        "XDG_CACHE_HOME=${RUN_DIR}/cache" "${EXE}" --drive "${SCRIPT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game failed (${rc}):\n${out}${err}")
endif()
if(NOT EXISTS "${RUN_DIR}/data/surgery/settings.json" OR EXISTS "${RUN_DIR}/data/surgery-studio")
  file(GLOB_RECURSE found RELATIVE "${RUN_DIR}" "${RUN_DIR}/data/*")
  message(FATAL_ERROR "the earlier data folder was not moved to data/surgery: ${found}")
endif()
file(READ "${RUN_DIR}/data/surgery/settings.json" settings)
string(FIND "${settings}" "Level2Unlocked" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the moved settings lost their progress: ${settings}")
endif()
