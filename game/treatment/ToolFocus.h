#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec2.h"
#include "engine/ui/FocusSource.h"

struct PairRow;
struct SecondPartRow;
struct TreatmentScene;

// The keyboard and pad focus in a scene with tools: the free trays (untagged, not covered)
// and, once one is picked up, the spots its tool works on (the targets of the scene's pairs
// for it). Acting on a tray picks it up (a press on it, so it lifts as under a finger);
// acting on a spot takes it there along a short path and does the step as a drag does: a
// rub is stroked out of the spot and back until the tray is done, a stay is held still. Every
// pointer event is the scene's own drag, so counts, tags, log lines and events are those of a
// dragged play. The second part of a two-part action (the scene's `secondParts`) is an item of
// its own once it can be pressed. Put on the scene's controller by TouchTools.
class ToolFocus : public engine::Component, public engine::FocusSource {
 public:
  void focusItems(std::vector<engine::FocusItem>& items) override;
  void update() override;

 private:
  // The spots the held tray's tool works on now.
  void spotsOf(const TreatmentScene& scene, engine::Object& held,
               std::vector<engine::FocusItem>& items);
  void pickUp(engine::ObjectHandle tray);
  void putDown();
  engine::Sequence use(engine::ObjectHandle tray, engine::ObjectHandle spot, bool stays);
  // The other spots the held tool works on now, besides `spot`.
  std::vector<engine::ObjectHandle> otherSpots(const engine::ObjectHandle& spot) const;
  engine::Sequence secondPart(engine::ObjectHandle part, const SecondPartRow& row);
  void point(engine::PointerEvent::Kind kind, engine::Vec2 canvas);
  // How far out of the spot a stroke goes: past both colliders' half widths.
  float strokeReach(const PairRow& pair, engine::Object& spot) const;

  engine::ObjectHandle held_;  // the tray picked up
  engine::Vec2 pointer_;       // canvas units
  const PairRow* heldPair_ = nullptr;
  bool busy_ = false;
  engine::ObjectHandle busySpot_;  // the spot in use while busy
};
