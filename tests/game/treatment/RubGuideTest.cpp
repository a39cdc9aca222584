#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/treatment/RubCount.h"
#include "game/treatment/StepProgress.h"
#include "game/treatment/TreatmentScene.h"

namespace {

struct Expected {
  std::string_view scene, tool, spot;
  int needed;  // the count the step ends on, as the steps' own tests and playthroughs play it
};

constexpr Expected kCounts[] = {
    {"NoseTreatmentScene", "CottonMove", "CottonColl", 16},
    {"LipsScene", "SprayTray", "SprayImage", 101},
    {"LipsScene", "ChipImage", "lips", 14},
    {"LipsScene", "TissueMove", "lips2", 18},
    {"LipsScene", "WaxImage", "lips", 14},
    {"LipsScene", "TissueMove", "Wax", 18},
    {"EyeTreatmentScene", "CottonMoveEyes", "CottonInjury", 16},
    {"CheekTreatmentScene", "CottonMoveCheek", "CottonCheekInj", 16},
    {"CheekTreatmentScene", "Brush", "LiquidPaste", 27},
    {"CheekTreatmentScene", "SprayTrayCheek", "WaterDrops", 8},
    {"CheekTreatmentScene", "TissueMoveCheek", "WaterDrops", 16},
};

// Every counting step of every scene has its guide row, and its meter is full at the step's
// last count and not one count before.
TEST(RubGuide, EveryCountingStepIsFullExactlyAtItsLastCount) {
  int rows = 0;
  for (const TreatmentScene* scene : treatmentScenes()) {
    for (const RubRow& row : scene->rubs) {
      ++rows;
      const std::string name =
          std::string(scene->scene) + " " + std::string(row.tool) + "/" + std::string(row.spot);
      const Expected* expected = nullptr;
      for (const Expected& e : kCounts)
        if (e.scene == scene->scene && e.tool == row.tool && e.spot == row.spot) expected = &e;
      ASSERT_NE(expected, nullptr) << name << " has no expected count";
      EXPECT_EQ(row.needed, expected->needed) << name;
      // Each scene's rows belong to pairs or stays it plays.
      EXPECT_TRUE(scene->pair(row.tool, row.spot) || scene->stay(row.tool, row.spot) ||
                  row.spot == "lips")
          << name;

      StepProgress meter;
      meter.set(row.needed - 1, row.needed);
      EXPECT_FALSE(meter.full()) << name;
      EXPECT_LT(meter.fraction(), 1.0f) << name;
      meter.set(row.needed, row.needed);
      EXPECT_TRUE(meter.full()) << name;
      EXPECT_EQ(meter.fraction(), 1.0f) << name;
    }
  }
  EXPECT_EQ(rows, static_cast<int>(std::size(kCounts)));
}

// The count read back from the value is the number of overlaps that made it, float sums and
// all: the cotton's sixteenth dab lands on 0.8000001, past 0.8.
TEST(RubGuide, CountFollowsTheStepsOwnFloatSums) {
  const RubCount& rub = kCottonRub;
  float v = rub.start;
  for (int n = 0; n <= rub.needed(); ++n) {
    EXPECT_EQ(rub.counted(v), n) << n;
    EXPECT_EQ(rub.done(v), n == rub.needed()) << n;
    v += rub.step;
  }
  EXPECT_GT(rub.end(), 0.8f);
  // A value set by hand, off the way, reads as the nearest count within the step.
  EXPECT_EQ(rub.counted(0.26f), 5);
  EXPECT_EQ(rub.counted(5.0f), rub.needed());
  EXPECT_EQ(rub.counted(-1.0f), 0);
}

TEST(RubGuide, MeterOfNoGoalIsEmpty) {
  StepProgress meter;
  meter.set(3, 0);
  EXPECT_FALSE(meter.full());
  EXPECT_EQ(meter.fraction(), 0.0f);
  meter.set(-2, 5);
  EXPECT_EQ(meter.fraction(), 0.0f);
}

}  // namespace
