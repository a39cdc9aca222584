#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/System.h"
#include "engine/core/Vec2.h"

namespace engine {

class Object;
class SpriteLibrary;
struct PointerData;

// Routes the frame's pointer events (World::pointerEvents, in screen pixels with y up) to the
// pointer handlers of the UI tree and the scene sprites, and knows where the pointer is.
// Screen and canvas are mapped with the canvas scaled to fit the screen, aspect kept.
//
// At a press the topmost raycast target under the pointer is found: the overlay layers first
// (OverlayLayers, the topmost first), then scene sprites (by
// sorting order), then the UI tree (the last drawn on top); an Image or Text counts when it is
// enabled with raycastTarget on an active object. Press, drag and release then each go to the
// nearest object, from that target up through its ancestors, with an active handler of that
// kind, and drags and the release keep going to those objects wherever the pointer moves.
class UiInput : public System {
 public:
  UiInput();
  ~UiInput() override;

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

  // The topmost raycast target at a canvas point, or null; without overlays, the game's own
  // (what would take the press if no overlay lay over the point).
  Object* raycast(World& world, Vec2 canvasPoint, bool withOverlays = true);
  // The objects that the current press sends its events to (empty when not held).
  Object* pressTarget() const { return pressed_.get(); }
  Object* downHandler() const { return downTarget_.get(); }
  Object* dragHandler() const { return dragTarget_.get(); }
  Object* upHandler() const { return upTarget_.get(); }

  void input(World& world) override;
  void sceneUnloading(World& world) override;

 private:
  void release(World& world, PointerData& data);

  std::unique_ptr<SpriteLibrary> sprites_;  // Sprite sizes when no renderer is there.
  Vec2 screen_{kCanvasWidth, kCanvasHeight};
  Vec2 pointer_;
  bool held_ = false;
  ObjectHandle pressed_;
  ObjectHandle downTarget_, dragTarget_, upTarget_;
};

}  // namespace engine
