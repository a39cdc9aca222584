/*
 * Holds blend shape weights in a vector that grows on the first write to an index, and fills the
 * shapes from scene JSON.
 */
#include "engine/ui/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/FieldValue.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiRole.h"

namespace engine {

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
  if (index < 0) return;
  // Index 4 on an empty vector makes five entries, the first four 0, so memory follows the largest
  // index written.
  if (static_cast<size_t>(index) >= weights_.size()) weights_.resize(index + 1, 0);
  // 130 is kept as 100 and -5 as 0.
  weights_[index] = std::clamp(weight, 0.0f, 100.0f);
}

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
  // An index never written reads as 0, the same as the gaps that resize fills.
  if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return 0;
  return weights_[index];
}

void readValue(const nlohmann::json& j, SkinnedMeshRenderer::BlendShape& out, FieldReader& r) {
  if (!j.is_object() || !j.contains("index") || !j.contains("sprite"))
    r.fail("a blend shape is {\"index\": n, \"sprite\": \"path\"}");
  readValue(j["index"], out.index, r);
  readValue(j["sprite"], out.sprite, r);
}

void SkinnedMeshRenderer::bind(TypeBuilder<SkinnedMeshRenderer>& type) {
  type.doc(
          "Blend shapes over its object's rectangle: each of `shapes` draws its sprite at opacity "
          "weight / 100, weights 0..100.")
      .role(UiRole::Skinned)
      .field("shapes", &SkinnedMeshRenderer::shapes)
      .field("color", &SkinnedMeshRenderer::color);
}

}  // namespace engine
