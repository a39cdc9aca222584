#include "game/services/ReminderDelivery.h"

#include <system_error>

#include "engine/settings/SettingsStore.h"
#include "game/services/DesktopNotifier.h"
#include "game/services/ReminderSwitch.h"

namespace {

constexpr const char* kAppName = "Surgery";

// "icon_0" is a picture of the game's data; none is fine too.
std::string iconFile(const std::filesystem::path& dir, const std::string& name) {
  if (name.empty() || dir.empty()) return {};
  const auto file = dir / (name + ".svg");
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? std::filesystem::absolute(file, ec).string()
                                                    : std::string{};
}

// The channel's importance on the desktop's scale of urgency.
int urgencyOf(int importance) {
  return importance <= 2 ? 0 : 1;
}

}  // namespace

int deliverReminders(const ReminderDeliveryDef& def) {
  auto log = [&](const std::string& line) {
    if (def.log) def.log(line);
  };
  // Reminders turned off show nothing, whatever a file left from before holds.
  if (!ReminderSwitch::on(engine::SettingsStore(engine::SettingsStore::fileIn(def.dataDir))))
    return 0;
  ReminderStore store(ReminderStore::fileIn(def.dataDir), def.clock);
  auto pending = store.pending();
  const auto now = def.clock();
  if (!pending || now < pending->request.fireTime) return 0;

  const auto& r = pending->request;
  const auto shown = DesktopNotifier::show(
      kAppName, r.title, r.text, iconFile(def.iconDir, r.smallIcon),
      iconFile(def.iconDir, r.largeIcon), urgencyOf(pending->channel.importance), def.lifetime,
      def.openGame ? [&] {
        log("reminder clicked: opening the game");
        def.openGame();
      } : std::function<void()>{});
  if (!shown.id) {
    log("reminder not shown (" + shown.error + "); kept for the next run");
    return 1;
  }
  if (r.repeatInterval.count() <= 0) {
    store.cancelAll();
    return 0;
  }
  // A machine that was off for days shows it once, then keeps the daily rhythm.
  while (pending->request.fireTime <= now) pending->request.fireTime += r.repeatInterval;
  pending->shownId = shown.id;
  std::string why;
  if (!store.store(*pending, &why)) log("reminder shown, but its next time was not saved: " + why);
  log("reminder shown: " + r.title);
  return 0;
}
