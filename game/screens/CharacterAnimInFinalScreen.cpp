/*
 * Runs one blink per call on the chosen patient's figure in either of two sets of figures. Each
 * set has its own named coroutine, and both take their steps from the shared blinkOnce.
 */
#include "game/screens/CharacterAnimInFinalScreen.h"

#include "engine/core/TypeBuilder.h"

#include "game/screens/Blink.h"

// The eye treatment holds the in-game eyes closed; the healed patient blinks all the same.

void CharacterAnimInFinalScreen::eyeCloseAnimation1() {
  startCoroutine(EyesAnim1(), "EyesAnim1");
}

void CharacterAnimInFinalScreen::eyeCloseAnimation2() {
  startCoroutine(EyesAnim2(), "EyesAnim2");
}

engine::Sequence CharacterAnimInFinalScreen::EyesAnim1() {
  // The false turns off obeyStop: with the default true, an EyeBlinkStop left set by the treatment
  // would keep the healed patient from blinking.
  return blinkOnce(*this, Surgery1Character, false);
}

engine::Sequence CharacterAnimInFinalScreen::EyesAnim2() {
  return blinkOnce(*this, Surgery2Character, false);
}

void CharacterAnimInFinalScreen::bind(engine::TypeBuilder<CharacterAnimInFinalScreen>& type) {
  type.doc(
          "The final screen's blinks. `Surgery1Character`, `Surgery2Character`: figures per "
          "patient, the first child the closed eyes.")
      .field("Surgery1Character", &CharacterAnimInFinalScreen::Surgery1Character)
      .field("Surgery2Character", &CharacterAnimInFinalScreen::Surgery2Character)
      .method("eyeCloseAnimation1", &CharacterAnimInFinalScreen::eyeCloseAnimation1)
      .method("eyeCloseAnimation2", &CharacterAnimInFinalScreen::eyeCloseAnimation2)
      .sequence("EyesAnim1", &CharacterAnimInFinalScreen::EyesAnim1)
      .sequence("EyesAnim2", &CharacterAnimInFinalScreen::EyesAnim2);
}
