/*
 * Binds five tween component types to the registry passed in, the four value tweens and then the
 * player, in one call that keeps no state.
 */
#include "engine/tween/TweenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"

namespace engine {

void registerTweenComponents(ComponentRegistry& registry) {
  registry.bind<TweenPosition>();
  registry.bind<TweenScale>();
  registry.bind<TweenRotation>();
  registry.bind<TweenAlpha>();
  registry.bind<TweenPlayer>();
}

}  // namespace engine
