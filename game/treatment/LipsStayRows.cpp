/*
 * Holds the lip steps that act a little on each run while a tool stays on its target. The chip
 * stick and the wax machine leave mask stamps behind them, while the spray lowers a shared alpha
 * until its spot is gone and then ends its own step. lipsStayRows hands out the table that ties
 * the steps to tray and target names.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/state/StaticVariables.h"
#include "game/treatment/PairRow.h"
#include "game/treatment/collisionDetect.h"

using S = StaticVariables;

namespace {

// One stamp a physics step at the tip of the tool, so that the stamps trace its path.
void stamp(StepContext& c, const char* name, const char* parent, const char* tip) {
  StepOps& s = c.ops;
  engine::Object* under = s.get(parent);
  engine::Object* at = s.get(tip);
  // Must come before the tip's position is read, since a lookup may have found nothing.
  if (!s) return;
  engine::Object& piece = c.self.world().createObject(name, under);
  piece.setPosition(at->position());
  piece.add<engine::SpriteMaskPart>();
  auto* sprite = piece.add<engine::SpriteRenderer>();
  sprite->setSprite(c.self.circle);
  sprite->sortingOrder = 1;
  engine::SpriteMask::refresh(piece);
}

void chipStick(StepContext& c) {
  stamp(c, "BiteNew", "Bites", "ChipImage");
}

void waxMachine(StepContext& c) {
  stamp(c, "Circle", "BitesCircle", "WaxImage");
}

// The spray clears its spot while it is held there; the tool object is the tray itself.
void spray(StepContext& c) {
  StepOps& s = c.ops;
  auto* image = s.part<engine::Image>(c.target);
  if (!image) return;
  if (!image->enabled()) image->crossFadeAlpha(0, 0);
  // Falls from 1 by 0.01 a run, so the spot takes about a hundred runs to clear. The value lives
  // in StaticVariables, so lifting the spray and returning continues from where it stopped.
  S::SprayAlpha -= 0.01f;
  if (S::SprayAlpha >= 0) {
    image->crossFadeAlpha(S::SprayAlpha, 0);
    return;
  }
  // Reached once the alpha is below 0. Without its collider the spot can't be sprayed again.
  s.removeCollider(c.target);
  s.lock(c.tool);
  s.stopSound("SpraySound");
  s.starsAt(c.target);
  s.hide("CircleHint");
  s.hide("ArrowHint");
  s.hintTween("ArrowHint", {0, -216}, {0, -236});
  s.stopTween("ArrowHint");
  s.activate(s.child(c.tool, 0), false);
  s.centre(c.tool);
  s.send(c.tool, {-245, -413});
  s.setSpriteRenderer("ChipStickTray", true);
  s.hide("ChipStickTray1");
  s.place("CircleHint", {-30, -70});
  s.hide("CircleHint");
  s.start("ToolMoveBack", c.tool);
}

// Two rows share the target "lips"; the tray name tells them apart.
constexpr PairRow kRows[] = {
    {"ChipStickTray", "lips", chipStick},
    {"WaxMachineTray", "lips", waxMachine},
    {"SprayTray", "SprayImage", spray},
};

}  // namespace

std::span<const PairRow> lipsStayRows() {
  return kRows;
}
