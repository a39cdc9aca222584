#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A small round meter of an action counted towards a goal: `value` of `threshold` done. Its
// ring fills clockwise from the top, and it is full, with a check mark, exactly when `value`
// reaches `threshold` (never before, so that a full meter always means a finished action).
// It draws with pictures it makes under its own object, which needs a RectTransform; hide it
// by deactivating that object.
class StepProgress : public engine::Component {
 public:
  static constexpr const char* kTypeName = "StepProgress";
  static void bind(engine::TypeBuilder<StepProgress>& type);

  int value = 0;
  int threshold = 1;

  void set(int value, int threshold);
  // The filled part, 0 to 1: value / threshold, held just under 1 until the goal is met.
  float fraction() const;
  bool full() const { return threshold > 0 && value >= threshold; }

  void awake() override;
  void start() override;

 private:
  void apply();

  engine::ObjectHandle fill_;
  engine::ObjectHandle done_;
};
