#pragma once

namespace engine {
class SettingsStore;
class World;
}  // namespace engine

// The player's "Daily reminder" choice ("DailyReminder", on unless turned off). While it is
// on the reminder is kept and delivered as always; while it is off none is kept, none is shown,
// and the player's hourly timer is disabled in their user manager.
class ReminderSwitch {
 public:
  static bool on(const engine::SettingsStore& settings);
  // Stores the choice; off also cancels the pending reminder. Enables or disables the timer.
  static void set(engine::World& world, bool on);
  static void toggle(engine::World& world);
  // A launch in the window: with reminders on, enables the timer once, the first time.
  static void atLaunch(engine::World& world);

 private:
  static void syncTimer(engine::World& world, bool on);
};
