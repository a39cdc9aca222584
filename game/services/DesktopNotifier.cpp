/*
 * Shows a notification through libnotify and, if it can be clicked, runs a GLib main loop inside
 * the call until the wait is over. The callbacks just record the outcome and quit that loop;
 * `show` then runs the caller's handler on its own stack, after the loop has ended. Both entry
 * points first go through the same process-wide libnotify start, and `close` needs nothing from
 * `show` but the id it returned.
 */
#include "game/services/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <memory>

namespace {

// libnotify keeps one application name per process.
bool start(const std::string& appName) {
  // The first name given to libnotify stays: a later call with another `appName` succeeds without
  // changing it.
  if (notify_is_initted()) return true;
  return notify_init(appName.c_str());
}

struct Unref {
  void operator()(NotifyNotification* n) const { g_object_unref(G_OBJECT(n)); }
};
using NotificationPtr = std::unique_ptr<NotifyNotification, Unref>;

bool serverTakesActions() {
  GList* caps = notify_get_server_caps();
  bool actions = false;
  for (GList* c = caps; c; c = c->next)
    if (g_strcmp0(static_cast<const char*>(c->data), "actions") == 0) actions = true;
  // The caller owns the list and its strings, so both are freed here.
  g_list_free_full(caps, g_free);
  return actions;
}

// The wait for a click on a notification shown: the loop ends at the click, the close or the
// notification's lifetime, whichever comes first.
struct ClickWait {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  bool clicked = false;
  ~ClickWait() { g_main_loop_unref(loop); }

  static void onAction(NotifyNotification*, char*, gpointer self) {
    static_cast<ClickWait*>(self)->clicked = true;
    g_main_loop_quit(static_cast<ClickWait*>(self)->loop);
  }
  static void onClosed(NotifyNotification*, gpointer self) {
    g_main_loop_quit(static_cast<ClickWait*>(self)->loop);
  }
  static gboolean onTimeout(gpointer self) {
    g_main_loop_quit(static_cast<ClickWait*>(self)->loop);
    // Removing the source makes the timer fire once; `show` counts on this when it looks the timer
    // up afterwards.
    return G_SOURCE_REMOVE;
  }
};

}  // namespace

DesktopNotifier::Shown DesktopNotifier::show(const std::string& appName, const std::string& title,
                                             const std::string& text, const std::string& icon,
                                             const std::string& image, int urgency,
                                             std::chrono::milliseconds lifetime,
                                             const std::function<void()>& onOpen) {
  Shown out;
  if (!start(appName)) {
    out.error = "cannot start libnotify";
    return out;
  }
  NotificationPtr n(
      notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str()));
  notify_notification_set_urgency(n.get(), static_cast<NotifyUrgency>(urgency));
  // The desktop notification standard's categories are all of other kinds (mail, chat, devices,
  // network, transfers); an application's own kind is named in its "x-vendor.kind" form.
  notify_notification_set_category(n.get(), "x-surgery.reminder");
  notify_notification_set_hint(n.get(), "desktop-entry", g_variant_new_string(SURGERY_APP_ID));
  if (!image.empty())
    notify_notification_set_hint(n.get(), "image-path", g_variant_new_string(image.c_str()));
  ClickWait wait;
  // Without a handler, or with the default lifetime of zero, `show` returns as soon as the
  // notification is up. With a handler and 8000 ms it may block its caller for up to 8 seconds.
  const bool clickable = onOpen && lifetime.count() > 0;
  if (clickable) {
    notify_notification_set_timeout(n.get(), static_cast<gint>(lifetime.count()));
    notify_notification_add_action(n.get(), "default", "Play", &ClickWait::onAction, &wait,
                                   nullptr);
    g_signal_connect(n.get(), "closed", G_CALLBACK(&ClickWait::onClosed), &wait);
  }
  GError* error = nullptr;
  if (!notify_notification_show(n.get(), &error)) {
    out.error = error ? error->message : "the notification service did not answer";
    if (error) g_error_free(error);
    return out;
  }
  // The server assigns the id while showing, so it can be read only after the show succeeded.
  gint id = 0;
  g_object_get(G_OBJECT(n.get()), "id", &id, nullptr);
  out.id = static_cast<std::uint32_t>(id);
  // Asked only now that the service answered (asked of no service, libnotify complains).
  if (clickable && serverTakesActions()) {
    const guint timer =
        g_timeout_add(static_cast<guint>(lifetime.count()), &ClickWait::onTimeout, &wait);
    g_main_loop_run(wait.loop);
    // After a click or a close the timer is still pending and would later call back into a `wait`
    // that is gone. After a timeout its source no longer exists, and removing it again would make
    // GLib complain, hence the lookup.
    if (g_main_context_find_source_by_id(nullptr, timer)) g_source_remove(timer);
    if (wait.clicked) onOpen();
  }
  // The action and the signal hold a raw pointer to `wait`, which is destroyed before `n`, so both
  // are detached while it still exists.
  if (clickable) {
    notify_notification_clear_actions(n.get());
    g_signal_handlers_disconnect_by_data(n.get(), &wait);
  }
  return out;
}

void DesktopNotifier::close(const std::string& appName, std::uint32_t id) {
  if (!start(appName)) return;
  // The texts don't matter: the service finds the notification to close by its id.
  NotificationPtr n(notify_notification_new("", nullptr, nullptr));
  g_object_set(G_OBJECT(n.get()), "id", static_cast<gint>(id), nullptr);
  GError* error = nullptr;
  if (!notify_notification_close(n.get(), &error) && error) g_error_free(error);
}
