#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

#include "engine/core/DontDestroyOnLoad.h"

// On "BackgroundMusic": the music runs on from scene to scene. A later scene's copy removes
// itself while one lives, so there is one at a time; the selection screens' back buttons
// destroy it before the main menu brings its own.
class DontDestroySound : public engine::DontDestroyOnLoad {
 public:
  static constexpr const char* kTypeName = "DontDestroySound";
  static void bind(engine::TypeBuilder<DontDestroySound>& type);
};
