/*
 * Schedules the daily reminder through the world's NotificationService each time the app is paused
 * or resumed. One component per world, held in instanceNotification, does the work; awake settles
 * which one, and the pause handler ignores the others.
 */
#include "game/services/LOcalNotification.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/services/EmojiList.h"
#include "game/services/NotificationService.h"
#include "game/services/ReminderSwitch.h"

LOcalNotification::LOcalNotification()
    : titles{"Hurry Up Surgeon! " + EmojiList::_maskFace,
             "Another Surgery Case! " + EmojiList::_tempFace + EmojiList::_womenDoc,
             "Cosmetic Surgery Appointment! " + EmojiList::_maskFace + EmojiList::_womenDoc},
      contents{"You have appointments!" + EmojiList::_tempFace + EmojiList::_hospital,
               "Doctor! Your Patient Need Help for Fixing Skin Burns!" + EmojiList::_tempFace,
               "Perform Botox Surgery on your new patient! " + EmojiList::_maskFace +
                   EmojiList::_womenDoc} {}

void LOcalNotification::awake() {
  auto* live = instanceNotification.get();
  // The static handle can outlive a world, so an instance that is gone, belongs to another world
  // or is about to be destroyed gives way to this one.
  if (!live || &live->world() != &world() || live->destroyPending())
    instanceNotification = handle();
  else if (live != this)
    world().destroy(*this);
  world().dontDestroyOnLoad(object());
}

void LOcalNotification::onApplicationPause(bool) {
  // Either way: going away and coming back both push the reminder a day on.
  if (instanceNotification.get() != this) return;
  // The player turned reminders off: none is kept (turning them off cancelled the last).
  if (!ReminderSwitch::on(world().settings())) return;
  // One index picks both strings, so a title keeps its own text.
  const int index = world().random().range(0, static_cast<int>(titles.size()));
  title = titles[static_cast<size_t>(index)];
  content = contents[static_cast<size_t>(index)];
  auto* service = world().system<NotificationService>();
  if (!service) return;
  // Cancelling before sending keeps a single reminder pending. A pause at 10:00 and a resume at
  // 10:05 leave just the one for 10:05 the next day.
  service->cancelAll();
  NotificationChannel channel;
  channel.id = "channel_id";
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = 4;
  service->registerChannel(channel);
  LocalNotificationRequest reminder;
  reminder.title = title;
  reminder.text = content;
  reminder.smallIcon = "icon_0";
  reminder.largeIcon = "icon_1";
  // Counted from the service's own clock, so the fire time agrees with the clock of the service
  // that receives it.
  reminder.fireTime = service->now() + std::chrono::hours(24);
  reminder.repeatInterval = std::chrono::hours(24);
  service->send(reminder, "channel_id");
}

void LOcalNotification::bind(engine::TypeBuilder<LOcalNotification>& type) {
  type.doc(
      "Keeps the daily reminder scheduled: every pause and resume of the app replaces it by one "
      "a day later. The game makes one at start-up; a scene's copy removes itself.");
}
