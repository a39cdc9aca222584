#pragma once

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

// Blinks the patient of a treatment scene while EyeBlinkStop is clear; on "ControllerObject"
// it takes the "StopEyeBlink" message of the eye treatment.
class CharacterAnimInGameplay : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CharacterAnimInGameplay";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<CharacterAnimInGameplay>& type);

  std::vector<engine::ObjectHandle> character;

  void start() override;
  void eyeCloseAnimation();
  engine::Sequence EyesAnim();
  // Stops the running blinks where they are (closed eyes may stay shown).
  void StopEyeBlink();
};
