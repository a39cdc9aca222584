#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"

namespace engine {

// A named argument of the tween engine's operations: "position", "time", "easetype", ...
using TweenValue = std::variant<bool, int, float, std::string, Vec3, EaseType, LoopType>;
struct TweenArg {
  std::string key;
  TweenValue value;
};
// Ordered: the table is handed over pair by pair as it was built.
using TweenArgs = std::vector<TweenArg>;

}  // namespace engine
