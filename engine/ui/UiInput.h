#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/System.h"
#include "engine/core/Vec2.h"

namespace engine {

// Routes the frame's pointer events (World::pointerEvents, in screen pixels with y up) to the
// pointer handlers of the UI tree and the scene sprites, and knows where the pointer is.
// Screen and canvas are mapped with the canvas scaled to fit the screen, aspect kept.
class UiInput : public System {
 public:
  static constexpr float kCanvasWidth = 720;
  static constexpr float kCanvasHeight = 1280;

  // The drawable size in pixels (the window, or the headless canvas at 1:1).
  void setScreenSize(int width, int height);
  Vec2 screenSize() const { return screen_; }
  // The "main camera projection": screen pixels (y up) to canvas units (origin at the
  // centre, y up), and back.
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvas) const;
  float pixelsPerUnit() const;

  Vec2 pointerScreen() const { return pointer_; }
  bool pointerHeld() const { return held_; }

  void input(World& world) override;
  void sceneUnloading(World& world) override;

 private:
  Vec2 screen_{kCanvasWidth, kCanvasHeight};
  Vec2 pointer_;
  bool held_ = false;
  ObjectHandle pressed_;
  ObjectHandle downTarget_, dragTarget_, upTarget_;
};

}  // namespace engine
