#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SoundEffectPlay;

// The in-game home control: the click, the "MainMenuClicked" event of the level played, the
// reset of the treatment state, then the level selection. The scenes with tools reach it
// through TouchTools; the final screen, which has no tools, carries this component.
class InGameHome : public engine::Component {
 public:
  static constexpr const char* kTypeName = "InGameHome";
  // The operation that scenes reach by name.
  static void bind(engine::TypeBuilder<InGameHome>& type);

  void start() override;
  void HomeButtonClick();

  static void leave(engine::Component& from, SoundEffectPlay* player);

 private:
  engine::Handle<SoundEffectPlay> MSState;
};
