# The systemd user timer that shows the daily reminder: `surgery --deliver-reminders` every
# hour. It is installed, not enabled: the game enables the player's own timer through their
# user manager while the player keeps reminders on (docs/services.md). Leave it out with
# -DSURGERY_INSTALL_REMINDER_TIMER=OFF.
option(SURGERY_INSTALL_REMINDER_TIMER "Install the hourly systemd user timer of the daily reminder" ON)

if(SURGERY_INSTALL_REMINDER_TIMER)
  # Written at install time, where the user manager reads units under that prefix
  # (SURGERY_INSTALL_LAYOUT), the service naming the binary installed there.
  install(CODE "${SURGERY_INSTALL_LAYOUT}
    set(dir \"\${CMAKE_INSTALL_PREFIX}/\${SURGERY_UNITS}\")
    set(SURGERY_BINARY \"\${CMAKE_INSTALL_PREFIX}/\${SURGERY_BIN}/surgery\")
    file(INSTALL \"${CMAKE_CURRENT_LIST_DIR}/surgery-reminders.timer\" DESTINATION \"\${dir}\")
    set(dir \"\$ENV{DESTDIR}\${dir}\")
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/surgery-reminders.service.in\"
                   \"\${dir}/surgery-reminders.service\" @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    message(STATUS \"Installing: \${dir}/surgery-reminders.service\")"
    COMPONENT reminder-timer)
endif()
