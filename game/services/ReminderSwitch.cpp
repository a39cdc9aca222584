/*
 * Stores the player's choice and brings the pending reminder and the user timer into line with it.
 * set writes the setting first, cancels through the world's NotificationService when turning off,
 * then calls syncTimer; toggle goes the same way, while atLaunch calls syncTimer alone.
 */
#include "game/services/ReminderSwitch.h"

#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "game/services/NotificationService.h"
#include "game/services/UserTimer.h"
#include "game/state/SettingsKeys.h"

namespace {
// A machine without a user manager says so once a run, not at every switch.
bool saidNoManager = false;
}  // namespace

bool ReminderSwitch::on(const engine::SettingsStore& settings) {
  return settings.getInt(kDailyReminderKey, 1) != 0;
}

void ReminderSwitch::set(engine::World& world, bool on) {
  world.settings().setInt(kDailyReminderKey, on ? 1 : 0);
  world.trace().write({{"kind", "reminders"}, {"on", on}});
  if (!on)
    if (auto* service = world.system<NotificationService>()) service->cancelAll();
  syncTimer(world, on);
}

void ReminderSwitch::toggle(engine::World& world) {
  set(world, !on(world.settings()));
}

void ReminderSwitch::atLaunch(engine::World& world) {
  // A failed enable leaves kReminderTimerKey as it was, so the next launch tries again; after a
  // success this is skipped.
  if (on(world.settings()) && world.settings().getInt(kReminderTimerKey, 0) != 1)
    syncTimer(world, true);
}

void ReminderSwitch::syncTimer(engine::World& world, bool on) {
  const auto result = on ? UserTimer::enable(UserTimer::kReminderTimer)
                         : UserTimer::disable(UserTimer::kReminderTimer);
  if (result.done) {
    world.settings().setInt(kReminderTimerKey, on ? 1 : 0);
    world.log().line(std::string("reminder timer ") + (on ? "enabled" : "disabled"));
    return;
  }
  // One flag covers enabling and disabling: after the first failure, later ones in the run are not
  // logged.
  if (saidNoManager) return;
  saidNoManager = true;
  world.log().line("no user manager to " + std::string(on ? "enable" : "disable") + " " +
                   UserTimer::kReminderTimer + " (" + result.error +
                   "); surgery --deliver-reminders still shows reminders when run by hand");
}
