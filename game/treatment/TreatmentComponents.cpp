/*
 * Hands the registry the component types used by scenes with tools, one call per type, so a new
 * one that scenes name needs its line here. ToolFocus has none, since TouchTools::start adds it in
 * code.
 */
#include "game/treatment/TreatmentComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/treatment/ActionHintGuide.h"
#include "game/treatment/InGameHome.h"
#include "game/treatment/RubGuide.h"
#include "game/treatment/StepProgress.h"
#include "game/treatment/StrokeGuide.h"
#include "game/treatment/ToolMove.h"
#include "game/treatment/TouchTools.h"
#include "game/treatment/collisionDetect.h"

void registerTreatmentComponents(engine::ComponentRegistry& registry) {
  registry.bind<TouchTools>();
  registry.bind<ToolMove>();
  registry.bind<collisionDetect>();
  registry.bind<InGameHome>();
  registry.bind<ActionHintGuide>();
  registry.bind<RubGuide>();
  registry.bind<StepProgress>();
  registry.bind<StrokeGuide>();
}
