#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Shows the second part of the current scene's two-part actions (`actionHints`): a hand
// ("ActionHand") making the motion on the seated tool while the action waits and the pointer
// is up. It only draws.
class ActionHintGuide : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ActionHintGuide";
  static void bind(engine::TypeBuilder<ActionHintGuide>& type);

  void awake() override;
  void update() override;

 private:
  engine::ObjectHandle hand_;
};
