#include "engine/tween/TweenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"

namespace engine {

namespace {

template <class T>
void addTween(ComponentRegistry& registry, const char* name) {
  registry.add<T>(name)
      .field("from", &T::from)
      .field("to", &T::to)
      // The shared fields are Tweener's: name their types so they bind to T.
      .template field<float>("duration", &T::duration)
      .template field<float>("delay", &T::delay)
      .template field<EaseType>("ease", &T::ease)
      .template field<Tweener::Style>("style", &T::style)
      .template field<bool>("ignoreTimeScale", &T::ignoreTimeScale)
      .template field<EventList>("onFinished", &T::onFinished)
      .method("PlayForward", &T::playForward)
      .method("PlayReverse", &T::playReverse)
      .method("ResetToBeginning", &T::resetToBeginning);
}

}  // namespace

void registerTweenComponents(ComponentRegistry& registry) {
  addTween<TweenPosition>(registry, "TweenPosition");
  addTween<TweenScale>(registry, "TweenScale");
  addTween<TweenRotation>(registry, "TweenRotation");
  addTween<TweenAlpha>(registry, "TweenAlpha");
}

}  // namespace engine
