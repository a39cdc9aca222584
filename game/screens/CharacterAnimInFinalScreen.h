#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

// The final screen's blinks: one blink of the chosen patient's figure of either set per call
// (the scene calls them).
class CharacterAnimInFinalScreen : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CharacterAnimInFinalScreen";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<CharacterAnimInFinalScreen>& type);

  std::vector<engine::ObjectHandle> Surgery1Character;
  std::vector<engine::ObjectHandle> Surgery2Character;

  void eyeCloseAnimation1();
  void eyeCloseAnimation2();
  engine::Sequence EyesAnim1();
  engine::Sequence EyesAnim2();
};
