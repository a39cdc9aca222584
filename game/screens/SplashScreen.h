#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

// The first scene: time stands still until the consent question is answered, then the main
// menu opens three seconds later. Its start-up must run before the consent dialog's (it comes
// first in the splash scene), so that an earlier answer's time scale of 1 is not overwritten.
class SplashScreen : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SplashScreen";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<SplashScreen>& type);

  void start() override;
  engine::Sequence LoadMainmenu();
};
