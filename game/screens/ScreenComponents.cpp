#include "game/screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/BlendShapeExample.h"
#include "game/screens/CharacterAnimInGameplay.h"
#include "game/screens/CharactrerAnim.h"
#include "game/screens/SkeletonPositionFix.h"

void registerScreenComponents(engine::ComponentRegistry& registry) {
  registry.add<CharactrerAnim>("CharactrerAnim")
      .field("character", &CharactrerAnim::character)
      .method("eyeCloseAnimation", &CharactrerAnim::eyeCloseAnimation)
      .sequence("EyesAnim", &CharactrerAnim::EyesAnim);
  registry.add<CharacterAnimInGameplay>("CharacterAnimInGameplay")
      .field("character", &CharacterAnimInGameplay::character)
      .method("eyeCloseAnimation", &CharacterAnimInGameplay::eyeCloseAnimation)
      .method("StopEyeBlink", &CharacterAnimInGameplay::StopEyeBlink)
      .sequence("EyesAnim", &CharacterAnimInGameplay::EyesAnim);
  registry.add<BlendShapeExample>("BlendShapeExample").method("anim", &BlendShapeExample::anim);
  registry.add<SkeletonPositionFix>("SkeletonPositionFix");
}
