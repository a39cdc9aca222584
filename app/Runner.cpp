#include "app/Runner.h"

#include <SDL.h>

#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Driver.h"
#include "app/FreedMemory.h"
#include "app/PageAddress.h"
#include "app/StopSignals.h"
#include "app/Window.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentDescription.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneError.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/MainLoopWork.h"
#include "engine/platform/Platform.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/TweenComponents.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/SoftwareCanvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiInput.h"
#include "game/GameComponents.h"
#include "game/screens/LevelStart.h"
#include "game/services/GameServices.h"
#include "game/services/LocalAnalyticsStore.h"
#include "game/services/ReminderDelivery.h"
#include "game/services/ReminderStore.h"
#include "game/services/ReminderSwitch.h"
#include "game/state/SettingsKeys.h"

#ifndef SURGERY_ASSET_DIR
#define SURGERY_ASSET_DIR "assets"
#endif
#ifndef SURGERY_DATA_FROM_BIN
#define SURGERY_DATA_FROM_BIN "../share/surgery"
#endif

namespace surgery {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stall (a dragged window, a breakpoint) is one step
constexpr const char* kLogFile = "surgery.log";
constexpr const char* kRunningLockFile = "game.lock";
constexpr std::uintmax_t kLogFileLimit = 256 * 1024;  // bytes; the file before is kept as .1
// Past --timeout the driver stops at the next frame; a frame that never ends is cut off this
// much later.
constexpr double kHungFrameGrace = 10;
// Where workers have no threads, their work is done on the main loop after each frame, up to
// this far into it (seconds), and for at least the least and at most the most.
constexpr double kWorkBefore = 0.012, kLeastWork = 0.001, kMostWork = 0.006;

// SDL falls back on these when no display can be reached: a window there is never seen.
bool invisibleVideoDriver(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy";
}

// Ends the process when a driven run is still inside a frame long after its --timeout.
class Watchdog {
 public:
  Watchdog(double seconds, std::string script) {
    // Where there are no threads a frame that never ends cannot be cut off from inside: the
    // page's runner (scripts/test-web) bounds the whole run instead.
    if (seconds <= 0 || !engine::platform::kThreads) return;
    thread_ = std::thread([this, seconds, script = std::move(script)] {
      std::unique_lock lock(mutex_);
      if (done_.wait_for(lock, std::chrono::duration<double>(seconds + kHungFrameGrace),
                         [this] { return finished_; }))
        return;
      const std::string message =
          "error: " + script + ": still inside one frame long after --timeout; stopped\n";
      [[maybe_unused]] auto ignored = ::write(2, message.data(), message.size());
      std::_Exit(kTimedOut);
    });
  }
  ~Watchdog() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

// The installed data beside the executable (<prefix>/share/surgery for <prefix>/bin/surgery),
// else the source tree's assets/: a game run from its build tree has no installed data.
std::filesystem::path defaultAssets() {
  char* base = SDL_GetBasePath();
  if (!base) return SURGERY_ASSET_DIR;
  const std::filesystem::path installed = std::filesystem::path(base) / SURGERY_DATA_FROM_BIN;
  SDL_free(base);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(installed / "scenes" / "build.json", ec))
    return SURGERY_ASSET_DIR;
  const auto real = std::filesystem::weakly_canonical(installed, ec);
  return ec ? installed : real;
}

}  // namespace

Runner::Runner(Options options, Registration extra)
    : options_(std::move(options)),
      extra_(std::move(extra)),
      created_(std::chrono::steady_clock::now()) {}

Runner::~Runner() {
  // The window opens where the player left it at the next launch. A benchmark's window is not
  // the player's.
  if (window_ && settings_ && !options_.unpaced) window_->placement().save(*settings_);
  // While the log is there to take a failed write's report.
  if (settings_) settings_->flush();
  world_.reset();
  canvas_.reset();
  window_.reset();
  settings_.reset();
  registry_.reset();
  controlInput_.reset();
  if (sdlStarted_) SDL_Quit();
}

namespace {
void registerEngineComponents(engine::ComponentRegistry& registry) {
  engine::registerCoreComponents(registry);
  engine::registerUiComponents(registry);
  engine::registerAudioComponents(registry);
  engine::registerPhysicsComponents(registry);
  engine::registerTweenComponents(registry);
}
}  // namespace

std::string Runner::componentReference() {
  engine::ComponentRegistry engineTypes, gameTypes;
  registerEngineComponents(engineTypes);
  registerGameComponents(gameTypes);
  return std::string(kEngineHeading) + engine::describeComponents(engineTypes) + kGameHeading +
         engine::describeComponents(gameTypes);
}

