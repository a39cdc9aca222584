/*
 * Tests the idle blink of the two patient screens, the flipping blend shapes and the pinned
 * skeleton by stepping the world frame by frame and reading back what is shown, logged or
 * scheduled. The blink tests set the static selection first, then build the figures, and let the
 * component start in the next frame. Blink times come from watching the eyes object after each
 * frame, so they are accurate to about one frame.
 */
#include "../state/GameFixture.h"
#include "engine/ui/SkinnedMeshRenderer.h"
#include "game/screens/BlendShapeExample.h"
#include "game/screens/CharacterAnimInGameplay.h"
#include "game/screens/CharactrerAnim.h"
#include "game/screens/SkeletonPositionFix.h"

namespace {

using S = StaticVariables;

class BlinkTest : public GameTest {
 protected:
  // Three patients, each with its closed eyes as first child (hidden).
  template <class C>
  C& patients() {
    C& c = *object("ControllerObject").add<C>();
    // The list is filled after the component was added, so it must be complete before the first
    // frame runs. Patient n sits at index n - 1, and patient 4 has no entry.
    for (int i = 1; i <= 3; ++i) {
      engine::Object& figure = ui("Character" + std::to_string(i));
      figure.setActive(false);
      ui("Eyes" + std::to_string(i), &figure, {}, false);
      c.character.push_back(figure.handle());
    }
    return c;
  }
  // Times (since the start) at which the chosen patient's eyes closed.
  std::vector<double> closings(int patient, double until) {
    std::vector<double> out;
    const double start = now();
    // Starting from false means that eyes already closed in the first frame count as a closing.
    bool closed = false;
    // The loop ends by now(), which therefore has to advance even while the time scale is 0.
    while (now() - start < until) {
      frames(1);
      const bool c = shown("Eyes" + std::to_string(patient));
      // Only the change from open to closed is recorded, so a blink lasting several frames counts
      // once.
      if (c && !closed) out.push_back(now() - start);
      closed = c;
    }
    return out;
  }
};

TEST_F(BlinkTest, TheChosenPatientBlinksEveryTwoSecondsFromOneAndAHalf) {
  S::CharacterSelect = 2;
  patients<CharacterAnimInGameplay>();
  // Closings near 1.5, 3.5 and 5.5 s fall inside the six seconds; the next would come at 7.5 s.
  const auto t = closings(2, 6);
  EXPECT_TRUE(world.findAny("Character2")->activeSelf());
  EXPECT_FALSE(world.findAny("Character1")->activeSelf());
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NEAR(t[0], 1.5 + 1.0 / 60, 0.03);
  EXPECT_NEAR(t[1] - t[0], 2, 0.03);
}

TEST_F(BlinkTest, EyesHeldClosedBeforeTheSceneStartsNeverBlink) {
  S::EyeBlinkStop = true;
  patients<CharacterAnimInGameplay>();
  EXPECT_TRUE(closings(3, 6).empty());
}

TEST_F(BlinkTest, StopEyeBlinkInTheMiddleOfABlinkLeavesTheEyesClosed) {
  auto& blink = patients<CharacterAnimInGameplay>();
  seconds(1.6);
  ASSERT_TRUE(shown("Eyes3"));
  S::EyeBlinkStop = true;
  world.sendMessage(*world.findAny("ControllerObject"), "StopEyeBlink");
  // Three seconds exceed the two-second blink interval, so a blink that still reopened the eyes
  // would show here.
  seconds(3);
  EXPECT_TRUE(shown("Eyes3"));
  EXPECT_TRUE(blink.isInvoking("eyeCloseAnimation"));
}

TEST_F(BlinkTest, APauseHoldsTheBlinks) {
  patients<CharacterAnimInGameplay>();
  seconds(1);
  world.setTimeScale(0);
  EXPECT_TRUE(closings(3, 3).empty());
  world.setTimeScale(1);
  // One second ran before the pause, so the blink due at 1.5 s comes half a second into this
  // window and the one at 3.5 s stays outside it.
  EXPECT_EQ(closings(3, 1).size(), 1u);
}

TEST_F(BlinkTest, TheScreenBlinkDressesThePatientInItsInjury) {
  S::SurgeryNumber = 2;
  patients<CharactrerAnim>();
  frames(1);
  EXPECT_TRUE(logged("3 ____ 2"));
  // The injury folder follows SurgeryNumber (2), the patient folder the selected patient (3).
  EXPECT_EQ(image("Character3").sprite.path, "Common/Injury2/Char_3/char_normal");
  EXPECT_EQ(image("Eyes3").sprite.path, "Common/Injury2/Char_3/char_eyeclose");
  // Its blinks keep being started and end at once while the eyes are held closed.
  S::EyeBlinkStop = true;
  EXPECT_TRUE(closings(3, 5).empty());
}

// A patient without a figure is a fault of the scene: the start-up ends where it needs it.
TEST_F(BlinkTest, WithoutAFigureForThePatientNoBlinkIsEverStarted) {
  S::CharacterSelect = 4;
  auto& screen = patients<CharactrerAnim>();
  frames(1);
  EXPECT_EQ(world.log().warningCount(), 1u);
  EXPECT_FALSE(screen.isInvoking("eyeCloseAnimation"));
  // The repeat interval passes more than once here, so a blink started in spite of the fault would
  // add warnings.
  seconds(5);
  EXPECT_EQ(world.log().warningCount(), 1u);
  EXPECT_EQ(image("Character3").sprite.path, "");
}

TEST_F(BlinkTest, WithoutAFigureTheInGamePatientNeverBlinksEither) {
  S::CharacterSelect = 4;
  auto& game = patients<CharacterAnimInGameplay>();
  frames(1);
  EXPECT_FALSE(game.isInvoking("eyeCloseAnimation"));
  seconds(5);
  EXPECT_EQ(world.log().warningCount(), 1u);
}

// No scene plays without a patient: one that does not exist is patient 1, said once.
class NoSuchPatient : public BlinkTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoSuchPatient, IsShownAsPatientOneWithOneWarning) {
  S::CharacterSelect = GetParam();
  patients<CharacterAnimInGameplay>();
  const auto t = closings(1, 4);
  EXPECT_EQ(S::CharacterSelect, 1);
  EXPECT_TRUE(world.findAny("Character1")->activeSelf());
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(world.log().warningCount(), 1u);
  // The warning names the rejected number, although CharacterSelect already holds 1 by now.
  EXPECT_TRUE(logged("warning: no patient " + std::to_string(GetParam()) + "; patient 1 is shown"));
}

