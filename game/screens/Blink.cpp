/*
 * Picks the chosen patient's figure out of an array and makes eyes blink by showing a closed-eyes
 * image for a moment. startBlinking activates the figure and schedules the owner's own
 * eyeCloseAnimation, which is expected to run blinkOnce, as CharactrerAnim does. Each blink looks
 * its image up afresh, so blinks share no state beyond EyeBlinkStop.
 */
#include "game/screens/Blink.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Renderer.h"
#include "game/state/StaticVariables.h"

engine::Object* chosenFigure(engine::Component& owner,
                             const std::vector<engine::ObjectHandle>& character) {
  const int patient = StaticVariables::chosenPatient(owner.world().log());
  // Patients count from 1. Patient 0 would wrap to the largest size_t, so the one upper bound
  // check refuses it too.
  const auto index = static_cast<size_t>(patient - 1);
  engine::Object* figure = index < character.size() ? character[index].get() : nullptr;
  if (!figure) owner.world().log().warn("no figure for patient " + std::to_string(patient));
  return figure;
}

engine::Object* startBlinking(engine::Component& owner,
                              const std::vector<engine::ObjectHandle>& character) {
  engine::Object* figure = chosenFigure(owner, character);
  if (!figure) return nullptr;
  figure->setActive(true);
  // Its closed eyes show only at the first blink: drawn now, not in that frame.
  if (auto* renderer = owner.world().system<engine::Renderer>()) renderer->prepare(*figure);
  owner.invokeRepeating("eyeCloseAnimation", 1, 2);
  return figure;
}

engine::Sequence blinkOnce(engine::Component& owner, std::vector<engine::ObjectHandle>& character,
                           bool obeyStop) {
  // Read only before the first wait: a blink already under way still runs to its end.
  if (obeyStop && StaticVariables::EyeBlinkStop) co_return;
  co_await engine::waitSeconds(0.5);
  engine::Object* figure = chosenFigure(owner, character);
  engine::Object* eyes = figure ? figure->child(0) : nullptr;
  auto* closed = eyes ? eyes->get<engine::Image>() : nullptr;
  if (!closed) co_return;
  // The image may be destroyed during the wait, so a handle is kept and asked again instead of the
  // pointer.
  engine::Handle<engine::Component> keep = closed->handle();
  closed->setEnabled(true);
  co_await engine::waitSeconds(0.3);
  if (auto* image = keep.get()) image->setEnabled(false);
}

engine::Sequence blinkNamed(engine::Component& owner, std::string eyes) {
  co_await engine::waitSeconds(0.5);
  engine::Object* o = owner.find(eyes);
  auto* closed = o ? o->get<engine::Image>() : nullptr;
  if (!closed) co_return;
  engine::Handle<engine::Component> keep = closed->handle();
  closed->setEnabled(true);
  co_await engine::waitSeconds(0.3);
  if (auto* image = keep.get()) image->setEnabled(false);
}
