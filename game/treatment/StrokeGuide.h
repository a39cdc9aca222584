#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Draws the way of the current scene's active stroke (`strokes`): a faint copy of the stroke's
// filled image over its whole length ("StrokeGuide", made as the image's last child when the
// scene starts), shown while the stroke is under way and not yet full. It only draws.
class StrokeGuide : public engine::Component {
 public:
  static constexpr const char* kTypeName = "StrokeGuide";
  static void bind(engine::TypeBuilder<StrokeGuide>& type);

  // The faint copy's opacity.
  static constexpr float kGuideAlpha = 0.35f;

  void start() override;
  void update() override;

 private:
  // One a row of the scene's strokes, in their order (empty where the line is missing).
  std::vector<engine::ObjectHandle> ghosts_;
};
