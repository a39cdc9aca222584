#include "game/screens/BlendShapeExample.h"

#include "engine/core/Object.h"
// The blend-shape mesh joins the scene layer separately; until then the weights only count.
#if __has_include("engine/ui/SkinnedMeshRenderer.h")
#include "engine/ui/SkinnedMeshRenderer.h"
#define SURGERY_HAVE_SKINNED_MESH 1
#endif

void BlendShapeExample::awake() {
#ifdef SURGERY_HAVE_SKINNED_MESH
  if (auto* mesh = object().get<engine::SkinnedMeshRenderer>())
    skinnedMeshRenderer = mesh->handle();
#endif
}

void BlendShapeExample::start() {
  invokeRepeating("anim", 1, 0.5f);
}

void BlendShapeExample::anim() {
  blendOne += blendOneFinished ? -blendSpeed : blendSpeed;
#ifdef SURGERY_HAVE_SKINNED_MESH
  if (auto* mesh = static_cast<engine::SkinnedMeshRenderer*>(skinnedMeshRenderer.get())) {
    for (int index : {0, 1, 41, 42}) mesh->setBlendShapeWeight(index, blendOne);
  }
#endif
  blendOneFinished = !blendOneFinished;
}
