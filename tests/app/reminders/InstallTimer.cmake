# Installs the reminder timer alone under a fresh prefix and checks what lands there: the units
# where the user manager reads them under that prefix, the service naming the installed game,
# and the timer not enabled (the game enables each player's own).
#   cmake -DBUILD=<build dir> -DPREFIX=<dir> -P InstallTimer.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                        --component reminder-timer
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
# Not /usr: the user manager reads $XDG_DATA_HOME/systemd/user (~/.local/share) and
# $XDG_DATA_DIRS/systemd/user (/usr/local/share).
set(units "${PREFIX}/share/systemd/user")
file(READ "${units}/surgery-reminders.service" service)
string(FIND "${service}" "ExecStart=${PREFIX}/bin/surgery --deliver-reminders\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the service does not run the installed binary:\n${service}")
endif()
file(READ "${units}/surgery-reminders.timer" timer)
foreach(line "OnCalendar=hourly" "Persistent=true" "WantedBy=timers.target")
  string(FIND "${timer}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the timer lacks ${line}:\n${timer}")
  endif()
endforeach()
file(GLOB_RECURSE wants "${PREFIX}/*.wants/*")
if(wants)
  message(FATAL_ERROR "the install enables units for every user: ${wants}")
endif()
