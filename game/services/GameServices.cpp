/*
 * Builds each service from the definition and hands it to the world, which owns it from then on;
 * an empty data folder leaves the analytics file unset and gives the reminder store an empty path.
 */
#include "game/services/GameServices.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/services/DesktopNotifier.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/LOcalNotification.h"
#include "game/services/LocalAnalyticsStore.h"
#include "game/services/NoAdNetwork.h"
#include "game/services/ReminderStore.h"

void installGameServices(engine::World& world, const GameServicesDef& def) {
  if (def.ads)
    HouseAdNetwork::installBuiltIn(world, def.playNow);
  else
    NoAdNetwork::install(world);

  LocalAnalyticsDef analytics;
  if (!def.dataDir.empty()) analytics.file = LocalAnalyticsStore::filesIn(def.dataDir).front();
  analytics.clock = def.clock;
  // Holds the world by reference and goes to both stores, so it must not be called once the world
  // is gone.
  auto warn = [&world](const std::string& line) { world.log().warn(line); };
  analytics.report = warn;
  world.addSystem<AnalyticsService>(std::make_unique<LocalAnalyticsStore>(analytics));

  auto reminders = std::make_unique<ReminderStore>(
      def.dataDir.empty() ? std::filesystem::path() : ReminderStore::fileIn(def.dataDir), def.clock,
      [](std::uint32_t id) { DesktopNotifier::close("Surgery", id); });
  reminders->setReport(warn);
  // Registered under its interface type; the move empties `reminders`, so the report has to be set
  // before this.
  world.addSystem<NotificationService>(std::move(reminders));
  // The reminder is kept whichever scene the game starts in; a scene's own copy removes
  // itself.
  engine::Object& reminder = world.createObject("LocalNotification");
  reminder.add<LOcalNotification>();
}