int Runner::main(int argc, const char* const* argv, Registration extra) {
  int exitCode = 0;
  auto options = Options::parse(argc, argv, exitCode);
  if (!options) return exitCode;
  if (options->describeComponents) {
    std::cout << componentReference();
    return 0;
  }
  Runner runner(std::move(*options), std::move(extra));
  return runner.run();
}

int Runner::run() {
  StopSignals::install();
  try {
    if (options_.deliverReminders) return deliverReminders();
    if (options_.forget) return forget();
    if (const int rc = start()) return rc;
    if (!options_.drive.empty()) {
      const DriverLimits limits{options_.maxFrames,     options_.timeout,
                                &StopSignals::received, options_.checkFocus,
                                options_.minTextHeight, options_.checkAdClearance};
      Watchdog watchdog(options_.timeout, options_.drive.string());
      Driver driver(*this, options_.drive, options_.screenshotDir, limits);
      if (!options_.compareScreenshots.empty())
        driver.compareScreenshots(options_.compareScreenshots);
      const int rc = driver.run(std::cout, std::cerr);
      return rc == kPassed ? outputStatus() : rc;
    }
    launch();
    while (!StopSignals::received() && frame()) {
    }
    if (const int sig = StopSignals::received()) {
      std::cerr << "surgery: stopped by signal " << sig << '\n';
      return kSignalBase + sig;
    }
    return 0;
  } catch (const engine::SceneError& e) {
    std::cerr << "error: " << e.what() << '\n';
    return kSceneError;
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n';
    return kStartError;
  }
}

int Runner::outputStatus() const {
  // A run whose log or trace is incomplete has not passed: what it proves is not on record.
  for (const std::string* error : {&world_->log().fileError(), &world_->trace().fileError()}) {
    if (error->empty()) continue;
    std::cerr << "error: " << *error << '\n';
    return kOutputError;
  }
  return 0;
}

int Runner::deliverReminders() {
  std::ofstream logFile;
  if (!options_.log.empty()) logFile.open(options_.log, std::ios::app);
  auto log = [&](const std::string& line) {
    std::cerr << line << '\n';
    if (logFile) logFile << line << '\n';
  };
  const auto dir = dataDir();
  for (const auto& line : earlyReports_) log(line);
  earlyReports_.clear();
  if (dir.empty()) return 1;
  ReminderDeliveryDef def;
  def.dataDir = dir;
  if (options_.now) {
    const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(*options_.now));
    def.clock = [at] { return at; };
  }
  def.iconDir = assetDir() / "sprites" / "Notifications";
  def.log = log;
  def.openGame = [this, log] {
    // This same game, in its own session: it outlives the delivery, which ends now.
    std::vector<std::string> args{"/proc/self/exe"};
    if (!options_.dataDir.empty()) args.insert(args.end(), {"--data-dir", options_.dataDir});
    if (!options_.assets.empty()) args.insert(args.end(), {"--assets", options_.assets});
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    if (const int rc = posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ))
      log(std::string("cannot open the game: ") + std::strerror(rc));
    posix_spawnattr_destroy(&attr);
  };
  return ::deliverReminders(def);
}

int Runner::forget() {
  const auto dir = dataDir();
  for (const auto& line : earlyReports_) std::cerr << line << '\n';
  if (dir.empty()) return 1;
  // What the game keeps about the player's play: the analytics store and the reminder. The
  // settings and progress stay (the game's settings can reset progress).
  const auto files = LocalAnalyticsStore::filesIn(dir);
  LocalAnalyticsDef analytics;
  analytics.file = files.front();
  LocalAnalyticsStore(analytics).erase();
  int failed = 0;
  std::error_code ec;
  for (const auto& file : files)
    if (std::filesystem::exists(file, ec)) {
      std::cerr << "cannot erase " << file.string() << '\n';
      ++failed;
    }
  ReminderStore(ReminderStore::fileIn(dir)).cancelAll();
  std::cout << "erased the analytics store and the reminder in " << dir.string() << '\n';
  return failed ? 1 : 0;
}

std::filesystem::path Runner::assetDir() const {
  return options_.assets.empty() ? defaultAssets() : options_.assets;
}

void Runner::report(const std::string& line) {
  if (!world_) {
    earlyReports_.push_back(line);
    return;
  }
  constexpr std::string_view kWarning = "warning: ";
  if (line.rfind(kWarning, 0) == 0)
    world_->log().warn(line.substr(kWarning.size()));
  else
    world_->log().line(line);
}

