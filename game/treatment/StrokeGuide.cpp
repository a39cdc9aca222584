/*
 * Gives each stroke row whose line image exists a faint child copy, made once in `start` and then
 * only switched on and off by `update`. The two are tied by index: entry i of `ghosts_` belongs to
 * row i of the scene's strokes. Without a treatment scene both do nothing.
 */
#include "game/treatment/StrokeGuide.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "game/treatment/StrokeRow.h"
#include "game/treatment/TreatmentScene.h"

using engine::Object;

namespace {
// A child stretched over the whole line and drawn just after it: the way, faint, with the
// fill growing along it. Hidden until its stroke is under way.
Object& ghostOf(Object& line) {
  Object& ghost = line.world().createObject("StrokeGuide", &line);
  auto* rect = ghost.add<engine::RectTransform>();
  rect->setAnchors({0, 0}, {1, 1});
  rect->setSizeDelta({0, 0});
  if (auto* lineRect = line.get<engine::RectTransform>()) rect->setPivot(lineRect->pivot());
  rect->setAnchoredPosition({0, 0});
  auto* image = ghost.add<engine::Image>();
  // Not checked for null: the caller has to pass a line that has an Image, as `start` does.
  const auto* source = line.get<engine::Image>();
  image->setSprite(source->sprite);
  image->preserveAspect = source->preserveAspect;
  image->color = source->color;
  // Set after the whole colour is copied, or the line's own alpha would replace it.
  image->color.a = StrokeGuide::kGuideAlpha;
  image->raycastTarget = false;
  ghost.setActive(false);
  return ghost;
}
}  // namespace

void StrokeGuide::start() {
  const TreatmentScene* scene = treatmentSceneOf(world());
  if (!scene) return;
  auto* renderer = world().system<engine::Renderer>();
  for (const StrokeRow& row : scene->strokes) {
    Object* line = tryFind(row.line);
    if (!line || !line->get<engine::Image>()) {
      // An empty handle holds the row's place. With the second of three lines missing, the third
      // ghost still sits at index 2, beside its own row.
      ghosts_.emplace_back();
      continue;
    }
    Object& ghost = ghostOf(*line);
    // Drawn now, not when the stroke begins.
    if (renderer) renderer->prepare(ghost);
    ghosts_.push_back(ghost.handle());
  }
}

void StrokeGuide::update() {
  const TreatmentScene* scene = treatmentSceneOf(world());
  if (!scene) return;
  for (size_t i = 0; i < ghosts_.size() && i < scene->strokes.size(); ++i) {
    Object* ghost = ghosts_[i].get();
    if (!ghost) continue;
    const Object* line = ghost->parent();
    const auto* image = line ? line->get<engine::Image>() : nullptr;
    // The null tests come before the uses: a found image also proves that `line` is there. A fill
    // of 1 hides the copy even while the stroke is still active.
    const bool shown = scene->strokes[i].active() && image && image->enabled() &&
                       line->activeInHierarchy() && image->fillAmount < 1;
    if (ghost->activeSelf() != shown) ghost->setActive(shown);
  }
}

void StrokeGuide::bind(engine::TypeBuilder<StrokeGuide>& type) {
  type.doc(
      "Draws the way of the scene's stroke under way (the knife's cut, the marker's line, the "
      "laser's burn): a faint copy of the stroke's filled image over its whole length, "
      "\"StrokeGuide\", the image's last child, until the stroke is full. Put it on the hints' "
      "object.");
}
