// Its own executable: no other test may have touched the static state before this one.
#include <gtest/gtest.h>

#include <variant>

#include "game/state/Constants.h"
#include "game/state/StateFields.h"
#include "game/state/StaticVariables.h"

TEST(StartValues, EveryFieldHasItsStartValue) {
  EXPECT_EQ(StaticVariables::CharacterSelect, 3);
  EXPECT_EQ(StaticVariables::SurgeryNumber, 1);
  EXPECT_EQ(Constants::currentLevel, 1);
  for (const auto& name : StaticVariables::namesArray) EXPECT_EQ(name, "");

  // Alphas that shrink start at 1, the growing ones at 0; counters 0; flags false.
  for (const StateField& f : stateFields()) {
    SCOPED_TRACE(f.name);
    if (auto* p = std::get_if<float*>(&f.value)) {
      const bool grows =
          f.name == "CottonAlpha" || f.name == "BleechPasteAlpha" || f.name == "WaterDropsAlpha";
      EXPECT_EQ(**p, grows ? 0.0f : 1.0f);
    } else if (auto* b = std::get_if<bool*>(&f.value)) {
      EXPECT_FALSE(**b);
    } else if (f.name != "CharacterSelect" && f.name != "SurgeryNumber" &&
               f.name != "currentLevel") {
      EXPECT_EQ(*std::get<int*>(f.value), 0);
    }
  }
}
