#pragma once

#include <span>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

// UTF-8 text drawn in its UI rectangle (DejaVu Sans through fontconfig). Enabled = shown.
class Text : public Component {
 public:
  static constexpr const char* kTypeName = "Text";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<Text>& type);

  enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  friend std::span<const char* const> enumValueNames(Align) {
    static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                             "LowerLeft",  "LowerCenter",  "LowerRight"};
    return kNames;
  }

  std::string text;
  int fontSize = 32;
  Color color{0.231f, 0.165f, 0.141f, 1};  // #3b2a24
  Align alignment = Align::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  bool raycastTarget = false;

  void setText(std::string t) { text = std::move(t); }
};

}  // namespace engine
