#pragma once

#include <unistd.h>

#include <atomic>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/SoftwareCanvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiInput.h"

// A world with the UI components, the real assets, the test sprites and scenes written by the
// tests themselves. `draw()` renders headless onto a software canvas.

inline std::filesystem::path uniqueTempDir(const std::string& stem) {
  static std::atomic<int> counter{0};
  return std::filesystem::temp_directory_path() /
         (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

class UiTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  UiTest() {
    engine::registerCoreComponents(registry);
    engine::registerUiComponents(registry);
    world.log().setEcho(false, false);
    std::filesystem::create_directories(sceneDir);
  }
  ~UiTest() override {
    std::error_code ec;
    std::filesystem::remove_all(sceneDir, ec);
  }

  // Loads a scene given as text.
  void loadScene(const std::string& json) {
    std::ofstream(sceneDir / "test.json") << json;
    world.loadSceneNow("test");
  }
  void frames(int n, bool draw = false) {
    for (int i = 0; i < n; ++i) world.frame(kFrame, draw);
  }

  engine::UiInput& input() {
    if (!input_) input_ = &world.addSystem(std::make_unique<engine::UiInput>());
    return *input_;
  }
  // A headless renderer on a canvas of the given size (added once).
  engine::Renderer& renderer(int width = 720, int height = 1280) {
    if (!renderer_) {
      canvas_ = std::make_unique<engine::SoftwareCanvas>(width, height);
      renderer_ = &world.addSystem(std::make_unique<engine::Renderer>(
          world, canvas_->renderer(), keepInSurface ? canvas_->surface() : nullptr));
      renderer_->addSpriteDirectory(std::filesystem::path(TEST_UI_DIR) / "sprites");
    }
    return *renderer_;
  }
  void draw() { renderer().render(); }

  // The drawn colour (0xRRGGBB) at a canvas point.
  std::uint32_t colourAt(engine::Vec2 canvas) {
    const auto& m = renderer().mapping();
    const engine::Vec2 px = m.canvasToPixel().apply(canvas);
    return pixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }
  std::uint32_t pixel(int x, int y) {
    SDL_Surface* s = canvas_->surface();
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    return row[x] & 0xffffffu;
  }

  engine::Object& object(const std::string& name) {
    engine::Object* o = world.findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  template <class T>
  T& part(const std::string& name) {
    T* c = object(name).get<T>();
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }

  // Whether the renderer is told that it draws into the canvas's own surface (as the game's
  // headless runs do), or knows only SDL's renderer (as with a window).
  bool keepInSurface = true;
  // Before the world: the world's renderer gives its textures back before SDL's renderer goes.
  std::unique_ptr<engine::SoftwareCanvas> canvas_;
  // Unique per process and fixture: tests run in parallel processes, and addresses repeat
  // across processes (always so under the address sanitizer).
  const std::filesystem::path sceneDir = uniqueTempDir("ui-test");
  engine::ComponentRegistry registry;
  engine::SettingsStore settings;
  engine::World world{registry, settings, {SURGERY_ASSET_DIR, {sceneDir}}};

 private:
  engine::Renderer* renderer_ = nullptr;
  engine::UiInput* input_ = nullptr;
};

// The canvas every test scene starts with, and an object entry with a rectangle.
inline std::string canvasScene(const std::string& children) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform",
      "sizeDelta": [720, 1280]}], "children": [)" +
         children + "]}]}";
}
