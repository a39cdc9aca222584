/*
 * Hands the screens' component classes to the engine's registry, one template call per class.
 */
#include "game/screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/screens/BlendShapeExample.h"
#include "game/screens/CharacterAnimInFinalScreen.h"
#include "game/screens/CharacterAnimInGameplay.h"
#include "game/screens/CharactrerAnim.h"
#include "game/screens/ConsentScript.h"
#include "game/screens/DiseaseSCript.h"
#include "game/screens/DontDestroySound.h"
#include "game/screens/FinalTextScript.h"
#include "game/screens/MainMenuScript.h"
#include "game/screens/MenuSettings.h"
#include "game/screens/PatientSprite.h"
#include "game/screens/PrivacyPanel.h"
#include "game/screens/SelectionScipt.h"
#include "game/screens/SelectionScript.h"
#include "game/screens/SkeletonPositionFix.h"
#include "game/screens/SplashScreen.h"

// A new screen component needs its header included above and a line here. MainMenuScript shows
// what such a class provides: a kTypeName and a static bind that fills a TypeBuilder with its
// fields, methods and sequences.
void registerScreenComponents(engine::ComponentRegistry& registry) {
  registry.bind<CharactrerAnim>();
  registry.bind<CharacterAnimInGameplay>();
  registry.bind<BlendShapeExample>();
  registry.bind<SkeletonPositionFix>();
  registry.bind<SplashScreen>();
  registry.bind<ConsentScript>();
  registry.bind<DontDestroySound>();
  registry.bind<MainMenuScript>();
  registry.bind<MenuSettings>();
  registry.bind<PrivacyPanel>();
  // SelectionScipt and SelectionScript are two separate types whose names differ by one letter;
  // both lines are needed.
  registry.bind<SelectionScipt>();
  registry.bind<SelectionScript>();
  registry.bind<DiseaseSCript>();
  registry.bind<FinalTextScript>();
  registry.bind<CharacterAnimInFinalScreen>();
  registry.bind<PatientSprite>();
}