std::filesystem::path Runner::dataDir() {
  if (!options_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec)
      report("warning: cannot make data folder " + options_.dataDir.string() + ": " + ec.message() +
             "; settings are kept in memory only");
    return ec ? std::filesystem::path() : options_.dataDir;
  }
  // $XDG_DATA_HOME/surgery, named as the cache folder and the log are.
  char* pref = SDL_GetPrefPath("", "surgery");
  if (!pref) {
    report(std::string("warning: no folder for the settings (") + SDL_GetError() +
           "); settings are kept in memory only");
    return {};
  }
  std::filesystem::path dir = pref;
  SDL_free(pref);
  // Earlier versions kept it in surgery-studio/surgery: moved here once, settings and all.
  const auto earlier = dir.parent_path().parent_path() / "surgery-studio" / "surgery";
  std::error_code ec;
  if (std::filesystem::is_directory(earlier, ec) && std::filesystem::is_empty(dir, ec)) {
    std::filesystem::remove(dir, ec);
    std::filesystem::rename(earlier, dir, ec);
    if (ec) {
      std::filesystem::create_directories(dir, ec);
      report("warning: cannot move the data folder from " + earlier.string() + " to " +
             dir.string());
    } else {
      std::filesystem::remove(earlier.parent_path(), ec);  // only if nothing else is in it
    }
  }
  return dir;
}

