#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Options.h"
#include "engine/settings/RegularFile.h"
#include "engine/ui/PngQueue.h"
#include "engine/ui/SdlControlInput.h"
#include "engine/ui/SdlPointerInput.h"

namespace engine {
class ComponentRegistry;
class SettingsStore;
class SoftwareCanvas;
class World;
}  // namespace engine

namespace surgery {

class Window;

// The program: the component registry, the settings store, the world with its systems, the
// window or the headless frame clock, and the main loop or the driver.
class Runner : public Host {
 public:
  // Extra component types (the probe component of the driver's tests).
  using Registration = std::function<void(engine::ComponentRegistry&)>;

  explicit Runner(Options options, Registration extra = {});
  ~Runner() override;

  // The whole program; returns the exit status.
  int run();
  // Parses the command line and runs.
  static int main(int argc, const char* const* argv, Registration extra = {});

  // What --describe-components prints: the engine's components, then the game's, each part
  // under its heading (game/README.md carries the game's part, docs/components.md all).
  static constexpr const char* kEngineHeading = "# Components\n\n## The engine's components\n\n";
  static constexpr const char* kGameHeading = "## The game's components\n\n";
  static std::string componentReference();

  // Sets up SDL, the registry, the settings, the world and its systems (what run() does
  // before the first scene); 0 or an exit status. For benchmarks and tests in-process.
  int start();

  engine::World& world() override { return *world_; }
  Window* window() const { return window_.get(); }
  void launch() override;
  bool frame() override;
  bool screenshot(const std::filesystem::path& file, std::string& error) override;
  bool screenshotSoon(const std::filesystem::path& file, std::string& error) override;
  std::vector<std::pair<std::filesystem::path, std::string>> screenshotsWritten() override;
  engine::Vec2 canvasToScreen(engine::Vec2 canvas) const override;

 private:
  std::filesystem::path dataDir();
  std::filesystem::path assetDir() const;
  // The folder of the disk cache of drawn pictures, or empty for none.
  std::filesystem::path rasterCacheDir() const;
  // --deliver-reminders: no window, no world; the exit status of the delivery.
  int deliverReminders();
  // --forget: erases the analytics store and the reminder; the exit status.
  int forget();
  void readBuildList();
  void addSystems();
  void pollEvents();
  // The next frame is drawn and presented whole.
  void redrawWindow();
  void setScreenSize();
  void report(const std::string& line);
  // 0, or kOutputError after saying which output file could not be written.
  int outputStatus() const;

  Options options_;
  Registration extra_;
  std::chrono::steady_clock::time_point created_;
  bool firstFrameLogged_ = false;
  bool headless_ = true;
  bool sdlStarted_ = false;
  bool closed_ = false;
  bool minimised_ = false;
  // The input that woke the loop from sleeping out a frame: handled first at the next frame.
  std::optional<SDL_Event> waited_;
  engine::SdlPointerInput pointerInput_;
  // Keys and pads; closed before SDL quits.
  std::unique_ptr<engine::SdlControlInput> controlInput_;
  unsigned long long lastCounter_ = 0;
  int screenWidth_ = 720;
  int screenHeight_ = 1280;
  std::vector<std::string> earlyReports_;
  // Held while the game runs: a second game on the same data folder finds it taken.
  std::optional<engine::FileLock> dataFolderLock_;
  // Destroyed in reverse: the world (and its systems) before the window, the registry last.
  std::unique_ptr<engine::ComponentRegistry> registry_;
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<Window> window_;
  // A script's screenshots, written on a thread of their own.
  std::unique_ptr<engine::PngQueue> shots_;
  // Headless drawing (screenshots): a canvas-sized software renderer.
  std::unique_ptr<engine::SoftwareCanvas> canvas_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace surgery
