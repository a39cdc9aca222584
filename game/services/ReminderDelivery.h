#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "game/services/ReminderStore.h"

// What `surgery --deliver-reminders` works with.
struct ReminderDeliveryDef {
  std::filesystem::path dataDir;  // where the pending reminder is kept
  ReminderStore::ClockFn clock = ReminderStore::Clock::now;
  std::filesystem::path iconDir;                // holds icon_0.svg and icon_1.svg
  std::function<void(const std::string&)> log;  // one line for each reminder shown or kept
  // Starts the game: a click on the reminder (its default action) runs it. The delivery waits
  // for the click for as long as the notification lives.
  std::function<void()> openGame;
  std::chrono::milliseconds lifetime{60'000};
};

// Shows the pending reminder on the desktop when it is due and moves its fire time on by its
// repeat (24 hours) until it lies ahead. Returns 0 when it was shown or nothing was due, 1
// when its next time could not be saved (the disk full: the file is left as it was), 1
// when it was due but could not be shown (no session bus, no notification service): then the
// reminder is kept as it was, for the next run. Reminders turned off ("DailyReminder" 0) show
// nothing.
int deliverReminders(const ReminderDeliveryDef& def);