int Runner::start() {
  FreedMemory::keepForReuse();
  headless_ = options_.runsHeadless();
  if (headless_) {
    // Set here rather than trusted from the environment: headless must never open a device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (const auto noDisplay = engine::platform::noDisplayReason(asked);
      !headless_ && !noDisplay.empty()) {
    // Said before SDL probes (and its display libraries complain) in their own words.
    std::cerr << "error: no display to open the game's window on (" << noDisplay
              << "); use --headless to run without one\n";
    return kStartError;
  }
  // The window's class is the menu entry's StartupWMClass, whatever the executable is called.
  setenv("SDL_VIDEO_X11_WMCLASS", SURGERY_WINDOW_CLASS, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", SURGERY_WINDOW_CLASS, 0);
  // In a page SDL would give the page its thread back at every present; frames end at
  // platform::endFrame instead.
  if constexpr (engine::platform::kBrowser) SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  // Audio is started by the audio system, which plays silently when no device opens.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::cerr << "error: cannot start SDL: " << SDL_GetError() << '\n';
    return kStartError;
  }
  sdlStarted_ = true;
  if (!headless_) {
    // Pads are optional: without the subsystem the game plays with the keys and the pointer.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    controlInput_ = std::make_unique<engine::SdlControlInput>();
    // Without a display SDL would run the game in a window nobody can see, for ever.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && invisibleVideoDriver(driver) && !(asked && std::string_view(asked) == driver)) {
      std::cerr << "error: no display to open the game's window on (SDL found only its \"" << driver
                << "\" video driver); use --headless to run without one\n";
      return kStartError;
    }
  }

  registry_ = std::make_unique<engine::ComponentRegistry>();
  registerEngineComponents(*registry_);
  registerGameComponents(*registry_);
  if (extra_) extra_(*registry_);

  const auto dir = dataDir();
  auto reportLine = [this](const std::string& line) { report(line); };
  settings_ = dir.empty() ? std::make_unique<engine::SettingsStore>()
                          : std::make_unique<engine::SettingsStore>(
                                engine::SettingsStore::fileIn(dir), reportLine,
                                engine::SettingsStore::Writes::kInBackground);

  engine::WorldPaths paths;
  paths.assets = assetDir();
  paths.sceneDirs.push_back(paths.assets / "scenes");
  for (const auto& d : options_.sceneDirs) paths.sceneDirs.push_back(d);
  world_ = std::make_unique<engine::World>(*registry_, *settings_, std::move(paths));
  engine::World& world = *world_;
  world.log().setEcho(true, false);

  if (!options_.log.empty() && !world.log().openFile(options_.log)) {
    std::cerr << "error: cannot write log file " << options_.log.string() << '\n';
    return kStartError;
  }
  // Without --log the player's data folder keeps the last sessions, to send with a bug report.
  if (options_.log.empty() && !dir.empty() && !world.log().openFile(dir / kLogFile, kLogFileLimit))
    report("warning: cannot write log file " + (dir / kLogFile).string());
  world.log().line(std::string("surgery ") + SURGERY_VERSION + ", data from " +
                   world.paths().assets.string());
  if (!options_.trace.empty() && !world.trace().openFile(options_.trace)) {
    std::cerr << "error: cannot write trace file " << options_.trace.string() << '\n';
    return kStartError;
  }
  for (const auto& line : earlyReports_) report(line);
  earlyReports_.clear();
  if (!dir.empty()) {
    // Both games keep their changes (the stores merge under locks of their own); the log says
    // so, for a player who wonders why a setting changed.
    bool held = false;
    dataFolderLock_ = engine::FileLock::take(dir / kRunningLockFile, std::chrono::milliseconds(0),
                                             nullptr, &held);
    if (held) world.log().line("another game is running on this data folder");
  }
  settings_->setOnWrite([&world](const std::string& key, int value) {
    world.trace().write({{"kind", "setting"}, {"key", key}, {"value", value}});
  });

  // Headless runs repeat without --seed too; a played game differs from run to run.
  if (options_.seed)
    world.random().seed(*options_.seed);
  else if (!headless_)
    world.random().seed(std::random_device{}());

  if (!headless_) {
    window_ = std::make_unique<Window>();
    if (!window_->open("Surgery",
                       options_.unpaced ? WindowPlacement{} : WindowPlacement::load(*settings_))) {
      std::cerr << "error: cannot open a window: " << SDL_GetError() << '\n';
      return kStartError;
    }
  }
  if (window_) {
    if (options_.unpaced) {
      // A benchmark's window: the asked size, every frame drawn as soon as it can be.
      SDL_SetWindowSize(window_->window(), options_.width, options_.height);
      SDL_RenderSetVSync(window_->renderer(), 0);
    }
    window_->drawableSize(screenWidth_, screenHeight_);
  } else {
    screenWidth_ = options_.width;
    screenHeight_ = options_.height;
  }
  // Pages open in the system browser, and only https pages: scene data names them, and
  // nothing else (files, other programs' schemes) may be handed to the system from there.
  // Headless runs and scripts only trace them: a script watched in a window must not open
  // the player's browser.
  if (window_ && options_.drive.empty()) {
    world.setUrlOpener([&world](const std::string& url) {
      const auto address = PageAddress::resolve(url, world.paths().assets);
      if (!address) {
        world.log().warn("not opening \"" + url +
                         "\": only https pages, appstream: links and the game's own pages are "
                         "opened");
        return;
      }
      if (SDL_OpenURL(address->c_str()) != 0)
        world.log().warn("cannot open \"" + *address + "\": " + SDL_GetError());
    });
  }
  addSystems();
  setScreenSize();
  GameServicesDef services{options_.ads, dir, std::chrono::system_clock::now,
                           &screens::playTreatment};
  // A headless script starts at a fixed moment unless told one, as it draws with a fixed seed:
  // what it shows (the privacy panel's event times) and keeps is the same on every run.
  constexpr std::int64_t kHeadlessStart = 1767258000;  // 2026-01-01 09:00 UTC
  const std::optional<std::int64_t> now =
      options_.now
          ? options_.now
          : (!window_ && !options_.drive.empty() ? std::optional(kHeadlessStart) : std::nullopt);
  if (now) {
    // The given moment, then running on with the game's real time.
    const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(*now));
    services.clock = [at, &world] {
      return at + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                      std::chrono::duration<double>(world.time().wallTime));
    };
  }
  installGameServices(world, services);
  // A player's launch (not a test's): their own reminder timer, once, if reminders are on.
  if (window_ && options_.drive.empty()) ReminderSwitch::atLaunch(world);
  readBuildList();
  return 0;
}

