/*
 * Carries out the small operations that treatment steps are built from: moving trays, showing
 * images, running tweens, playing sounds and starting sequences. Objects are resolved through get
 * and child, which clear ok_ on a miss; get then answers null, so the rest of a step falls through
 * without checks of its own. The order of calls therefore matters, since what comes before a
 * failure stays done and what comes after it is skipped. Longer operations such as seatInjection
 * and startTimerWatch are put together from the short ones and follow the same rule.
 */
#include "game/treatment/StepOps.h"

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/state/SoundEffectPlay.h"
#include "game/state/StaticVariables.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// Rewinds with the tween off and enables it last, so it runs forward from its beginning even if it
// had ended or was under way.
void restartTween(engine::Tweener& tween) {
  tween.setEnabled(false);
  tween.resetToBeginning();
  tween.playForward();
  tween.setEnabled(true);
}

StepOps::StepOps(engine::Component& owner, engine::Handle<SoundEffectPlay> sounds)
    : owner_(&owner), sounds_(std::move(sounds)) {}

void StepOps::missingComponent(Object& o) {
  // A step that needs a component the scene did not give this object: one warning, then the
  // step ends as for a missing object.
  owner_->world().log().warn("\"" + o.name() + "\" lacks a component that a step needs");
}

// Once ok_ is false this gives null even for an object that exists. A null pointer passed in
// counts as a miss too, so the result of get or child can go straight into another operation.
Object* StepOps::get(ObjectRef ref) {
  if (!ok_) return nullptr;
  Object* o = ref.byName ? owner_->find(ref.name) : ref.object;
  if (!o) ok_ = false;
  return o;
}

Object* StepOps::child(ObjectRef parent, size_t index) {
  Object* p = get(parent);
  Object* c = p ? p->child(index) : nullptr;
  if (!c) {
    // Warns only when the parent was found; otherwise the failure lies in an earlier lookup.
    if (p)
      owner_->world().log().warn("\"" + p->name() + "\" has no child " + std::to_string(index));
    ok_ = false;
  }
  return c;
}

void StepOps::lock(ObjectRef tray) {
  setTag(tray, "NotMove");
}

void StepOps::unlock(ObjectRef tray) {
  setTag(tray, "Untagged");
}

void StepOps::setTag(ObjectRef x, std::string_view tag) {
  if (Object* o = get(x)) o->setTag(std::string(tag));
}

void StepOps::rotateTo(ObjectRef x, float degrees) {
  if (Object* o = get(x)) o->setLocalEulerAngles(Vec3(0, 0, degrees));
}

void StepOps::setLocalPosition(ObjectRef x, Vec3 position) {
  if (Object* o = get(x)) o->setLocalPosition(position);
}

void StepOps::centre(ObjectRef x) {
  if (auto* r = part<engine::RectTransform>(x)) r->centre();
}

void StepOps::setAnchors(ObjectRef x, Vec2 anchor) {
  if (auto* r = part<engine::RectTransform>(x)) r->setAnchors(anchor, anchor);
}

void StepOps::place(ObjectRef x, Vec2 position) {
  if (auto* r = part<engine::RectTransform>(x)) r->setAnchoredPosition(position);
}

void StepOps::placeAtTarget(ObjectRef x, ObjectRef target, Vec2 offset) {
  Object* t = get(target);
  if (!t) return;
  // The target's local position is used as an anchored position, so x needs anchors that fit that
  // space; seatInjection centres the tray before it calls this.
  place(x, t->localPosition().xy() + offset);
}

void StepOps::dock(ObjectRef tray, Vec2 rest) {
  if (auto* r = part<engine::RectTransform>(tray)) {
    // A docked tray is at rest: a tween that would arrive later in this frame (tweens run
    // after the sequences) must not carry it off its slot again.
    if (auto* tween = engine::TweenPosition::of(r->object())) tween->setEnabled(false);
    r->dock();
    // Set after dock, so the tray ends at its rest whatever position docking gave it.
    r->setAnchoredPosition(rest);
  }
}

void StepOps::show(ObjectRef x) {
  setImage(x, true);
}

void StepOps::hide(ObjectRef x) {
  setImage(x, false);
}

void StepOps::setImage(ObjectRef x, bool shown) {
  if (auto* i = part<engine::Image>(x)) i->setEnabled(shown);
}

void StepOps::setText(ObjectRef x, bool shown) {
  if (auto* t = part<engine::Text>(x)) t->setEnabled(shown);
}

