#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// The comfort mode's switch in a settings fold, on a button's object: `Toggle` (its click)
// flips the "ComfortMode" setting between 0 and 1, and the button's image shows the setting
// from the scene's start on. Off by default; the setting is kept like the others.
class ComfortSwitch : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ComfortSwitch";
  static constexpr std::string_view kOn = "UI/ComfortOn";
  static constexpr std::string_view kOff = "UI/ComfortOff";
  static void bind(engine::TypeBuilder<ComfortSwitch>& type);

  void start() override;
  void Toggle();

 private:
  void show();
};
