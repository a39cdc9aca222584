#pragma once

#include <span>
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

// The rows of each scene, one table per source file. A scene's rows are added to the list in
// PairRows.cpp.
std::span<const PairRow> checkupRows();
std::span<const PairRow> noseRows();
// While a tool stays on a target (the lips spray, chip stick and wax machine).
std::span<const PairRow> lipsStayRows();

// The one row of a pair (names compared exactly), or nullptr.
const PairRow* findPairRow(std::string_view tool, std::string_view target);
// The same for the pairs that act while a tool stays on a target.
const PairRow* findStayRow(std::string_view tool, std::string_view target);
