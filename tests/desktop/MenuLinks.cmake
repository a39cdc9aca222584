# The main menu's links name what the desktop files say: "More games" the project's page of the
# metainfo, "Rate us" the game's component in the software centre, and the menu entry the
# window's class, so that a dock matches the window to its launcher.
#   cmake -DMENU=MainMenu.json -DMETAINFO=file -DENTRY=file -DAPP_ID=id -DWINDOW_CLASS=c -P MenuLinks.cmake
file(READ "${MENU}" menu)
file(READ "${METAINFO}" metainfo)
file(READ "${ENTRY}" entry)
string(REGEX MATCH "<url type=\"homepage\">([^<]*)</url>" _ "${metainfo}")
set(homepage "${CMAKE_MATCH_1}")
foreach(pair "developerPage=${homepage}" "storePage=appstream:${APP_ID}" "privacyPage=privacy.html")
  string(REPLACE "=" ";" kv "${pair}")
  list(GET kv 0 field)
  list(GET kv 1 want)
  string(REGEX MATCH "\"${field}\": \"([^\"]*)\"" _ "${menu}")
  if(NOT CMAKE_MATCH_1 STREQUAL want)
    message(FATAL_ERROR "the menu's ${field} is '${CMAKE_MATCH_1}', not '${want}'")
  endif()
endforeach()
string(FIND "${entry}" "\nStartupWMClass=${WINDOW_CLASS}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the menu entry does not name the window's class ${WINDOW_CLASS}:\n${entry}")
endif()
