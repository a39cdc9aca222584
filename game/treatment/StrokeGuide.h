#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

struct StrokeRow;

// Draws the way of the current scene's active stroke (`strokes`): a faint copy of the stroke's
// filled image over its whole length ("StrokeGuide", made as the image's last child), shown
// while the stroke is under way and not yet full. It only draws.
class StrokeGuide : public engine::Component {
 public:
  static constexpr const char* kTypeName = "StrokeGuide";
  static void bind(engine::TypeBuilder<StrokeGuide>& type);

  // The faint copy's opacity.
  static constexpr float kGuideAlpha = 0.35f;

  void update() override;

 private:
  void hide();

  engine::ObjectHandle ghost_;
  const StrokeRow* row_ = nullptr;
};