INSTANTIATE_TEST_SUITE_P(OutsideOneToFour, NoSuchPatient, ::testing::Values(0, 5, -1));

TEST_F(GameTest, BlendShapesFlipEveryHalfSecond) {
  engine::Object& face = object("Face");
  auto& mesh = *face.add<engine::SkinnedMeshRenderer>();
  face.add<BlendShapeExample>();
  std::vector<float> weights;
  for (int i = 0; i < 4; ++i) {
    // Samples fall at 1.05, 1.55, 2.05 and 2.55 s, half a second apart, so each one sees the
    // opposite weight from the last.
    seconds(i == 0 ? 1.05 : 0.5);
    for (int index : {0, 1, 41, 42}) EXPECT_EQ(mesh.blendShapeWeight(index), i % 2 ? 0 : 100);
    weights.push_back(mesh.blendShapeWeight(41));
  }
  EXPECT_EQ(weights, (std::vector<float>{100, 0, 100, 0}));
  // Index 2 lies between the animated shapes and must stay untouched.
  EXPECT_EQ(mesh.blendShapeWeight(2), 0);
}

TEST_F(GameTest, TheSkeletonStaysPinnedAlsoWhilePaused) {
  engine::Object& bones = object("Skeleton");
  bones.setPosition({3, 4, 0});
  bones.add<SkeletonPositionFix>();
  frames(1);
  EXPECT_TRUE(logged("Pos(3.00, 4.00, 0.00)"));
  world.setTimeScale(0);
  // Moved away with time stopped, the skeleton must be back after a single frame.
  bones.setPosition({9, 9, 0});
  frames(1);
  EXPECT_EQ(bones.position(), (engine::Vec3{0.2f, -0.25f, 0}));
}

}  // namespace
