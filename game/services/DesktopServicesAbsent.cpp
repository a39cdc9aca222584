// The browser build's desktop services: a page has no desktop notifications to show a reminder
// with, nor a user manager to time one.
#include "game/services/DesktopNotifier.h"
#include "game/services/UserTimer.h"

DesktopNotifier::Shown DesktopNotifier::show(const std::string&, const std::string&,
                                             const std::string&, const std::string&,
                                             const std::string&, int, std::chrono::milliseconds,
                                             const std::function<void()>&) {
  return {std::nullopt, "no desktop notifications in a browser"};
}

void DesktopNotifier::close(const std::string&, std::uint32_t) {}

UserTimer::Result UserTimer::enable(const std::string&) {
  return {false, "no user manager in a browser"};
}

UserTimer::Result UserTimer::disable(const std::string&) {
  return {false, "no user manager in a browser"};
}
