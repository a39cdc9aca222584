#include "game/services/DesktopNotifier.h"

// The browser build's notifier: a page has no desktop notifications to show a reminder with.

DesktopNotifier::Shown DesktopNotifier::show(const std::string&, const std::string&,
                                             const std::string&, const std::string&,
                                             const std::string&, int) {
  return {std::nullopt, "no desktop notifications in a browser"};
}

void DesktopNotifier::close(const std::string&, std::uint32_t) {}
