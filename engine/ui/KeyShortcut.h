#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class Object;
template <class T>
class TypeBuilder;
class World;

// A key that presses the button of its object: "Escape", "Return" or "Space" (the names the app and
// the driver give keys). Of all active shortcuts of a key, the one drawn last (the top-most)
// takes it; it presses its button only while the player can see and use it (the object's
// image is shown, the button is interactable and its rectangle lies on the canvas). A
// shortcut on an object without a button takes the key and does nothing: a panel that
// covers the screen keeps the key from what lies under it.
class KeyShortcut : public Component {
 public:
  static constexpr const char* kTypeName = "KeyShortcut";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<KeyShortcut>& type);

  std::string key;

  // Hands each key of the frame to its top-most shortcut.
  static void dispatch(World& world);
  // The object whose button the key would press now, or null.
  static Object* pressable(World& world, const std::string& key);
};

}  // namespace engine
