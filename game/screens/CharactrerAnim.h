#pragma once

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

// Blinks the chosen patient of a screen and dresses it in the pictures of its injury.
class CharactrerAnim : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CharactrerAnim";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<CharactrerAnim>& type);

  // One figure per patient (index CharacterSelect - 1); its first child is the closed eyes.
  std::vector<engine::ObjectHandle> character;

  void start() override;
  void eyeCloseAnimation();
  engine::Sequence EyesAnim();
};
