#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Resource.h"

namespace engine {

template <class T>
class TypeBuilder;
class FieldReader;

// Blend shapes of a flat face: each shape index has an overlay sprite drawn over the object's
// rectangle (its RectTransform, else the sprite's own size) with opacity weight / 100, after
// the object's Image. Weights run from 0 to 100; indices without a sprite keep their weight
// and draw nothing.
class SkinnedMeshRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "SkinnedMeshRenderer";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<SkinnedMeshRenderer>& type);

  struct BlendShape {
    int index = 0;
    SpriteRef sprite;
  };

  std::vector<BlendShape> shapes;  // Scene data: [{"index": 0, "sprite": "..."}, ...]
  Color color;

  void setBlendShapeWeight(int index, float weight);
  float blendShapeWeight(int index) const;
  const std::vector<float>& weights() const { return weights_; }

 private:
  std::vector<float> weights_;
};

void readValue(const nlohmann::json& j, SkinnedMeshRenderer::BlendShape& out, FieldReader& r);

}  // namespace engine
