/*
 * Leaves traces that scripts can check: log lines at start and on pause or resume, and a stored
 * count of pauses. The registered fields let a scene configure it.
 */
#include "tests/app/Probe.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"

void Probe::registerType(engine::ComponentRegistry& registry) {
  registry.add<Probe>("Probe")
      .field("label", &Probe::label)
      .field("timeScale", &Probe::timeScale)
      .field("quitAfter", &Probe::quitAfter)
      .field("event", &Probe::event);
}

void Probe::start() {
  log(label + " started");
  // Shows whether --seed makes the draws repeat.
  log(label + " random " + std::to_string(world().random().range(0, 1000000)));
  if (timeScale >= 0) world().setTimeScale(timeScale);
  if (event)
    world().trace().write({{"kind", "event"}, {"name", "probe"}, {"param", "level"}, {"value", 3}});
}

void Probe::update() {
  // Updates are counted only when quitAfter is positive. With 3, the third update asks the world
  // to quit, and later ones do not repeat it.
  if (quitAfter > 0 && ++updates_ == quitAfter) world().quit();
}

void Probe::onApplicationPause(bool paused) {
  log(label + (paused ? " paused" : " resumed"));
  if (paused)
    world().settings().setInt("ProbePauses", world().settings().getInt("ProbePauses") + 1);
}
