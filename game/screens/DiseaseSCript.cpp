/*
 * Plays the patient's introduction as a chain of timed steps: the figure slides in, the speech
 * bubble grows, the complaint is typed and the next button rises. The coroutine begun at start-up
 * raises a flag at its end; from then on update types the text frame by frame, and the typing's
 * callback starts the button's own coroutine. The two exits, onward and home, play a click,
 * prepare their scene and load it half a second later.
 */
#include "game/screens/DiseaseSCript.h"

#include "engine/core/TypeBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Typing.h"
#include "game/state/StaticVariables.h"

using S = StaticVariables;

namespace {

// Patients beyond the names kept (patient 4) are greeted with the empty name, as the others.
std::string patientName(engine::World& world) {
  // Patient 1 maps to index 0; a patient of 0 would wrap to a huge index and so gets the empty
  // name too.
  const auto i = static_cast<size_t>(S::chosenPatient(world.log()) - 1);
  return i < S::namesArray.size() ? S::namesArray[i] : std::string();
}

}  // namespace

// Built here so that the text is ready before update starts typing it.
void DiseaseSCript::awake() {
  fullText2 = "Hi! My name is " + patientName(world()) +
              ", I want to remove tattoo from my hand beacause it's fading out and i am out of "
              "time for frequent touch ups..";
}

void DiseaseSCript::start() {
  MSState = screens::soundPlayer(*this);
  startCoroutine(CharacterAnimations(), "CharacterAnimations");
}

// The waits before typing begins add up to 1 + 0.2 + 0.01 + 0.7 + 0.5 = 2.41 s. The handles are
// asked again after each wait, since an object may be gone by then.
engine::Sequence DiseaseSCript::CharacterAnimations() {
  co_await engine::waitSeconds(1);
  if (engine::Object* c = character.get())
    engine::TweenPosition::begin(*c, 0.2f, {-824, -349, 0}, {-75, -349, 0});
  co_await engine::waitSeconds(0.2);
  // The finished slide is taken off before a second position tween begins on the same figure.
  if (engine::Object* c = character.get()) engine::TweenPosition::remove(*c);
  co_await engine::waitSeconds(0.01);
  // A small step back after the slide.
  if (engine::Object* c = character.get())
    engine::TweenPosition::begin(*c, 0.065f, {-75, -349, 0}, {-123, -349, 0});
  co_await engine::waitSeconds(0.7);
  if (engine::Object* p = popup.get())
    engine::TweenScale::begin(*p, 0.4f, {0, 0, 0}, {0.73f, 0.73f, 0}).ease =
        engine::EaseType::easeInBounce;
  co_await engine::waitSeconds(0.5);
  textAnimBool = true;
}

void DiseaseSCript::update() {
  if (!textAnimBool) return;
  // With the starting wordsPerSecond of 2, the count passed on grows by 5 * 2 = 10 per second:
  // after 0.3 s it is 3.
  timeElapsed += static_cast<float>(world().time().deltaTime) * 5;
  const std::string shown = GetWords(fullText2, timeElapsed * wordsPerSecond);
  if (auto* text = screens::part<engine::Text>(*this, "diseaseText")) text->setText(shown);
}

std::string DiseaseSCript::GetWords(const std::string& text, float wordCount) {
  return screens::typedPart(text, wordCount, nextBool, [this] {
    startCoroutine(NextButtonAnimation(next), "NextButtonAnimation");
  });
}

void DiseaseSCript::ShowWholeText() {
  screens::showWholeText(fullText2, wordsPerSecond, textAnimBool, nextBool, timeElapsed);
}

// The handle is taken by value, so the coroutine keeps its own copy across the waits.
engine::Sequence DiseaseSCript::NextButtonAnimation(engine::ObjectHandle obj) {
  co_await engine::waitSeconds(0.5);
  if (engine::Object* o = obj.get())
    engine::TweenPosition::begin(*o, 0.3f, {205, -777, 0}, {205, -460, 0});
  co_await engine::waitSeconds(0.3);
  if (engine::Object* o = obj.get()) engine::TweenPosition::remove(*o);
  co_await engine::waitSeconds(0.01);
  // The button settles 30 units lower.
  if (engine::Object* o = obj.get())
    engine::TweenPosition::begin(*o, 0.08f, {205, -460, 0}, {205, -490, 0});
}

void DiseaseSCript::NextClicked(engine::ObjectHandle) {
  screens::click(MSState, SoundEffect::kHeartBeat);
  startCoroutine(nextClickedDelay(), "nextClickedDelay");
}

engine::Sequence DiseaseSCript::nextClickedDelay() {
  // Asked for before the wait, so that the preparing can use that half second.
  world().prepareScene("GamePlay1");
  co_await engine::waitSeconds(0.5);
  world().loadScene("GamePlay1");
}

void DiseaseSCript::homeClicked(engine::ObjectHandle) {
  screens::click(MSState);
  // Resets at once, before the wait and the load, so the selection screen begins from the reset
  // state.
  S::resetAllVariables();
  startCoroutine(homeClickedStart(), "homeClickedStart");
}

engine::Sequence DiseaseSCript::homeClickedStart() {
  world().prepareScene("SelectionScreen");
  co_await engine::waitSeconds(0.5);
  world().loadScene("SelectionScreen");
}

void DiseaseSCript::bind(engine::TypeBuilder<DiseaseSCript>& type) {
  type.doc(
          "The patient introduction. `character`: the figure that slides in; `next`: the next "
          "button (starts out of view); `popup`: the speech bubble.")
      .field("character", &DiseaseSCript::character)
      .field("next", &DiseaseSCript::next)
      .field("popup", &DiseaseSCript::popup)
      .method("NextClicked", &DiseaseSCript::NextClicked)
      .method("homeClicked", &DiseaseSCript::homeClicked)
      .method("ShowWholeText", &DiseaseSCript::ShowWholeText)
      .sequence("CharacterAnimations", &DiseaseSCript::CharacterAnimations)
      .sequence("NextButtonAnimation", &DiseaseSCript::NextButtonAnimation)
      .sequence("nextClickedDelay", &DiseaseSCript::nextClickedDelay)
      .sequence("homeClickedStart", &DiseaseSCript::homeClickedStart);
}
