// The nose scene as the player sees it: one frame of game work and software drawing at
// 720 x 1280 against a full-screen clear of the same surface, and how many game seconds
// the headless nose playthrough runs per wall second.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "app/Driver.h"
#include "app/Runner.h"
#include "engine/core/World.h"
#include "engine/ui/Renderer.h"
#include "game/state/StaticVariables.h"

namespace {

surgery::Options headlessOptions() {
  surgery::Options o;
  o.headless = true;
  o.scene = "NoseTreatmentScene";
  o.dataDir = std::filesystem::temp_directory_path() / "surgery-bench-game";
  return o;
}

void BM_NoseSceneFrame(benchmark::State& state) {
  surgery::Runner runner(headlessOptions());
  if (runner.start() != 0) {
    state.SkipWithError("cannot start");
    return;
  }
  runner.launch();
  auto& world = runner.world();
  // Let the trays slide in and every sprite be rasterised once.
  for (int i = 0; i < 120; ++i) world.frame(1.0 / 60.0, true);
  // The idle scene repeats every two seconds (the patient's blink): an iteration is one whole
  // period, so the figure does not drift with the number of iterations.
  constexpr int kPeriod = 120;
  for (auto _ : state)
    for (int i = 0; i < kPeriod; ++i) world.frame(1.0 / 60.0, true);
  state.counters["per_frame"] = benchmark::Counter(
      kPeriod, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NoseSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_FullScreenClear(benchmark::State& state) {
  surgery::Runner runner(headlessOptions());
  if (runner.start() != 0) {
    state.SkipWithError("cannot start");
    return;
  }
  SDL_Renderer* r = runner.world().system<engine::Renderer>()->sdl();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 232, 244, 248, 255);
    SDL_RenderClear(r);
    SDL_RenderFlush(r);
  }
}
BENCHMARK(BM_FullScreenClear)->Unit(benchmark::kMicrosecond);

// Game seconds per wall second of the nose playthrough, headless (screenshots go to a
// temporary folder).
void BM_NosePlaythrough(benchmark::State& state) {
  const auto script = std::filesystem::path(SURGERY_ASSET_DIR) / "playthroughs" / "nose.drive";
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    // The treatment state is process-wide: each run starts as a fresh process would.
    StaticVariables::resetAllVariables();
    surgery::Options o = headlessOptions();
    o.scene.clear();
    o.drive = script;
    o.screenshotDir = std::filesystem::temp_directory_path() / "surgery-bench-game" / "shots";
    surgery::Runner runner(o);
    if (runner.start() != 0) {
      state.SkipWithError("cannot start");
      return;
    }
    std::ostringstream out, err;
    const auto t0 = std::chrono::steady_clock::now();
    surgery::Driver driver(runner, script, o.screenshotDir);
    if (driver.run(out, err) != surgery::kPassed) {
      state.SkipWithError(err.str().c_str());
      return;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gameSeconds += runner.world().time().unscaledTime;
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NosePlaythrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
