#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Shows and closes notifications on the desktop through the freedesktop notification service
// (over the session's D-Bus, by libnotify).
class DesktopNotifier {
 public:
  struct Shown {
    std::optional<std::uint32_t> id;  // the desktop's id of the notification
    std::string error;                // why it could not be shown (no bus, no daemon, ...)
  };

  // `appName` names the sender; `icon` is a file path or an icon name, empty for none;
  // `urgency` 0 low, 1 normal, 2 critical. The notification names the game's menu entry
  // (the "desktop-entry" hint). With `onOpen`, a click on it (its default action) runs
  // `onOpen`: show waits for the click up to `lifetime`, or until the notification is closed,
  // when the desktop takes actions at all.
  static Shown show(const std::string& appName, const std::string& title, const std::string& text,
                    const std::string& icon, const std::string& image, int urgency,
                    std::chrono::milliseconds lifetime = {},
                    const std::function<void()>& onOpen = {});
  // Takes down a notification shown before; quietly does nothing without a bus.
  static void close(const std::string& appName, std::uint32_t id);
};