void Runner::addSystems() {
  // In the order of their phases within a frame.
  engine::World& world = *world_;
  // The focus reads the keys before the pointer routing and the key shortcuts do.
  auto& focus = world.addSystem(std::make_unique<engine::FocusNavigator>(world));
  // Comfort mode: taps on the tools, their spots and small buttons act as the focus does.
  focus.setTapsActWhen([&world] { return world.settings().getInt(kComfortModeKey) == 1; });
  world.addSystem(std::make_unique<engine::UiInput>());
  world.addSystem(std::make_unique<FreedMemory>());
  world.addSystem(std::make_unique<engine::Physics>());
  world.addSystem(std::make_unique<engine::TweenSystem>());
  world.addSystem(std::make_unique<engine::TweenEngine>());
  const auto& audio = world.addSystem(std::make_unique<engine::AudioSystem>(!headless_));
  if (!audio.deviceError().empty())
    report("warning: no audio device (" + audio.deviceError() + "); playing silently");
  SDL_Renderer* target = window_ ? window_->renderer() : nullptr;
  if (!target) {
    // Headless: the software canvas, drawn on only for screenshots.
    canvas_ = std::make_unique<engine::SoftwareCanvas>(screenWidth_, screenHeight_);
    target = canvas_->renderer();
  }
  if (target) {
    auto& renderer = world.addSystem(
        std::make_unique<engine::Renderer>(world, target, canvas_ ? canvas_->surface() : nullptr));
    if (const auto dir = rasterCacheDir(); !dir.empty()) renderer.sprites().setDiskCache(dir);
    // A window shows what was presented until something changes: an idle screen costs
    // nothing to draw. A benchmark's window draws every frame.
    renderer.keepUnchanged(window_ && !options_.unpaced);
  } else
    report(std::string("warning: nothing to draw with (") + SDL_GetError() + ")");
}

std::filesystem::path Runner::rasterCacheDir() const {
  if (options_.rasterCache == "off") return {};
  if (!options_.rasterCache.empty()) return options_.rasterCache;
  // Headless runs are tests and tools: they leave the player's folders alone. A page's files
  // live in its memory, where a copy of drawn pictures saves nothing.
  if (headless_ || engine::platform::kBrowser) return {};
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "surgery" / "rasters";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".cache" / "surgery" / "rasters";
  return {};
}

void Runner::readBuildList() {
  const auto file =
      world_->paths().assets / "scenes" / (std::string(engine::World::kBuildListName) + ".json");
  std::string text, why;
  if (engine::readRegularFile(file, text, why) != engine::OpenedFile::Outcome::kOpened) {
    // --scene names the scene to open; without it the build list is needed.
    if (options_.scene.empty())
      throw engine::SceneError(file.string() + ": cannot be read" +
                               (why.empty() ? "" : " (" + why + ")"));
    return;
  }
  const nlohmann::json list = engine::parseJsonText(text, file.string());
  if (!list.is_array())
    throw engine::SceneError(file.string() + ": the build list is an array of scene names");
  std::vector<std::string> names;
  for (const auto& entry : list) {
    if (!entry.is_string())
      throw engine::SceneError(file.string() + ": the build list is an array of scene names");
    names.push_back(entry.get<std::string>());
  }
  world_->setBuildList(std::move(names));
}

void Runner::launch() {
  engine::World& world = *world_;
  if (!options_.scene.empty()) {
    world.loadSceneNow(options_.scene);
    return;
  }
  const auto& list = world.buildList();
  if (list.empty()) throw engine::SceneError("the build list names no scene");
  // Every scene the game can reach by name must be there when it starts.
  for (const auto& name : list)
    if (world.scenePath(name).empty())
      throw engine::SceneError("the build list names \"" + name + "\", but there is no " + name +
                               ".json in " + (world.paths().assets / "scenes").string());
  world.loadSceneNow(list.front());
}

void Runner::redrawWindow() {
  if (auto* renderer = world_->system<engine::Renderer>()) renderer->redrawAll();
}

void Runner::setScreenSize() {
  if (window_) window_->drawableSize(screenWidth_, screenHeight_);
  screenWidth_ = std::max(1, screenWidth_);
  screenHeight_ = std::max(1, screenHeight_);
  world_->system<engine::UiInput>()->setScreenSize(screenWidth_, screenHeight_);
}

engine::Vec2 Runner::canvasToScreen(engine::Vec2 canvas) const {
  return world_->system<engine::UiInput>()->canvasToScreen(canvas);
}

