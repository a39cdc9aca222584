#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resource.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Shows the chosen patient's own picture on its object's image: `sprites[CharacterSelect - 1]`,
// set whenever the object becomes active, so a close-up drawn for each patient keeps their skin
// and hair. A patient without an entry keeps the image's own sprite (one warning).
class PatientSprite : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PatientSprite";
  static void bind(engine::TypeBuilder<PatientSprite>& type);

  std::vector<engine::SpriteRef> sprites;

  void onEnable() override;
};
