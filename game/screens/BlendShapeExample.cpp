/*
 * Finds the mesh on its own object in awake, then start schedules anim, which sets four blend
 * shapes on each call.
 */
#include "game/screens/BlendShapeExample.h"

#include "engine/core/TypeBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/SkinnedMeshRenderer.h"

void BlendShapeExample::awake() {
  if (auto* mesh = object().get<engine::SkinnedMeshRenderer>())
    skinnedMeshRenderer = mesh->handle();
}

void BlendShapeExample::start() {
  invokeRepeating("anim", 1, 0.5f);
}

void BlendShapeExample::anim() {
  // With a speed of 100 the weight jumps from 0 to 100 on the first call, a second after start,
  // and back to 0 half a second later.
  blendOne += blendOneFinished ? -blendSpeed : blendSpeed;
  if (auto* mesh = static_cast<engine::SkinnedMeshRenderer*>(skinnedMeshRenderer.get())) {
    for (int index : {0, 1, 41, 42}) mesh->setBlendShapeWeight(index, blendOne);
  }
  blendOneFinished = !blendOneFinished;
}

void BlendShapeExample::bind(engine::TypeBuilder<BlendShapeExample>& type) {
  type.doc("Drives blend shapes 0, 1, 41 and 42 of the `SkinnedMeshRenderer` on its object.")
      .method("anim", &BlendShapeExample::anim);
}
