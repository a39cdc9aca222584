#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

// Blinks the chosen patient of a screen and dresses it in the pictures of its injury.
class CharactrerAnim : public engine::Component {
 public:
  // One figure per patient (index CharacterSelect - 1); its first child is the closed eyes.
  std::vector<engine::ObjectHandle> character;

  void start() override;
  void eyeCloseAnimation();
  engine::Sequence EyesAnim();
};