void Runner::pollEvents() {
  engine::World& world = *world_;
  // A watched script owns the pointer and the focus: the mouse must not disturb it.
  const bool driven = !options_.drive.empty();
  // Minimised or hidden is away (the game's clocks and sound stand still); unfocused is only
  // inattention: a scene with tools opens its pause panel.
  auto pause = [&](bool paused) {
    if (!driven) world.setApplicationPaused(paused);
  };
  auto focus = [&](bool focused) {
    if (!driven) world.setApplicationFocused(focused);
  };
  SDL_Event e;
  // The event that ended the last frame's sleep comes first.
  auto next = [&] {
    if (!waited_) return SDL_PollEvent(&e) != 0;
    e = *waited_;
    waited_.reset();
    return true;
  };
  while (next()) {
    if (window_ && !driven) {
      if (auto p = pointerInput_.translate(e, window_->window(), window_->renderer())) {
        world.pointerEvents().push_back(*p);
        continue;
      }
    }
    // The keys and pads reach the game's focus and shortcuts (not while a script drives it).
    if (window_ && !driven && controlInput_ && controlInput_->translate(e, world) &&
        e.type != SDL_KEYDOWN)
      continue;
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        pause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        pause(false);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            pause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            pause(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A window brought back from the taskbar may say so only by taking the focus.
            if (minimised_ && !(SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_MINIMIZED)) {
              minimised_ = false;
              pause(false);
            }
            focus(true);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            setScreenSize();
            redrawWindow();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            // What the window showed may be gone (covered, restored): drawn whole again.
            redrawWindow();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat || !window_) break;
        if (e.key.keysym.sym == SDLK_F11) window_->toggleFullscreen();
        if (e.key.keysym.sym == SDLK_F3)
          if (auto* renderer = world.system<engine::Renderer>()) renderer->toggleDebugView();
        break;
      default:
        break;
    }
  }
}

bool Runner::frame() {
  engine::World& world = *world_;
  pollEvents();
  if (closed_ || world.quitRequested()) return false;
  double delta = kHeadlessFrame;
  if (!headless_ && !options_.unpaced) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // A watched script steps 1/60 s a frame as it does headless, shown at real speed: how fast
    // the machine draws must not change what the script finds.
    if (lastCounter_ != 0 && options_.drive.empty())
      delta = std::clamp(static_cast<double>(now - lastCounter_) /
                             static_cast<double>(SDL_GetPerformanceFrequency()),
                         0.0, kLongestFrame);
    lastCounter_ = now;
  }
  const bool drawn = !headless_ || options_.drawEveryFrame;
  world.frame(delta, drawn);
  if (drawn && !firstFrameLogged_) {
    // How long a player waits for the game, in every log sent with a bug report.
    firstFrameLogged_ = true;
    world.log().line("first frame drawn " +
                     std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - created_)
                                        .count()) +
                     " ms after start");
  }
  if constexpr (!engine::platform::kThreads) {
    // The workers' work, in what is left of the frame's time (a little at least).
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    engine::MainLoopWork::run(std::clamp(kWorkBefore - spent, kLeastWork, kMostWork));
  }
  if constexpr (engine::platform::kBrowser) {
    // The page shows the canvas only once it has its thread back: each frame ends there, until
    // the next animation frame. A script, which steps 1/60 s a frame whatever the clock says,
    // and an unpaced run go on at once.
    engine::platform::endFrame(window_ && options_.drive.empty() && !options_.unpaced);
    return !(closed_ || world.quitRequested());
  }
  // The renderer presents the frame; vsync paces the loop.
  if (window_ && !options_.unpaced) {
    // Without vsync, while minimised, or when nothing changed (nothing presented), the loop
    // would spin: it sleeps out the frame, woken early by input.
    const auto* renderer = world.system<engine::Renderer>();
    if (!window_->vsync() || minimised_ || (renderer && !renderer->presented())) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
      SDL_Event e;
      if (spent < kHeadlessFrame &&
          SDL_WaitEventTimeout(&e, static_cast<int>((kHeadlessFrame - spent) * 1000)))
        waited_ = e;
    }
  }
  return !(closed_ || world.quitRequested());
}

bool Runner::screenshot(const std::filesystem::path& file, std::string& error) {
  auto* renderer = world_->system<engine::Renderer>();
  if (!renderer) {
    error = "nothing to draw with";
    return false;
  }
  if (renderer->screenshot(file)) return true;
  error = "cannot write " + file.string() + " (" + SDL_GetError() + ")";
  return false;
}

bool Runner::screenshotSoon(const std::filesystem::path& file, std::string& error) {
  auto* renderer = world_->system<engine::Renderer>();
  if (!renderer) {
    error = "nothing to draw with";
    return false;
  }
  engine::SurfacePtr frame = renderer->captureFrame();
  if (!frame) {
    error = "cannot read the frame (" + std::string(SDL_GetError()) + ")";
    return false;
  }
  if (!shots_) shots_ = std::make_unique<engine::PngQueue>();
  shots_->write(std::move(frame), file);
  return true;
}

std::vector<std::pair<std::filesystem::path, std::string>> Runner::screenshotsWritten() {
  std::vector<std::pair<std::filesystem::path, std::string>> failed;
  if (shots_)
    for (auto& f : shots_->finish()) failed.emplace_back(std::move(f.file), std::move(f.error));
  return failed;
}

}  // namespace surgery
