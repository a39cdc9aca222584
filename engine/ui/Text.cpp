/*
 * Registers the text component's documentation, role and fields, so that scenes reach each member
 * by the string beside it; renaming a member must leave that string alone.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiRole.h"

namespace engine {

void Text::bind(TypeBuilder<Text>& type) {
  type.doc(
          "UTF-8 text in its UI rectangle; `fontSize` in canvas units at a scale of 1, `color` in "
          "0..1 channels.")
      .role(UiRole::Text)
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("bold", &Text::bold)
      .field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