void StepOps::setSprite(ObjectRef x, std::string_view resource) {
  if (auto* i = part<engine::Image>(x)) i->setSprite({std::string(resource)});
}

void StepOps::setSpriteRenderer(ObjectRef x, bool shown) {
  if (auto* s = part<engine::SpriteRenderer>(x)) s->setEnabled(shown);
}

void StepOps::restoreTrayLook(ObjectRef tray, size_t k) {
  Object* t = get(tray);
  if (!t) return;
  // If child k is missing, ok_ is cleared here and the tray's own image is not shown either.
  hide(child(t, k));
  show(t);
}

void StepOps::activate(ObjectRef x, bool active) {
  if (Object* o = get(x)) o->setActive(active);
}

void StepOps::toFront(ObjectRef x) {
  if (Object* o = get(x)) o->setAsLastSibling();
}

void StepOps::setSiblingIndex(ObjectRef x, int index) {
  if (Object* o = get(x)) o->setSiblingIndex(index);
}

// Changes only the two ends; the tween is neither started nor rewound here.
void StepOps::hintTween(ObjectRef hint, Vec2 from, Vec2 to) {
  if (auto* t = part<engine::TweenPosition>(hint)) {
    t->from = Vec3(from);
    t->to = Vec3(to);
  }
}

void StepOps::startTween(ObjectRef x) {
  if (auto* t = part<engine::TweenPosition>(x)) t->setEnabled(true);
}

void StepOps::stopTween(ObjectRef x) {
  if (auto* t = part<engine::TweenPosition>(x)) t->setEnabled(false);
}

void StepOps::startScaleTween(ObjectRef x, bool enabled) {
  if (auto* t = part<engine::TweenScale>(x)) t->setEnabled(enabled);
}

void StepOps::startRotationTween(ObjectRef x, bool enabled) {
  if (auto* t = part<engine::TweenRotation>(x)) t->setEnabled(enabled);
}

void StepOps::send(ObjectRef x, Vec2 to, float duration) {
  // Starts from where the object is now, so a tray sent off in the middle of a move does not jump.
  if (Object* o = get(x)) slide(o, o->localPosition(), to, duration);
}

void StepOps::slide(ObjectRef x, Vec3 from, Vec2 to, float duration) {
  Object* o = get(x);
  if (!o) return;
  auto& t = engine::TweenPosition::begin(*o, duration, from, Vec3(to));
  // Style and delay are set on each call, so a slide that follows a swing on the same object runs
  // once and does not go back and forth.
  t.style = engine::Tweener::Style::Once;
  t.delay = 0;
  restartTween(t);
}

// Moves back and forth between the two points, half a second each way, until something such as
// stopTween or dock switches it off.
void StepOps::swing(ObjectRef x, Vec2 a, Vec2 b) {
  Object* o = get(x);
  if (!o) return;
  auto& t = engine::TweenPosition::begin(*o, 0.5f, Vec3(a), Vec3(b));
  t.setEnabled(false);
  t.style = engine::Tweener::Style::PingPong;
  t.delay = 0;
  restartTween(t);
}

void StepOps::removePositionTween(ObjectRef x) {
  if (Object* o = get(x)) engine::TweenPosition::remove(*o);
}

void StepOps::playPositionTweenReverse(ObjectRef x) {
  if (auto* t = part<engine::TweenPosition>(x)) t->playReverse();
}

void StepOps::starsAt(ObjectRef x) {
  Object* o = get(x);
  if (!o) return;
  // One particle object serves each burst, so a new call moves it away from where the last one
  // played.
  Object* stars = get("StarParticles");
  auto* rect = part<engine::RectTransform>(stars);
  auto* particles = part<engine::ParticleSystem>(stars);
  if (!rect || !particles) return;
  rect->setAnchoredPosition(o->localPosition().xy());
  particles->play();
}

void StepOps::playParticles(ObjectRef x) {
  if (auto* p = part<engine::ParticleSystem>(x)) p->play();
}

void StepOps::stopParticles(ObjectRef x) {
  if (auto* p = part<engine::ParticleSystem>(x)) p->stop();
}

// A missing player ends the step like a missing object, so operations placed after the sound are
// skipped as well.
void StepOps::sound(SoundEffect effect, float delay) {
  if (!ok_) return;
  SoundEffectPlay* player = sounds_.get();
  if (!player) {
    owner_->world().log().warn("no sound player on \"SoundEffects\"");
    ok_ = false;
    return;
  }
  player->play(effect, delay);
}

