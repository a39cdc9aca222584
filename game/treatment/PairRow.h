#pragma once

#include <string_view>

#include "game/treatment/StepOps.h"

class collisionDetect;

// What one treatment step works on: the object whose collider entered (the tool object), its
// parent (the tray), and the target that carries the collisionDetect component.
struct StepContext {
  collisionDetect& self;
  engine::Object& tool;
  engine::Object* tray;
  engine::Object& target;
  StepOps& ops;
};

// One transition of a scene's step machine: a tool object meeting a target.
struct PairRow {
  std::string_view tool;
  std::string_view target;
  void (*apply)(StepContext&);
};
