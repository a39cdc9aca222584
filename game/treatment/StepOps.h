#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Arg.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tweener.h"
#include "game/state/SoundEffect.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

class SoundEffectPlay;

// A scene object named by the step that uses it, or given directly.
struct ObjectRef {
  ObjectRef(const char* n) : name(n), byName(true) {}
  ObjectRef(std::string_view n) : name(n), byName(true) {}
  // Only for the duration of the call it is passed to.
  ObjectRef(const std::string& n) : name(n), byName(true) {}
  ObjectRef(engine::Object* o) : object(o) {}
  ObjectRef(engine::Object& o) : object(&o) {}
  // Looked up when the word runs, so that a sequence may keep it across its waits.
  ObjectRef(const engine::ObjectHandle& h) : object(h.get()) {}

  std::string_view name;
  engine::Object* object = nullptr;
  bool byName = false;
};

// The words every treatment step is written in: lock, unlock, centre, place, dock, show, hide,
// hint tween, start and stop tween, send, swing, stars at, sound, loop, fade, reveal, restore
// the tray look, colliders and sequences. A step names scene objects that the scene must
// have; the first one that is missing (or lacks the component the word needs) ends the
// step there: every later word does nothing, and `ok()` turns false so that the code between
// the words can stop too. Only the lookup warns, once.
class StepOps {
 public:
  StepOps(engine::Component& owner, engine::Handle<SoundEffectPlay> sounds);

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  engine::Component& owner() const { return *owner_; }

  // A wait of a step sequence: `co_await s.after(0.5);`. The step goes on afresh after it
  // (objects named or held by handle are looked up again as each word runs).
  struct After : engine::WaitFor {
    StepOps* ops;
    void await_resume() const noexcept { ops->ok_ = true; }
  };
  After after(double seconds) { return {{engine::Wake::Clock::Scaled, seconds}, this}; }

  // The object, or nullptr (and the step ends) when it is missing.
  engine::Object* get(ObjectRef ref);
  engine::Object* child(ObjectRef parent, size_t index);
  // A component of the object, or nullptr (and the step ends).
  template <class T>
  T* part(ObjectRef ref);

  void lock(ObjectRef tray);
  void unlock(ObjectRef tray);
  void centre(ObjectRef x);
  void place(ObjectRef x, engine::Vec2 position);
  // Anchored position = the target's local position + offset.
  void placeAtTarget(ObjectRef x, ObjectRef target, engine::Vec2 offset);
  void dock(ObjectRef tray, engine::Vec2 rest);
  void setAnchors(ObjectRef x, engine::Vec2 anchor);

  void show(ObjectRef x);
  void hide(ObjectRef x);
  void setImage(ObjectRef x, bool shown);
  void setText(ObjectRef x, bool shown);
  void setSprite(ObjectRef x, std::string_view resource);
  void setSpriteRenderer(ObjectRef x, bool shown);
  // Hide the image of child k, then show the tray's own image.
  void restoreTrayLook(ObjectRef tray, size_t k);
  void activate(ObjectRef x, bool active);
  void toFront(ObjectRef x);
  void setSiblingIndex(ObjectRef x, int index);
  void setTag(ObjectRef x, std::string_view tag);
  // Local rotation of `degrees` about z alone.
  void rotateTo(ObjectRef x, float degrees);
  void setLocalPosition(ObjectRef x, engine::Vec3 position);

  void hintTween(ObjectRef hint, engine::Vec2 from, engine::Vec2 to);
  void startTween(ObjectRef x);
  void stopTween(ObjectRef x);
  void startScaleTween(ObjectRef x, bool enabled = true);
  void startRotationTween(ObjectRef x, bool enabled = true);
  // A 0.5 s tween from the current local position to (x, y).
  void send(ObjectRef x, engine::Vec2 to, float duration = 0.5f);
  // A tween played once from `from` to (x, y) over `duration` seconds.
  void slide(ObjectRef x, engine::Vec3 from, engine::Vec2 to, float duration);
  // Back and forth between a and b, 0.5 s each way, until stopped.
  void swing(ObjectRef x, engine::Vec2 a, engine::Vec2 b);
  void removePositionTween(ObjectRef x);
  void playPositionTweenReverse(ObjectRef x);

  void starsAt(ObjectRef x);
  void playParticles(ObjectRef x);
  void stopParticles(ObjectRef x);
  void sound(SoundEffect effect, float delay);
  // Plays the audio source unless it is already playing.
  void loop(ObjectRef source);
  void playSound(ObjectRef source);
  void stopSound(ObjectRef source);

  // Cross-fade of the image alpha, in real time; 0 s sets it at once.
  void fade(ObjectRef x, float alpha, float seconds);
  // Shows a hidden image fully transparent.
  void reveal(ObjectRef x);
  void setFill(ObjectRef x, float amount);

  void removeCollider(ObjectRef x);
  void enableCollider(ObjectRef x, bool enabled = true);
  void destroy(ObjectRef x, float delay = 0);

  // Starts a sequence registered for the owner's type, with one object argument.
  void start(std::string_view sequence, ObjectRef argument);
  void start(std::string_view sequence);
  // Calls the operation on every component of the object that has it.
  void message(ObjectRef x, std::string_view method);

  // The injection put on its spot: centred, placed at the target + (-82, 40), and its push
  // armed (`InjectionFillingReady`).
  void seatInjection(ObjectRef tray, ObjectRef target);
  // The gel tube's dab on the wound: the target takes no more touches and shows, fading in
  // over 1 s; the tray is locked and the tube hidden.
  void dabGel(ObjectRef tray, ObjectRef tube, ObjectRef target);

  // The timer watch shown while a medicine works.
  void startTimerWatch();
  void endTimerWatch(bool removeHandTween = true);

  // Ends the step by hand (a precondition of the document's step is not met).
  void fail() { ok_ = false; }

 private:
  void missingComponent(engine::Object& o);

  engine::Component* owner_;
  engine::Handle<SoundEffectPlay> sounds_;
  bool ok_ = true;
};

template <class T>
T* StepOps::part(ObjectRef ref) {
  engine::Object* o = get(ref);
  T* t = nullptr;
  if constexpr (std::is_base_of_v<engine::Tweener, T>) {
    // A tween taken off this frame is no longer the object's tween.
    t = o ? T::of(*o) : nullptr;
  } else {
    t = o ? o->template get<T>() : nullptr;
  }
  if (o && !t) missingComponent(*o);
  if (!t) ok_ = false;
  return t;
}

// Restarts a tween of the UI toolkit from its beginning with the values set on it.
void restartTween(engine::Tweener& tween);
