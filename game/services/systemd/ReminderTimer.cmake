# The systemd user timer that shows the daily reminder: `surgery --deliver-reminders` every
# hour, for every user, from their next login. Leave it out with
# -DSURGERY_INSTALL_REMINDER_TIMER=OFF; a player turns it off with
# `systemctl --user mask --now surgery-reminders.timer`.
option(SURGERY_INSTALL_REMINDER_TIMER "Install the hourly systemd user timer of the daily reminder" ON)

if(SURGERY_INSTALL_REMINDER_TIMER)
  include(GNUInstallDirs)
  set(units lib/systemd/user)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/surgery-reminders.timer DESTINATION ${units}
          COMPONENT reminder-timer)
  # Written at install time, so that the service names the binary under the prefix given then;
  # then enabled for every user, as `systemctl --global enable` would.
  install(CODE "
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${units}\")
    set(SURGERY_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/surgery\")
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/surgery-reminders.service.in\"
                   \"\${dir}/surgery-reminders.service\" @ONLY)
    message(STATUS \"Installing: \${dir}/surgery-reminders.service\")
    file(MAKE_DIRECTORY \"\${dir}/timers.target.wants\")
    file(CREATE_LINK ../surgery-reminders.timer
         \"\${dir}/timers.target.wants/surgery-reminders.timer\" SYMBOLIC)"
    COMPONENT reminder-timer)
endif()
