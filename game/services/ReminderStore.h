#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/services/NotificationService.h"

// The game's own notification service: the one pending reminder (its channel, title, text,
// icons, fire time and repeat) kept as "<data folder>/reminder.json", each change written
// beside the file and renamed over it, so a failed write leaves the reminder before whole.
// `surgery --deliver-reminders` (ReminderDelivery) shows it when it is due. A file that is not
// a regular file or holds a reminder out of bounds (a fire time past kMaxFireSeconds, a repeat
// outside kMinRepeat..kMaxRepeat, an icon not of the game's own) counts as none, with one
// warning. A store without a file keeps the reminder in memory.
class ReminderStore : public NotificationService {
 public:
  using ClockFn = std::function<Clock::time_point()>;
  // Closes a notification already shown on the desktop, by the id the desktop gave it.
  using CloseShown = std::function<void(std::uint32_t id)>;
  using Report = std::function<void(const std::string&)>;

  // Whole seconds since 1970: to 2100, well inside what the clocks hold.
  static constexpr std::int64_t kMaxFireSeconds = 4102444800;
  static constexpr std::chrono::seconds kMinRepeat{60};
  static constexpr std::chrono::seconds kMaxRepeat{366 * 24 * 3600};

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

  // Where warnings go (a damaged file, a failed write); none by default.
  void setReport(Report report) { report_ = std::move(report); }

  // The pending reminder, as the file holds it now; with `text`, the file's text too (empty
  // when there is none), to tell later whether another wrote it since.
  std::optional<Pending> pending(std::string* text = nullptr) const;
  // The file's text as it is now (empty when there is none): to tell whether another wrote
  // it since.
  std::string text() const;
  // The reminder `text` holds; nothing (with why) when it is not one or out of bounds.
  static std::optional<Pending> parse(const std::string& text, std::string* why = nullptr);
  // The icons a reminder may name: the game's own pictures.
  static bool isOwnIcon(const std::string& name);
  // Replaces the pending reminder; false (with why) when it could not be written.
  bool store(const Pending& pending, std::string* why = nullptr);

  static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

  // A cancel that no send followed within its frame takes effect here.
  void input(engine::World& world) override;

 private:
  void finishCancel();
  // Once while the same holds (`about`: what it is about, the file's text for a damaged one).
  void warn(const std::string& line, const std::string& about = {}) const;

  std::filesystem::path file_;
  ClockFn clock_;
  CloseShown closeShown_;
  std::optional<Pending> memory_;  // without a file
  std::optional<NotificationChannel> channel_;
  bool cancelPending_ = false;
  Report report_;
  mutable std::string lastWarning_;  // said once while it holds
};
