/*
 * Sets the chosen patient's figure blinking and dresses it and its closed eyes in pictures picked
 * by patient and surgery number. The shared blink code makes the repeating call, which comes back
 * to eyeCloseAnimation, and each such call runs one blink as a coroutine.
 */
#include "game/screens/CharactrerAnim.h"

#include "engine/core/TypeBuilder.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Renderer.h"
#include "game/screens/Blink.h"
#include "game/state/StaticVariables.h"

void CharactrerAnim::start() {
  const std::string c = std::to_string(StaticVariables::chosenPatient(world().log()));
  const std::string s = std::to_string(StaticVariables::SurgeryNumber);
  log(c + " ____ " + s);
  engine::Object* figure = startBlinking(*this, character);
  if (!figure) return;
  // Patient 2 with surgery 1 gets Common/Injury1/Char_2/char_normal for the figure and
  // char_eyeclose from the same folder for its eyes.
  const std::string pictures = "Common/Injury" + s + "/Char_" + c + "/";
  if (auto* image = figure->get<engine::Image>()) image->setSprite({pictures + "char_normal"});
  engine::Object* eyes = figure->child(0);
  if (auto* image = eyes ? eyes->get<engine::Image>() : nullptr)
    image->setSprite({pictures + "char_eyeclose"});
  // The closed eyes show only at the first blink: drawn now, not in that frame.
  if (auto* renderer = world().system<engine::Renderer>()) renderer->prepare(*figure);
}

// startBlinking schedules this by name, so the name bound below must match its string.
void CharactrerAnim::eyeCloseAnimation() {
  startCoroutine(EyesAnim(), "EyesAnim");
}

engine::Sequence CharactrerAnim::EyesAnim() {
  return blinkOnce(*this, character);
}

void CharactrerAnim::bind(engine::TypeBuilder<CharactrerAnim>& type) {
  type.doc(
          "The patients' blinking on the screens around play. `character`: one figure per patient, "
          "its first child the closed eyes.")
      .field("character", &CharactrerAnim::character)
      .method("eyeCloseAnimation", &CharactrerAnim::eyeCloseAnimation)
      .sequence("EyesAnim", &CharactrerAnim::EyesAnim);
}
