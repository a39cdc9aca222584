#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

template <class T>
class TypeBuilder;

// A short label that shows beside (at the canvas's sides) or under (near the canvas's foot,
// over) its object while the pointer rests on it: what a round button or a switch does. The
// label is a child object "<name>Tip", made when it first shows; it goes when the pointer
// leaves, at a press (until the pointer has left and come back), when something else lies
// over the object, and while the object's image is hidden.
class Tooltip : public Component {
 public:
  static constexpr const char* kTypeName = "Tooltip";
  // The fields that scenes reach by name.
  static void bind(TypeBuilder<Tooltip>& type);

  std::string text;
  float delay = 0.35f;  // seconds (real) the pointer rests before the label shows

  void update() override;
  void onDisable() override;

 private:
  bool hovered();
  void show(bool shown);

  ObjectHandle tip_;
  float rested_ = 0;
  bool pressed_ = false;  // pressed since the pointer came onto it
};

}  // namespace engine
