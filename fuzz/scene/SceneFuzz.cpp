// Scene files come from disk and from mods of the game's data: any text must load or fail
// with a SceneError, never crash.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"

namespace {

// Gives the loader one member of each of several value types, plus methods with and without an
// argument, so that fuzzed text can reach the conversions for them.
class Probe : public engine::Component {
 public:
  int number = 0;
  float amount = 0;
  std::string text;
  engine::Vec3 where;
  engine::ObjectHandle other;
  std::vector<engine::ObjectHandle> others;
  engine::EventList onEvent;
  void Poke() {}
  void Set(int) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and shared by all later ones; it is never freed. World, settings and
  // loader are made anew each time, so no input sees objects left by another.
  static engine::ComponentRegistry* registry = [] {
    auto* r = new engine::ComponentRegistry;
    engine::registerCoreComponents(*r);
    r->add<Probe>("Probe")
        .field("number", &Probe::number)
        .field("amount", &Probe::amount)
        .field("text", &Probe::text)
        .field("where", &Probe::where)
        .field("other", &Probe::other)
        .field("others", &Probe::others)
        .field("onEvent", &Probe::onEvent)
        .method("Poke", &Probe::Poke)
        .method("Set", &Probe::Set);
    return r;
  }();
  engine::SettingsStore settings;
  engine::World world(*registry, settings, {"/nonexistent", {}});
  world.log().setEcho(false, false);
  engine::SceneLoader loader(world);
  // Only SceneError counts as a proper failure; any other exception leaves the function and ends
  // the run.
  try {
    auto roots =
        loader.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const engine::SceneError&) {
  }
  return 0;
}
