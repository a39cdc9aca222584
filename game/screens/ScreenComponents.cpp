#include "game/screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/BlendShapeExample.h"
#include "game/screens/CharacterAnimInGameplay.h"
#include "game/screens/CharactrerAnim.h"
#include "game/screens/SkeletonPositionFix.h"

void registerScreenComponents(engine::ComponentRegistry& registry) {
  registry.bind<CharactrerAnim>();
  registry.bind<CharacterAnimInGameplay>();
  registry.bind<BlendShapeExample>();
  registry.bind<SkeletonPositionFix>();
}
