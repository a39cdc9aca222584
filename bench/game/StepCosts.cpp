// What every moment of the game costs to draw, as the player sees it: each shipped
// playthrough is played with every frame drawn, and each of its steps (the frames between
// two screenshots of the script, named after the later one) is reported with the median and
// the 99th percentile of its frame times, in full-screen clears of the same renderer
// measured in the same run, so that a noisy machine does not move the figures.
//
//   step_costs [--size WxH] [--window] [--threads N] [--only NAME] [--profile] [--spikes]
//              [--over MS] [--csv]
//
// --window draws through the window's accelerated renderer (run it under Xvfb on a machine
// without a display); without it, SDL's software renderer headless, which shares its large
// copies among --threads threads (the game's own choice without it). --profile lists the
// objects that cost most in each step; --spikes each frame over the p99 goal (15 clears), with
// the objects that cost most in it and what the frame spent outside drawing them. --over MS
// (16.7 for a 60 Hz frame) traces every frame whose work took longer, scene loads and their
// first frames included, in the order played, each with its cause. Screenshots are not
// written, so PNG encoding is not counted.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/Driver.h"
#include "app/Host.h"
#include "app/Runner.h"
#include "engine/core/World.h"
#include "engine/ui/Renderer.h"
#include "game/state/StaticVariables.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

using Costs = std::map<std::string, double>;  // ms by object

struct Step {
  std::string name;
  std::vector<double> ms;        // one a frame
  std::uint64_t rasterised = 0;  // SVGs drawn into pixels during the step
  Costs costs;                   // with --profile
};

// A frame that cost more than the p99 goal, with --spikes; or than --over, with `load` the
// scene loaded in it (or whose first frame it was, `first`).
struct Spike {
  size_t step = 0, frame = 0;  // the frame's step and its place in it
  double ms = 0;
  Costs costs;
  std::string load;
  bool first = false;
};

constexpr double kSpikeClears = 15;

// The three objects that cost most in a frame; the rest of the frame is not drawing them.
void printCause(const Spike& frame) {
  std::vector<std::pair<double, std::string>> top;
  double drawn = 0;
  for (const auto& [name, ms] : frame.costs) {
    top.push_back({ms, name});
    drawn += ms;
  }
  std::sort(top.rbegin(), top.rend());
  for (size_t i = 0; i < top.size() && i < 3; ++i)
    std::printf(" %s %.2f,", top[i].second.c_str(), top[i].first);
  std::printf(" outside drawing objects %.2f ms\n", frame.ms - drawn);
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

// The runner with every frame timed and screenshots turned into step boundaries.
class TimedHost : public surgery::Host {
 public:
  explicit TimedHost(surgery::Runner& runner) : runner_(runner) {
    steps.push_back({"", {}, 0, {}});
  }
  engine::World& world() override { return runner_.world(); }
  void launch() override {
    runner_.launch();
    loads.push_back({runner_.world().sceneName(), 0});
    lastScene_ = runner_.world().sceneName();
    firstOfScene_ = true;
  }
  bool frame() override {
    auto* renderer = runner_.world().system<engine::Renderer>();
    auto& sprites = renderer->sprites();
    frameCosts_.clear();
    if (profile || spikeMs > 0 || overMs > 0) renderer->setCostTable(&frameCosts_);
    const auto before = sprites.svgRasterisations();
    // Scenes load inside a frame, or between frames from the script (`scene NAME`).
    const std::string scene = lastScene_;
    const auto t0 = Clock::now();
    const bool on = runner_.frame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // A scene's load and its first frame are the load's cost, not the step's.
    const bool loaded = runner_.world().sceneName() != scene;
    lastScene_ = runner_.world().sceneName();
    if (overMs > 0 && ms > overMs)
      over.push_back({steps.size() - 1, steps.back().ms.size(), ms, frameCosts_,
                      loaded || firstOfScene_ ? lastScene_ : "", !loaded && firstOfScene_});
    if (loaded || firstOfScene_) {
      if (loaded) loads.push_back({runner_.world().sceneName(), 0});
      if (!loads.empty()) loads.back().ms += ms;
      firstOfScene_ = loaded;
      // Frames run here back to back; a player's come 16.7 ms apart, in which the workers draw
      // what the scene shows later. That time is given to them here, untimed.
      if (!loaded) renderer->finishPictures();
    } else {
      steps.back().ms.push_back(ms);
      for (const auto& [name, cost] : frameCosts_) steps.back().costs[name] += cost;
      if (spikeMs > 0 && ms > spikeMs)
        spikes.push_back(
            {steps.size() - 1, steps.back().ms.size() - 1, ms, frameCosts_, "", false});
      steps.back().rasterised += sprites.svgRasterisations() - before;
      // The rest of a 60 Hz frame, which a player's workers have, while they have work.
      if (renderer->drawingAhead() && ms < kFrameMs)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kFrameMs - ms));
    }
    return on;
  }
  bool screenshot(const fs::path& file, std::string&) override {
    // The table moves when a step is added: the renderer must not keep the old one.
    runner_.world().system<engine::Renderer>()->setCostTable(nullptr);
    steps.back().name = file.stem().string();
    steps.push_back({"", {}, 0, {}});
    return true;
  }
  engine::Vec2 canvasToScreen(engine::Vec2 canvas) const override {
    return runner_.canvasToScreen(canvas);
  }

  std::vector<Step> steps;
  struct Load {
    std::string scene;
    double ms;  // the load's frame and the scene's first
  };
  std::vector<Load> loads;
  bool profile = false;
  double spikeMs = 0;  // frames over this are kept as spikes; 0: none
  std::vector<Spike> spikes;
  double overMs = 0;  // every frame over this is traced; 0: none
  std::vector<Spike> over;

 private:
  Costs frameCosts_;
  bool firstOfScene_ = false;
  std::string lastScene_;
  surgery::Runner& runner_;
};

