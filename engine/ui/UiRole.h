#pragma once

#include <cstdint>

namespace engine {

// What the drawing and the pointer's hit-testing do with a component, declared when its type
// is registered (TypeBuilder::role) and read with Component::role<UiRole>().
enum class UiRole : std::uint8_t {
  None = 0,
  Image,
  Text,
  Sprite,     // SpriteRenderer
  Particles,  // ParticleSystem
  Skinned,    // SkinnedMeshRenderer
  Mask,       // SpriteMask
  MaskPart,   // SpriteMaskPart
  Button,
};

}  // namespace engine
