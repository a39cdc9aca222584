#pragma once

#include <chrono>
#include <string>

#include "engine/core/System.h"

// A channel the app's notifications are sent on, with its settings.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // none 0, low 2, default 3, high 4
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;  // secret -1, private 0, public 1
};

// A scheduled notification.
struct LocalNotificationRequest {
  using Clock = std::chrono::system_clock;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  Clock::time_point fireTime;
  std::chrono::seconds repeatInterval{0};  // 0: once
};

// What the game needs of the device's local notification service: the game's own service
// (ReminderStore) on the desktop, or a real one. Plugged into the world as a system.
class NotificationService : public engine::System {
 public:
  using Clock = LocalNotificationRequest::Clock;

  // The device's date and time now.
  virtual Clock::time_point now() const = 0;
  // Cancels every notification of the app, pending and shown.
  virtual void cancelAll() = 0;
  virtual void registerChannel(const NotificationChannel& channel) = 0;
  virtual void send(const LocalNotificationRequest& notification, const std::string& channelId) = 0;
};
