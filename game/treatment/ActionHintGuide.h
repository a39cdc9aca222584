#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Shows the second part of the current scene's two-part actions (`actionHints`): a hand
// ("ActionHand") making the motion on the seated tool while the action waits and the pointer
// is up, and for an action done a little at a time a meter ("ActionProgress") beside the tool,
// full exactly when the action is. It only draws.
class ActionHintGuide : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ActionHintGuide";
  static void bind(engine::TypeBuilder<ActionHintGuide>& type);

  // A finished action's full meter stays this long.
  static constexpr double kFullFor = 1.0;
  // The meter's place to the right of the tool it measures.
  static constexpr float kMeterOffset = 90;

  void awake() override;
  void update() override;

 private:
  void showMeter(const struct TreatmentScene* scene);

  engine::ObjectHandle hand_;
  engine::ObjectHandle meter_;
  double fullFor_ = 0;
};
