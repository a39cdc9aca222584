/*
 * Sends a notification through libnotify and returns the id the desktop gave it, which the caller
 * keeps and passes to close() to take it down. Both calls start the library when it is not yet
 * running.
 */
#include "game/services/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <memory>

namespace {

// libnotify keeps one application name per process.
bool start(const std::string& appName) {
  // Once the library runs, a different appName has no effect; the first one stays.
  if (notify_is_initted()) return true;
  return notify_init(appName.c_str());
}

struct Unref {
  void operator()(NotifyNotification* n) const { g_object_unref(G_OBJECT(n)); }
};
using NotificationPtr = std::unique_ptr<NotifyNotification, Unref>;

}  // namespace

DesktopNotifier::Shown DesktopNotifier::show(const std::string& appName, const std::string& title,
                                             const std::string& text, const std::string& icon,
                                             const std::string& image, int urgency) {
  Shown out;
  if (!start(appName)) {
    out.error = "cannot start libnotify";
    return out;
  }
  NotificationPtr n(
      notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str()));
  notify_notification_set_urgency(n.get(), static_cast<NotifyUrgency>(urgency));
  notify_notification_set_category(n.get(), "reminder");
  if (!image.empty())
    notify_notification_set_hint(n.get(), "image-path", g_variant_new_string(image.c_str()));
  GError* error = nullptr;
  if (!notify_notification_show(n.get(), &error)) {
    out.error = error ? error->message : "the notification service did not answer";
    if (error) g_error_free(error);
    return out;
  }
  gint id = 0;
  // The desktop assigns the id while answering the show call, so it can be read only after that
  // succeeds.
  g_object_get(G_OBJECT(n.get()), "id", &id, nullptr);
  out.id = static_cast<std::uint32_t>(id);
  return out;
}

void DesktopNotifier::close(const std::string& appName, std::uint32_t id) {
  if (!start(appName)) return;
  // A blank notification carries the old id, so closing it closes the one shown earlier under that
  // id.
  NotificationPtr n(notify_notification_new("", nullptr, nullptr));
  g_object_set(G_OBJECT(n.get()), "id", static_cast<gint>(id), nullptr);
  GError* error = nullptr;
  // A failure is dropped, but its GError still belongs to the caller and has to be freed.
  if (!notify_notification_close(n.get(), &error) && error) g_error_free(error);
}
