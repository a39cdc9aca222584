// One frame of core work (no drawing) over a scene of 2,000 objects with 100 running
// sequences and 100 repeating calls, and the load of a 2,000-object scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"

using namespace engine;

namespace {

// Carries the load of the benchmarks: a sequence that can be started, a method that can be called
// by name, and no update() of its own.
class Busy : public Component {
 public:
  int ticks = 0;
  float value = 0;
  std::string label;
  void Tick() { ++ticks; }
  // Never finishes, so a started sequence stays alive through the whole measurement. At 60 frames
  // a second a wait of 0.05 seconds spans about three frames.
  Sequence Loop() {
    for (;;) {
      co_await waitSeconds(0.05);
      value += 1;
    }
  }
};

// A component with a per-frame step, as game components with idle animations have.
class Spinner : public Component {
 public:
  void update() override {
    auto e = object().localEulerAngles();
    e.z += 1;
    object().setLocalEulerAngles(e);
  }
};

// The strings are what the rest of the benchmark refers to: the "type" entries of the scene and
// the "Tick" given to invokeRepeating() have to match them.
void registerTypes(ComponentRegistry& r) {
  r.add<Busy>("Busy")
      .field("label", &Busy::label)
      .field("value", &Busy::value)
      .method("Tick", &Busy::Tick);
  r.add<Spinner>("Spinner");
}

// 2,000 objects: 40 groups of 49 children plus their 40 parents, 20 loose roots.
nlohmann::json sceneOf2000() {
  nlohmann::json objects = nlohmann::json::array();
  int made = 0;
  for (int g = 0; g < 40; ++g) {
    nlohmann::json group = {{"name", "Group" + std::to_string(g)},
                            {"children", nlohmann::json::array()}};
    ++made;
    for (int c = 0; c < 49; ++c, ++made) {
      nlohmann::json child = {{"name", "Item" + std::to_string(made)},
                              {"position", {c * 3.0, g * 2.0}},
                              {"tag", c % 2 ? "Untagged" : "NotMove"},
                              {"components", {{{"type", "Busy"}, {"label", "x"}, {"value", 1.5}}}}};
      // Children 0, 10, 20, 30 and 40 of a group get one, which makes 200 spinners in 40 groups.
      if (c % 10 == 0) child["components"].push_back({{"type", "Spinner"}});
      group["children"].push_back(child);
    }
    objects.push_back(group);
  }
  while (made < 2000) objects.push_back({{"name", "Loose" + std::to_string(made++)}});
  return {{"objects", objects}};
}

void BM_CoreFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "surgery-bench-core";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the world loads it.
  std::ofstream(dir / "big.json") << sceneOf2000().dump();
  ComponentRegistry registry;
  registerTypes(registry);
  SettingsStore settings;
  World world(registry, settings, {dir, {dir}});
  world.loadSceneNow("big");
  std::vector<Busy*> busy;
  int objects = 0;
  world.forEachObject([&](Object& o) {
    ++objects;
    if (auto* b = o.get<Busy>()) busy.push_back(b);
  });
  for (int i = 0; i < 100; ++i) {
    // The scene has 1,960 Busy components (40 groups of 49). The indices reach 693 here and 1,092
    // below, so neither wraps round, and each set of 100 falls on 100 different components.
    Busy* b = busy[i * 7 % busy.size()];
    b->startCoroutine(b->Loop());
    busy[(i * 11 + 3) % busy.size()]->invokeRepeating("Tick", 0.1f, 0.1f);
  }
  world.frame(1.0 / 60.0, false);  // Starts run once, outside the measurement.
  for (auto _ : state) world.frame(1.0 / 60.0, false);
  state.counters["objects"] = objects;
  // Read after the timed loop, so the counters show what is still scheduled at the end.
  state.counters["sequences"] = static_cast<double>(world.scheduler().sequenceCount());
  state.counters["calls"] = static_cast<double>(world.scheduler().callCount());
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMillisecond);

// Mask stamps pile up under one parent (one a physics step); they have no per-frame step.
void BM_CoreFrameWithStillObjects(benchmark::State& state) {
  ComponentRegistry registry;
  registerTypes(registry);
  SettingsStore settings;
  World world(registry, settings, {});
  Object& bites = world.createObject("Bites");
  // The count is the 10,000 passed to Arg() below.
  for (int i = 0; i < state.range(0); ++i) world.createObject("BiteNew", &bites).add<Busy>();
  // As in the benchmark above, the first frame is kept out of the timing.
  world.frame(1.0 / 60.0, false);
  for (auto _ : state) world.frame(1.0 / 60.0, false);
}
BENCHMARK(BM_CoreFrameWithStillObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadScene2000(benchmark::State& state) {
  ComponentRegistry registry;
  registerTypes(registry);
  SettingsStore settings;
  World world(registry, settings, {});
  // Built once, ahead of the loop, so that only the loading is timed and not the making of the
  // text.
  const std::string text = sceneOf2000().dump(2);
  for (auto _ : state) {
    SceneLoader loader(world);
    auto roots = loader.loadText(text, "bench.json");
    // Keeps the compiler from dropping the result as unused.
    benchmark::DoNotOptimize(roots.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

// What one change to a store of N keys costs the game's thread (the game's store writes in the
// background): a 200,000-key file once cost 73 ms a change, the whole store serialised there.
void BM_SettingsChangeOnTheGamesThread(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "bench-settings-change";
  std::filesystem::create_directories(dir);
  const auto file = dir / "settings.json";
  {
    nlohmann::json keys = nlohmann::json::object();
    for (int i = 0; i < state.range(0); ++i) keys["Key" + std::to_string(i)] = i;
    std::ofstream(file) << keys.dump();
  }
  {
    SettingsStore settings(file, {}, SettingsStore::Writes::kInBackground);
    int value = 0;
    for (auto _ : state) settings.setInt("WindowX", ++value);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsChangeOnTheGamesThread)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
