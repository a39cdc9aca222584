#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class TypeBuilder;
class SkinnedMeshRenderer;
}  // namespace engine

// Flips four blend shapes of the patient's mesh between 0 and 100 every half second.
class BlendShapeExample : public engine::Component {
 public:
  static constexpr const char* kTypeName = "BlendShapeExample";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<BlendShapeExample>& type);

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
