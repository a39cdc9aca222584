#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/core/Vec2.h"
#include "engine/ui/FocusSource.h"
#include "engine/ui/Rect.h"

namespace engine {

class Object;

// The keyboard and pad focus: moves among what can be used now, draws a ring round it and
// acts on it. It reads the frame's keys (World::keyEvents) before the pointer routing:
//  - "Tab" and "Shift+Tab" go to the next and the previous item in layout order (rows from
//    the top, each from the left); "Up", "Down", "Left" and "Right" to the nearest item that
//    way; "Space" and "Return" act on the focus while it is shown (a button is clicked at its
//    centre, a focus item does its action), else they go on to the key shortcuts;
//  - the pad's "PadUp", "PadDown", "PadLeft" and "PadRight" move as the arrows do, "PadA"
//    acts, "PadB" and "PadStart" become "Escape" (back, pause) for the key shortcuts; the
//    left stick (setStick) moves once when pushed and again while held.
// Items are the interactable buttons whose picture is shown, whose rectangle lies on the
// canvas and that a press at their centre reaches (nothing drawn over them takes it), and the
// items of the active FocusSource components. The focus is shown from the first key or pad
// button until the pointer is used again; while a pad is in use, the pad's A is drawn on the
// focused item and its B on the back button (the shown Escape shortcut).
class FocusNavigator : public System {
 public:
  enum class Device { Pointer, Keys, Pad };

  // Makes sure of the world's overlay layers, which the ring is drawn in: systems are not
  // added in the middle of a frame.
  explicit FocusNavigator(World& world);
  ~FocusNavigator() override;

  // Taps that act: while on, a press and release of the pointer on one of a source's items (in
  // a hit area at least kTapArea across) acts on it as Space does, and the pointer's press
  // goes nowhere else; a press that just misses a smaller button (within kTapArea of its
  // centre, on nothing else) goes to its centre; other presses are routed as ever. Off, the
  // pointer is untouched.
  // Asked at every frame's input (the game's comfort mode setting).
  void setTapsActWhen(std::function<bool()> when) { tapsActWhen_ = std::move(when); }
  static constexpr float kTapArea = 88;

  // The left stick, each axis from -1 to 1, y up; it stays as set.
  void setStick(Vec2 stick) { stick_ = stick; }
  Device device() const { return device_; }
  // The focused object while the focus is shown, else null.
  Object* focused() const;
  // Everything the focus may rest on now, in layout order.
  std::vector<FocusItem> items(World& world) const;

  // Moves the focus there (a source's item that should take it next).
  void focusOn(Object& object);

  // The canvas rectangle the focus rings (a box round a scene sprite's position).
  static Rect rectOf(const Object& object);
  // Whether a press at the centre of the object's rectangle, which lies on the canvas, would
  // reach it: nothing is drawn over it that takes the press.
  static bool reachable(World& world, Object& object);

  void input(World& world) override;
  // After the frame's clicks and updates (the latest phase every frame has): a focus on what
  // they hid or covered moves on before anyone reads it.
  void tweens(World& world) override;
  void sceneLoaded(World& world) override;
  void sceneUnloading(World& world) override;

 private:
  enum class Move { Next, Previous, Up, Down, Left, Right };

  void move(World& world, Move how);
  void act(World& world);
  void keepValid(World& world);
  void moveByStick(World& world);
  // Takes the pointer's taps on the sources' items out of the frame's events, acting on them.
  void takeTaps(World& world);
  void draw(World& world) override;
  Object& makeLayer(World& world);
  void focus(const FocusItem& item);

  Device device_ = Device::Pointer;
  ObjectHandle focused_;
  Vec2 lastCentre_;  // where the focus was, for finding the nearest item when it goes
  Vec2 stick_;
  bool displaced_ = false;   // moved to a button because the play's items went
  bool onOwn_ = false;       // the focus is on one of a source's items
  int stickDirection_ = -1;  // the Move the stick holds, or -1
  double stickNextMove_ = 0;
  std::function<bool()> tapsActWhen_;
  ObjectHandle tapped_;  // the item a tap pressed, until its release
  Vec2 tapShift_;        // from a tap that just missed a small button to its centre
  ObjectHandle layer_;   // the ring and the glyphs
};

}  // namespace engine
