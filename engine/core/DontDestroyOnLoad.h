#pragma once

#include "engine/core/Component.h"

namespace engine {

// Keeps its object (made a root) across scene loads. With `onePerName`, a copy that finds an
// earlier live persistent object of the same name removes itself, so a scene that brings
// its own copy does not duplicate it.
class DontDestroyOnLoad : public Component {
 public:
  bool onePerName = true;

  void awake() override;
};

}  // namespace engine
