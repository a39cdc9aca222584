#pragma once

#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

// Keeps its object (made a root) across scene loads. With `onePerName`, a copy that finds an
// earlier live persistent object of the same name removes itself, so a scene that brings
// its own copy does not duplicate it.
class DontDestroyOnLoad : public Component {
 public:
  static constexpr const char* kTypeName = "DontDestroyOnLoad";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<DontDestroyOnLoad>& type);

  bool onePerName = true;

  void awake() override;
};

}  // namespace engine
