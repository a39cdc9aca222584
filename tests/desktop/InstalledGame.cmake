# Installs the build into an empty folder and plays a script with the installed game from
# another folder: the game finds its data beside its executable, and every desktop file is
# where the desktop looks for it.
#   cmake -DBUILD=dir -DAPP_ID=id -DSCRIPT=file -DRUN_DIR=dir -P InstalledGame.cmake
file(REMOVE_RECURSE "${RUN_DIR}")
file(MAKE_DIRECTORY "${RUN_DIR}/elsewhere")
set(root "${RUN_DIR}/root")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${root}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${err}")
endif()
foreach(file bin/surgery share/surgery/scenes/build.json share/applications/${APP_ID}.desktop
        share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/scalable/apps/${APP_ID}.svg
        share/icons/hicolor/48x48/apps/${APP_ID}.png share/man/man6/surgery.6.gz
        share/surgery/privacy.html share/doc/surgery/copyright share/doc/surgery/changelog.gz)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
if(EXISTS "${root}/share/surgery/playthroughs" OR EXISTS "${root}/share/surgery/README.md")
  message(FATAL_ERROR "the install holds the tests' scripts or the folder's README")
endif()

execute_process(COMMAND "${root}/bin/surgery" --headless --drive "${SCRIPT}" --data-dir data
                        --log log.txt
                WORKING_DIRECTORY "${RUN_DIR}/elsewhere"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("exit status ${rc}\n--- stdout\n${out}--- stderr\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed")
endif()
file(REAL_PATH "${root}/share/surgery" data)
file(READ "${RUN_DIR}/elsewhere/log.txt" log)
string(FIND "${log}" "data from ${data}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not read ${data}:\n${log}")
endif()
