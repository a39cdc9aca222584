#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class World;
}

namespace surgery {

// What the driver needs of the running game: the world, frames, the launch scene, pictures of
// the screen and the canvas-to-screen mapping of the pointer.
class Host {
 public:
  virtual ~Host() = default;
  virtual engine::World& world() = 0;
  // Opens the launch scene at once. Throws engine::SceneError.
  virtual void launch() = 0;
  // Runs one frame (headless: 1/60 s). False once the game has quit or its window was closed.
  virtual bool frame() = 0;
  // Writes a PNG of what the player sees; false with `error` set when it cannot.
  virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
  // The same, written soon (a script's screenshots); false only for what fails at once.
  virtual bool screenshotSoon(const std::filesystem::path& file, std::string& error) {
    return screenshot(file, error);
  }
  // Waits for the screenshots taken soon; each that could not be written, with why.
  virtual std::vector<std::pair<std::filesystem::path, std::string>> screenshotsWritten() {
    return {};
  }
  // Canvas units (origin at the centre, y up) to screen pixels (y up).
  virtual engine::Vec2 canvasToScreen(engine::Vec2 canvas) const = 0;
};

}  // namespace surgery