// Leaves a source that is already playing alone, so repeated calls during a drag do not restart
// the sound; playSound calls play regardless.
void StepOps::loop(ObjectRef source) {
  if (auto* a = part<engine::AudioSource>(source))
    if (!a->isPlaying()) a->play();
}

void StepOps::playSound(ObjectRef source) {
  if (auto* a = part<engine::AudioSource>(source)) a->play();
}

void StepOps::stopSound(ObjectRef source) {
  if (auto* a = part<engine::AudioSource>(source)) a->stop();
}

void StepOps::fade(ObjectRef x, float alpha, float seconds) {
  if (auto* i = part<engine::Image>(x)) i->crossFadeAlpha(alpha, seconds);
}

void StepOps::reveal(ObjectRef x) {
  if (auto* i = part<engine::Image>(x)) {
    // An image already shown is left as it is, so a fade under way is not set back to transparent.
    if (i->enabled()) return;
    // Made transparent before it is enabled, so it does not flash at full strength; a later fade
    // has to bring it in.
    i->crossFadeAlpha(0, 0);
    i->setEnabled(true);
  }
}

void StepOps::setFill(ObjectRef x, float amount) {
  if (auto* i = part<engine::Image>(x)) i->fillAmount = amount;
}

void StepOps::removeCollider(ObjectRef x) {
  if (auto* c = part<engine::BoxCollider2D>(x)) {
    // Off at once, so that no overlap of this frame's later steps sees it; gone at the end.
    c->setEnabled(false);
    owner_->world().destroy(*c);
  }
}

void StepOps::enableCollider(ObjectRef x, bool enabled) {
  if (auto* c = part<engine::BoxCollider2D>(x)) c->setEnabled(enabled);
}

void StepOps::destroy(ObjectRef x, float delay) {
  if (Object* o = get(x)) owner_->world().destroy(*o, delay);
}

void StepOps::start(std::string_view sequence, ObjectRef argument) {
  // The sequence gets a handle, not a pointer, because it can run on after the object is gone.
  if (Object* o = get(argument)) owner_->startCoroutine(sequence, engine::Arg{o->handle()});
}

void StepOps::start(std::string_view sequence) {
  // There is no object to look up here, so ok_ has to be checked directly.
  if (ok_) owner_->startCoroutine(sequence);
}

void StepOps::message(ObjectRef x, std::string_view method) {
  if (Object* o = get(x)) owner_->world().sendMessage(*o, method);
}

void StepOps::seatInjection(ObjectRef tray, ObjectRef target) {
  centre(tray);
  // A target at (100, 20) puts the tray at (18, 60).
  placeAtTarget(tray, target, {-82, 40});
  // Set last and only if the tray was really placed, because plungerWaiting and plungerPushed take
  // this flag to mean a seated injection.
  if (ok_) StaticVariables::InjectionFillingReady = true;
}

void StepOps::dabGel(ObjectRef tray, ObjectRef tube, ObjectRef target) {
  // Comes first: a target without a collider ends the step before the tray is locked or any image
  // changes.
  removeCollider(target);
  lock(tray);
  show(target);
  fade(target, 1, 1);
  hide(tube);
}

void StepOps::startTimerWatch() {
  Object* watch = get("Watch");
  Object* hand = child(watch, 0);
  // Checked before anything is shown, so a watch without a hand does not appear half set up.
  if (!hand) return;
  show(watch);
  show(hand);
  // One full clockwise turn in 1.5 seconds, and the Once style keeps it from repeating.
  auto& spin = engine::TweenRotation::begin(*hand, 1.5f, Vec3(0, 0, 0), Vec3(0, 0, -360));
  spin.style = engine::Tweener::Style::Once;
  restartTween(spin);
  playSound("TimerSound");
}

void StepOps::endTimerWatch(bool removeHandTween) {
  // Stopped before the watch is looked up, so the ticking ends even if the hand is missing.
  stopSound("TimerSound");
  Object* watch = get("Watch");
  Object* hand = child(watch, 0);
  if (!hand) return;
  hide(watch);
  hide(hand);
  // Without removal the tween stays on the hidden hand; startTimerWatch sets it up and restarts it
  // from zero in either case.
  if (removeHandTween) engine::TweenRotation::remove(*hand);
}
