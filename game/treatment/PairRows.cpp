/*
 * Looks up the step for a tool meeting a target by comparing both names exactly, table by table,
 * and the first match wins. findPairRow does not search the lips stay rows, which have
 * findStayRow.
 */
#include <array>

#include "game/treatment/PairRow.h"

namespace {
// Every scene's table; a new scene adds its table here.
std::array<std::span<const PairRow> (*)(), 2> kSceneTables{checkupRows, noseRows};

const PairRow* findIn(std::span<const PairRow> rows, std::string_view tool,
                      std::string_view target) {
  for (const PairRow& row : rows)
    if (row.tool == tool && row.target == target) return &row;
  return nullptr;
}
}  // namespace

const PairRow* findPairRow(std::string_view tool, std::string_view target) {
  // A pair listed in both tables resolves to the checkup row.
  for (auto table : kSceneTables)
    if (const PairRow* row = findIn(table(), tool, target)) return row;
  return nullptr;
}

const PairRow* findStayRow(std::string_view tool, std::string_view target) {
  return findIn(lipsStayRows(), tool, target);
}
