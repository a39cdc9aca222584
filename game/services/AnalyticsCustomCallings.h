#pragma once

#include "engine/core/Component.h"

// A scene binding can announce the start of the first level with it.
class AnalyticsCustomCallings : public engine::Component {
 public:
  void LevelStartCall();
};
