#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SkinnedMeshRenderer;
}

// Flips four blend shapes of the patient's mesh between 0 and 100 every half second.
class BlendShapeExample : public engine::Component {
 public:
  void awake() override;
  void start() override;
  void anim();

  float weight() const { return blendOne; }

 private:
  engine::Handle<engine::Component> skinnedMeshRenderer;
  float blendOne = 0;
  float blendSpeed = 100;
  bool blendOneFinished = false;
};
