/*
 * Ties a sprite piece to its mask: enabling it queues it with the nearest mask on or above its
 * object, and disabling it has the mask it was stamped into baked again.
 */
#include "engine/ui/SpriteMaskPart.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/UiRole.h"

namespace engine {

SpriteMask* SpriteMaskPart::mask() const {
  for (Object* o = &object(); o; o = o->parent())
    if (auto* m = o->get<SpriteMask>()) return m;
  return nullptr;
}

void SpriteMaskPart::onEnable() {
  if (SpriteMask* m = mask()) m->enqueue(*this);
}

void SpriteMaskPart::onDisable() {
  // Coverage holds the pieces merged, so one cannot be taken out alone.
  if (auto* m = static_cast<SpriteMask*>(stampedInto_.get())) m->rebuild();
  stampedInto_.reset();
}

void SpriteMaskPart::bind(TypeBuilder<SpriteMaskPart>& type) {
  type.doc(
          "Makes its object's sprite a piece of the nearest SpriteMask on it or above it; the "
          "piece is not drawn and takes no pointer.")
      .role(UiRole::MaskPart);
}

}  // namespace engine
