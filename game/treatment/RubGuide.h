#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

struct RubRow;

// Shows a player how a counting step of the current scene's `rubs` goes while its tool is
// held: the spot the tool has to reach ("RubSpot", the ring of the spot's trigger, made as the
// spot's last child), a meter of
// what the step has counted ("RubProgress", a `StepProgress`, full exactly when the step ends)
// and, for a rub, a hand showing the stroke out of the ring and back ("RubHand") once the
// tool has been moved inside the ring for about a second without a count. It only draws: the
// steps count as they always did.
class RubGuide : public engine::Component {
 public:
  static constexpr const char* kTypeName = "RubGuide";
  static void bind(engine::TypeBuilder<RubGuide>& type);

  // Moving inside the spot this long without a count brings the hand.
  static constexpr double kHandAfter = 1.0;
  // A finished step's full meter stays this long.
  static constexpr double kFullFor = 1.0;

  void awake() override;
  void start() override;
  void update() override;

 private:
  struct Spot {
    engine::Vec2 centre;
    engine::Vec2 size;   // the trigger's, as the ring is drawn
    engine::Vec2 reach;  // where the tool's centre overlaps it: the trigger grown by the tool
  };
  const RubRow* heldRow() const;
  bool spotOf(const RubRow& row, Spot& spot) const;
  void showRow(const RubRow& row, const Spot& spot, double dt);
  void showRing(engine::Object* ring);  // and hides the one shown before
  void hideAll();

  std::vector<engine::ObjectHandle> rings_;  // one a row of the scene's rubs
  engine::ObjectHandle shownRing_;
  engine::ObjectHandle meter_;
  engine::ObjectHandle hand_;
  const RubRow* row_ = nullptr;  // the row last shown
  int lastCount_ = -1;
  double movingWithoutCount_ = 0;
  double fullLeft_ = 0;
  engine::Vec2 lastPointer_;
};