// The median time of a full-screen clear (and, in a window, its present) on `r`.
double clearMs(SDL_Renderer* r, bool present) {
  std::vector<double> ms;
  for (int i = 0; i < 200; ++i) {
    const auto t0 = Clock::now();
    SDL_SetRenderDrawColor(r, 232, 244, 248, 255);
    SDL_RenderClear(r);
    if (present)
      SDL_RenderPresent(r);
    else
      SDL_RenderFlush(r);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return percentile(ms, 0.5);
}

struct Result {
  std::string script;
  double clear = 0;      // ms
  unsigned threads = 1;  // the software renderer's drawing threads
  std::vector<Step> steps;
  std::vector<TimedHost::Load> loads;
  std::vector<Spike> spikes;  // `step` counts the steps kept in `steps`
  std::vector<Spike> over;    // `step` counts every step, kept or not: see `stepNames`
  std::vector<std::string> stepNames;
  bool passed = false;
  std::string error;
};

// How the playthroughs are played and measured.
struct Setup {
  int w = 720, h = 1280;  // canvas pixels
  bool window = false;    // the window's renderer, else the software one headless
  bool profile = false;   // cost by object
  bool spikes = false;    // frames over the p99 goal
  double overMs = 0;      // frames traced over this many ms
  unsigned threads = 0;   // drawing threads of the software renderer; 0: the game's choice
};

Result play(const fs::path& script, const Setup& setup) {
  const int w = setup.w, h = setup.h;
  const bool window = setup.window;
  Result result;
  result.script = script.stem().string();
  StaticVariables::resetAllVariables();
  surgery::Options o;
  o.drive = script;
  o.headless = !window;
  o.window = window;
  o.width = w;
  o.height = h;
  o.drawEveryFrame = true;
  o.unpaced = true;
  o.seed = 1;
  o.dataDir = fs::temp_directory_path() / ("surgery-step-costs-" + std::to_string(::getpid()));
  fs::remove_all(o.dataDir);
  surgery::Runner runner(o);
  if (runner.start() != 0) {
    result.error = "cannot start";
    return result;
  }
  auto* renderer = runner.world().system<engine::Renderer>();
  if (setup.threads > 0) renderer->setDrawingThreads(setup.threads);
  SDL_Renderer* r = renderer->sdl();
  result.threads = renderer->drawingThreads();
  const double before = clearMs(r, window);
  TimedHost host(runner);
  host.profile = setup.profile;
  if (setup.spikes) host.spikeMs = kSpikeClears * before;
  host.overMs = setup.overMs;
  std::ostringstream out, err;
  surgery::Driver driver(host, script, o.dataDir);
  try {
    result.passed = driver.run(out, err) == surgery::kPassed;
  } catch (const std::exception& e) {
    err << e.what();
  }
  result.error = err.str();
  const double after = clearMs(r, window);
  result.clear = (before + after) / 2;
  host.steps.back().name = host.steps.back().name.empty() ? "end" : host.steps.back().name;
  for (const auto& step : host.steps) result.stepNames.push_back(step.name);
  result.over = host.over;
  std::vector<size_t> keptAs(host.steps.size(), 0);
  for (size_t i = 0; i < host.steps.size(); ++i) {
    keptAs[i] = result.steps.size();
    if (!host.steps[i].ms.empty()) result.steps.push_back(std::move(host.steps[i]));
  }
  for (Spike& spike : host.spikes) {
    spike.step = keptAs[spike.step];
    result.spikes.push_back(std::move(spike));
  }
  result.loads = host.loads;
  fs::remove_all(o.dataDir);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Setup setup;
  int& w = setup.w;
  int& h = setup.h;
  bool csv = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 1 || h < 1) {
        std::cerr << "--size takes WxH\n";
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--window")) {
      setup.window = true;
    } else if (!std::strcmp(argv[i], "--profile")) {
      setup.profile = true;
    } else if (!std::strcmp(argv[i], "--spikes")) {
      setup.spikes = true;
    } else if (!std::strcmp(argv[i], "--over") && i + 1 < argc) {
      setup.overMs = std::max(0.0, std::atof(argv[++i]));
    } else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) {
      setup.threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else if (!std::strcmp(argv[i], "--csv")) {
      csv = true;
    } else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::cerr << "usage: step_costs [--size WxH] [--window] [--threads N] [--only NAME] "
                   "[--profile] [--spikes] [--over MS] [--csv]\n";
      return 2;
    }
  }
  std::vector<fs::path> scripts;
  for (const auto& e : fs::directory_iterator(fs::path(SURGERY_ASSET_DIR) / "playthroughs"))
    if (e.path().extension() == ".drive" && (only.empty() || e.path().stem() == only))
      scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());

  int status = 0;
  double worstMedian = 0, worstP99 = 0, worstP99Ms = 0;
  if (csv)
    std::cout
        << "script,step,frames,median_ms,p99_ms,clear_ms,median_clears,p99_clears,rasterised\n";
  for (const auto& script : scripts) {
    // Each playthrough in a process of its own, as the game is played: the treatment state
    // and the services live for a whole process.
    int fds[2];
    if (pipe(fds) != 0) return 2;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      const Result r = play(script, setup);
      double worst[3] = {0, 0, 0};
      if (!r.passed) std::cerr << r.script << ": the playthrough did not pass: " << r.error << '\n';
      if (!csv)
        std::printf(
            "\n%s at %dx%d, %s renderer (%u drawing threads): a full-screen clear %.3f ms\n%-28s "
            "%6s %9s %9s %8s %8s %6s\n",
            r.script.c_str(), w, h, setup.window ? "window's" : "software", r.threads, r.clear,
            "step", "frames", "median", "p99", "clears", "p99 cl", "svg");
      for (const auto& s : r.steps) {
        const double med = percentile(s.ms, 0.5), p99 = percentile(s.ms, 0.99);
        worst[0] = std::max(worst[0], med / r.clear);
        worst[1] = std::max(worst[1], p99 / r.clear);
        worst[2] = std::max(worst[2], p99);
        if (csv)
          std::printf("%s,%s,%zu,%.3f,%.3f,%.3f,%.2f,%.2f,%llu\n", r.script.c_str(), s.name.c_str(),
                      s.ms.size(), med, p99, r.clear, med / r.clear, p99 / r.clear,
                      static_cast<unsigned long long>(s.rasterised));
        else
          std::printf("%-28s %6zu %7.2fms %7.2fms %8.1f %8.1f %6llu\n", s.name.c_str(), s.ms.size(),
                      med, p99, med / r.clear, p99 / r.clear,
                      static_cast<unsigned long long>(s.rasterised));
        if (setup.profile) {
          // The five objects that cost most, per frame of the step.
          std::vector<std::pair<double, std::string>> top;
          for (const auto& [name, ms] : s.costs) top.push_back({ms, name});
          std::sort(top.rbegin(), top.rend());
          for (size_t i = 0; i < top.size() && i < 5; ++i)
            std::printf("    %-24s %7.3f ms\n", top[i].second.c_str(),
                        top[i].first / static_cast<double>(s.ms.size()));
        }
      }
      if (!csv)
        for (const Spike& spike : r.spikes) {
          std::printf("  spike in %s, frame %zu: %.2f ms, %.1f clears;",
                      r.steps[spike.step].name.c_str(), spike.frame, spike.ms, spike.ms / r.clear);
          printCause(spike);
        }
      if (!csv && setup.overMs > 0) {
        std::printf("  frames over %.1f ms: %zu\n", setup.overMs, r.over.size());
        for (const Spike& f : r.over) {
          std::printf("    %7.2f ms in %s, frame %zu:", f.ms, r.stepNames[f.step].c_str(), f.frame);
          if (!f.load.empty()) {
            std::printf(" %s %s\n", f.first ? "the first frame of" : "the load of", f.load.c_str());
            continue;
          }
          printCause(f);
        }
      }
      if (!csv)
        for (const auto& l : r.loads)
          std::printf("  load of %-19s %7.2fms %8.1f clears (the load and its first frame)\n",
                      l.scene.c_str(), l.ms, l.ms / r.clear);
      std::fflush(stdout);
      if (write(fds[1], worst, sizeof worst) != sizeof worst) _exit(2);
      _exit(r.passed ? 0 : 1);
    }
    close(fds[1]);
    double worst[3] = {0, 0, 0};
    const bool got = read(fds[0], worst, sizeof worst) == sizeof worst;
    close(fds[0]);
    int rc = 0;
    waitpid(child, &rc, 0);
    if (!got || !WIFEXITED(rc) || WEXITSTATUS(rc) != 0) status = 1;
    worstMedian = std::max(worstMedian, worst[0]);
    worstP99 = std::max(worstP99, worst[1]);
    worstP99Ms = std::max(worstP99Ms, worst[2]);
  }
  if (!csv)
    std::printf("\nworst step: median %.1f clears, p99 %.1f clears (%.2f ms)\n", worstMedian,
                worstP99, worstP99Ms);
  return status;
}
