/*
 * Finds a scene's entry by scene name or region, then a row in that entry by tray name or by tool
 * and target. Each search is a linear scan that returns the first exact match, or nullptr when
 * there is none.
 */
#include "game/treatment/TreatmentScene.h"

#include "engine/core/World.h"

namespace {
// Works for any row type with a `tray` member. The result points into the table behind the span
// and lives as long as that table.
template <class Row>
const Row* byTray(std::span<const Row> rows, std::string_view tray) {
  for (const Row& row : rows)
    if (row.tray == tray) return &row;
  return nullptr;
}

// Order matters: the tool comes first and the target second, and both must match.
const PairRow* byPair(std::span<const PairRow> rows, std::string_view tool,
                      std::string_view target) {
  for (const PairRow& row : rows)
    if (row.tool == tool && row.target == target) return &row;
  return nullptr;
}
}  // namespace

const PairRow* TreatmentScene::pair(std::string_view tool, std::string_view target) const {
  return byPair(pairs, tool, target);
}

const PairRow* TreatmentScene::stay(std::string_view tool, std::string_view target) const {
  return byPair(stays, tool, target);
}

const TrayRow* TreatmentScene::tray(std::string_view name) const {
  return byTray(trays, name);
}

const ReturnRow* TreatmentScene::returnRow(std::string_view name) const {
  return byTray(returns, name);
}

const ReturnRow* TreatmentScene::moveBack(std::string_view name) const {
  return byTray(moveBacks, name);
}

const SpriteTrayRow* TreatmentScene::spriteTray(std::string_view name) const {
  return byTray(spriteTrays, name);
}

const TreatmentScene* treatmentScene(std::string_view scene) {
  for (const TreatmentScene* entry : treatmentScenes())
    if (entry->scene == scene) return entry;
  return nullptr;
}

const TreatmentScene* treatmentOfRegion(int region) {
  // Region 0 marks an entry that treats no region, such as the check-up. Without this test, asking
  // for region 0 would return that entry as if it were a treatment.
  if (region == 0) return nullptr;
  for (const TreatmentScene* entry : treatmentScenes())
    if (entry->region == region) return entry;
  return nullptr;
}

// Looks the name up afresh on each call, so the answer follows a scene change.
const TreatmentScene* treatmentSceneOf(const engine::World& world) {
  return treatmentScene(world.sceneName());
}
