#pragma once

#include <string>

// A systemd user unit of the player's own user manager, reached on the session's D-Bus
// (org.freedesktop.systemd1): the daily reminder's hourly timer is enabled and started while
// the player keeps reminders on, and stopped and disabled when they turn them off. Only the
// player's own timer changes; the package enables it for nobody.
class UserTimer {
 public:
  static constexpr const char* kReminderTimer = "surgery-reminders.timer";

  struct Result {
    bool done = false;
    std::string error;  // why not: no session bus, no user manager, the unit not installed, ...
  };

  // Enables the unit (as `systemctl --user enable --now` would).
  static Result enable(const std::string& unit);
  // Stops and disables the unit (as `systemctl --user disable --now` would).
  static Result disable(const std::string& unit);
};
