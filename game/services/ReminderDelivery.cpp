#include "game/services/ReminderDelivery.h"

#include <system_error>

#include "engine/settings/SettingsStore.h"
#include "game/services/DesktopNotifier.h"
#include "game/services/ReminderSwitch.h"

namespace {

constexpr const char* kAppName = "Surgery";

// "icon_0" is a picture of the game's data; none is fine too. The store lets no other name
// through, so nothing outside the game's data reaches the desktop.
std::string iconFile(const std::filesystem::path& dir, const std::string& name) {
  if (name.empty() || dir.empty() || !ReminderStore::isOwnIcon(name)) return {};
  const auto file = dir / (name + ".svg");
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? std::filesystem::absolute(file, ec).string()
                                                    : std::string{};
}

// The channel's importance on the desktop's scale of urgency.
int urgencyOf(int importance) {
  return importance <= 2 ? 0 : 1;
}

// The first fire time after `now`, whole seconds since 1970: one division, however long the
// machine was off. The store's bounds keep every term far from overflowing.
std::int64_t nextFireAfter(std::int64_t fire, std::int64_t repeat, std::int64_t now) {
  if (fire > now) return fire;
  return fire + ((now - fire) / repeat + 1) * repeat;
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
  store.setReport(log);
  std::string read;
  auto pending = store.pending(&read);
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
  // The game may have scheduled another while this one was shown: its is the newer.
  if (store.text() != read) {
    log("reminder shown: " + r.title + " (the game changed the reminder meanwhile; kept)");
    return 0;
  }
  if (r.repeatInterval.count() <= 0) {
    store.cancelAll();
    return 0;
  }
  using std::chrono::duration_cast;
  using std::chrono::seconds;
  // A machine that was off for days shows it once, then keeps the daily rhythm.
  const std::int64_t next = nextFireAfter(
      duration_cast<seconds>(r.fireTime.time_since_epoch()).count(), r.repeatInterval.count(),
      duration_cast<seconds>(now.time_since_epoch()).count());
  if (next > ReminderStore::kMaxFireSeconds) {
    log("reminder shown: " + r.title + " (its next time is past the last one kept; removed)");
    store.cancelAll();
    return 0;
  }
  pending->request.fireTime = ReminderStore::Clock::time_point(seconds(next));
  pending->shownId = shown.id;
  std::string why;
  if (!store.store(*pending, &why)) {
    log("reminder shown, but its next time was not saved: " + why);
    return 1;
  }
  log("reminder shown: " + r.title);
  return 0;
}
