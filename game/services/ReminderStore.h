#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/services/NotificationService.h"

// The game's own notification service: the one pending reminder (its channel, title, text,
// icons, fire time and repeat) kept as "<data folder>/reminder.json", each change written
// atomically. `surgery --deliver-reminders` (ReminderDelivery) shows it when it is due. A
// store without a file keeps the reminder in memory.
class ReminderStore : public NotificationService {
 public:
  using ClockFn = std::function<Clock::time_point()>;
  // Closes a notification already shown on the desktop, by the id the desktop gave it.
  using CloseShown = std::function<void(std::uint32_t id)>;

  struct Pending {
    NotificationChannel channel;
    LocalNotificationRequest request;
    std::optional<std::uint32_t> shownId;  // the desktop's id once it has been shown
  };

  explicit ReminderStore(std::filesystem::path file, ClockFn clock = Clock::now,
                         CloseShown closeShown = {});
  ~ReminderStore() override;
  ReminderStore(const ReminderStore&) = delete;
  ReminderStore& operator=(const ReminderStore&) = delete;

  Clock::time_point now() const override { return clock_(); }
  void cancelAll() override;
  void registerChannel(const NotificationChannel& channel) override;
  void send(const LocalNotificationRequest& notification, const std::string& channelId) override;

  // The pending reminder, as the file holds it now.
  std::optional<Pending> pending() const;
  // Replaces the pending reminder; false (with why) when it could not be written.
  bool store(const Pending& pending, std::string* why = nullptr);

  static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

  // A cancel that no send followed within its frame takes effect here.
  void input(engine::World& world) override;

 private:
  void finishCancel();

  std::filesystem::path file_;
  ClockFn clock_;
  CloseShown closeShown_;
  std::optional<Pending> memory_;  // without a file
  std::optional<NotificationChannel> channel_;
  bool cancelPending_ = false;
};
