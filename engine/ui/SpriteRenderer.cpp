/*
 * Registers the sprite renderer's documentation, UI role and scene-visible fields with the type
 * builder, each string bound to the member it reaches; renaming a member must leave its string as
 * it is, since scenes use the string.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiRole.h"

namespace engine {

void SpriteRenderer::bind(TypeBuilder<SpriteRenderer>& type) {
  type.doc(
          "A sprite at its object's world transform, above the UI by `sortingOrder` unless "
          "`inUiOrder`; natural size in canvas units, `pivot` as 0..1 shares.")
      .role(UiRole::Sprite)
      .field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("maskInteraction", &SpriteRenderer::maskInteraction)
      .field("raycastTarget", &SpriteRenderer::raycastTarget)
      .field("pivot", &SpriteRenderer::pivot)
      .field("inUiOrder", &SpriteRenderer::inUiOrder);
}

}  // namespace engine
