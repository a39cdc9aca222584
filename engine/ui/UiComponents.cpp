/*
 * Binds each UI component type to the registry it is given, one bind call per type, and keeps no
 * state of its own.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkinnedMeshRenderer.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tooltip.h"

namespace engine {

// A new UI component needs its own bind line here and its header included above, since the calls
// name the types directly and nothing in this function finds them by itself.
void registerUiComponents(ComponentRegistry& registry) {
  registry.bind<RectTransform>();
  registry.bind<KeyShortcut>();
  registry.bind<Tooltip>();
  registry.bind<Image>();
  registry.bind<Text>();
  registry.bind<Button>();
  registry.bind<EventTrigger>();
  registry.bind<SpriteRenderer>();
  registry.bind<SpriteMask>();
  registry.bind<SpriteMaskPart>();
  registry.bind<ParticleSystem>();
  registry.bind<SkinnedMeshRenderer>();
}

}  // namespace engine
