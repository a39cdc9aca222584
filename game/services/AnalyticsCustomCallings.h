#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A scene binding can announce the start of the first level with it.
class AnalyticsCustomCallings : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AnalyticsCustomCallings";
  // The fields, operations and sequences that scenes reach by name.
  static void bind(engine::TypeBuilder<AnalyticsCustomCallings>& type);

  void LevelStartCall();
};
