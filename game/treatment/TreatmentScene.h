#pragma once

#include <span>
#include <string_view>

#include "game/treatment/ActionHintRow.h"
#include "game/treatment/InjectionRow.h"
#include "game/treatment/PairRow.h"
#include "game/treatment/ReturnRow.h"
#include "game/treatment/RubRow.h"
#include "game/treatment/SecondPartRow.h"
#include "game/treatment/StrokeRow.h"
#include "game/treatment/TrayRow.h"

namespace engine {
class World;
}

// Everything one scene with tools brings to the shared mechanics, by the loaded scene's name.
// Each scene fills its entry in its own file under scenes/; the table of entries is in
// scenes/SceneTable.cpp. A name is looked up only in the current scene's tables, so a pair or
// tray reused by two scenes never takes the other scene's row.
struct TreatmentScene {
  std::string_view scene{};
  int region = 0;  // the `SurgeryNumber` whose treatment it is (0: none, the check-up)
  std::span<const PairRow> pairs{};        // a tool's first overlap with a target
  std::span<const PairRow> stays{};        // while a tool stays on a target
  std::span<const TrayRow> trays{};        // press, slot, release and rest of each tray
  std::span<const ReturnRow> returns{};    // `collisionDetect::ToolMoveBack`
  std::span<const ReturnRow> moveBacks{};  // `TouchTools::MoveBack`
  std::span<const InjectionRow> injections{};
  std::span<const SpriteTrayRow> spriteTrays{};  // trays dragged by `ToolMove`
  std::span<const SecondPartRow> secondParts{};  // the second parts, for the keys and pads
  std::span<const ActionHintRow> actionHints{};  // second parts the guide shows
  std::span<const RubRow> rubs{};                // counting steps the guide shows (RubGuide)
  std::span<const StrokeRow> strokes{};          // strokes whose way the guide draws

  // The row of a name (compared exactly), or nullptr.
  const PairRow* pair(std::string_view tool, std::string_view target) const;
  const PairRow* stay(std::string_view tool, std::string_view target) const;
  const TrayRow* tray(std::string_view tray) const;
  const ReturnRow* returnRow(std::string_view tray) const;
  const ReturnRow* moveBack(std::string_view tray) const;
  const SpriteTrayRow* spriteTray(std::string_view tray) const;
};

// Every scene with tools, in the order of the table.
std::span<const TreatmentScene* const> treatmentScenes();
// The entry of a scene name, or nullptr.
const TreatmentScene* treatmentScene(std::string_view scene);
// The treatment of a region (`SurgeryNumber`, 1 to 4), or nullptr.
const TreatmentScene* treatmentOfRegion(int region);
// The entry of the world's loaded scene, or nullptr.
const TreatmentScene* treatmentSceneOf(const engine::World& world);
