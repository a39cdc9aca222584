// The cost of one frame (no drawing) with 1,000 running tweens (500 tween components and 500
// engine tweens, all ping-pong) and with 200 colliders of which 50 pairs overlap, apart and
// together. Frames are 0.02 s long, so that each has exactly one physics step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenComponents.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

// A wider or narrower step would change how many physics steps fall in a frame, and with it what
// the collider timings mean.
constexpr double kFrame = 0.02;

// A target's handler: counts what the step hands it, as the game's stay handlers do.
class Spot : public Component {
 public:
  int stays = 0;
  // The body is a bare increment, so the time measured is that of finding the pairs and calling
  // the handlers, not of work done in them.
  void onTriggerStay2D(Component&) override { ++stays; }
};

// A world with its systems but no objects; addTweens and addColliders fill it independently, so a
// benchmark can use either load or both. Each run of a benchmark function builds its own, so no
// state carries over.
struct Bench {
  ComponentRegistry registry;
  SettingsStore settings;
  // Built from the registry and settings above, so it must stay declared after them: members are
  // constructed in this order and destroyed in reverse.
  World world{registry, settings, {}};
  // Not owned: both pointers refer to systems handed over to the world, and are set in the
  // constructor.
  TweenEngine* tweenEngine = nullptr;
  Physics* physics = nullptr;

  Bench() {
    registerPhysicsComponents(registry);
    registerTweenComponents(registry);
    registry.add<Spot>("Spot");
    world.log().setEcho(false, false);
    physics = &world.addSystem(std::make_unique<Physics>());
    world.addSystem(std::make_unique<TweenSystem>());
    tweenEngine = &world.addSystem(std::make_unique<TweenEngine>());
  }

  void addTweens() {
    Object& layer = world.createObject("Hints");
    for (int i = 0; i < 500; ++i) {
      Object& o = world.createObject("Hint" + std::to_string(i), &layer);
      auto& t = TweenPosition::begin(o, 0.5f, {0, -368, 0}, {0, -388, 0});
      // Ping-pong keeps the tween from finishing, so the load stays the same however many frames
      // are timed.
      t.style = Tweener::Style::PingPong;
      // Cycles through the ease types by number, so the load is a mix of curves rather than one.
      t.ease = static_cast<EaseType>(i % kEaseTypeCount);
    }
    for (int i = 0; i < 500; ++i) {
      Object& o = world.createObject("Panel" + std::to_string(i), &layer);
      // Each panel gets its own target, from (0, 100, 0) to (499, 100, 0), relative to the layer.
      tweenEngine->MoveTo(o, {.position = Vec3{static_cast<float>(i), 100, 0},
                              .time = 0.7f,
                              .easeType = static_cast<EaseType>(i % kEaseTypeCount),
                              .loopType = LoopType::pingPong,
                              .isLocal = true});
    }
  }

  // 100 trigger spots in a grid and 100 tools: the first 50 tools sit on spots.
  void addColliders() {
    for (int i = 0; i < 100; ++i) {
      const float x = static_cast<float>(i % 10) * 70 - 315;
      // The integer division picks the row and must come before the cast. For i = 37: column 7,
      // row 3, so x = 175 and y = -180.
      const float y = static_cast<float>(i / 10) * 120 - 540;
      Object& spot = world.createObject("Spot" + std::to_string(i));
      spot.setLocalPosition({x, y, 0});
      auto* c = spot.add<BoxCollider2D>();
      c->size = {50, 50};
      c->isTrigger = true;
      spot.add<Spot>();
      Object& tool = world.createObject("Tool" + std::to_string(i));
      // With boxes centred on their objects, the offset (10, 5) puts a 20-wide tool inside its
      // 50-wide spot. At (35, 60) the tool is 25 clear of its own spot and of the next row's,
      // since rows are 120 apart.
      tool.setLocalPosition(i < 50 ? Vec3{x + 10, y + 5, 0} : Vec3{x + 35, y + 60, 0});
      tool.add<BoxCollider2D>()->size = {20, 20};
    }
  }
};

void BM_FrameWith1000Tweens(benchmark::State& state) {
  Bench b;
  b.addTweens();
  // One frame ahead of the loop keeps first-frame work out of the timing.
  b.world.frame(kFrame, false);
  for (auto _ : state) b.world.frame(kFrame, false);
  // Each system counts only its own tweens, hence the sum. Read after the loop, it shows whether
  // the full load was still running.
  state.counters["tweens"] =
      static_cast<double>(b.world.system<TweenSystem>()->running() + b.tweenEngine->running());
}
BENCHMARK(BM_FrameWith1000Tweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWith200CollidersAnd50Overlaps(benchmark::State& state) {
  Bench b;
  b.addColliders();
  b.world.frame(kFrame, false);
  for (auto _ : state) b.world.frame(kFrame, false);
  state.counters["colliders"] = static_cast<double>(b.physics->colliderCount());
  // A check on the layout: another count than 50 means the grid or the sizes have changed the
  // load.
  state.counters["overlaps"] = static_cast<double>(b.physics->overlapCount());
}
BENCHMARK(BM_FrameWith200CollidersAnd50Overlaps)->Unit(benchmark::kMicrosecond);

void BM_FrameWithBoth(benchmark::State& state) {
  Bench b;
  // The tweened objects carry no colliders, so the two loads share the frame without changing the
  // overlaps.
  b.addTweens();
  b.addColliders();
  b.world.frame(kFrame, false);
  for (auto _ : state) b.world.frame(kFrame, false);
  state.counters["overlaps"] = static_cast<double>(b.physics->overlapCount());
}
BENCHMARK(BM_FrameWithBoth)->Unit(benchmark::kMicrosecond);

}  // namespace
