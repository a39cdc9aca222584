#include "game/treatment/StrokeGuide.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/treatment/StrokeRow.h"
#include "game/treatment/TreatmentScene.h"

using engine::Object;

void StrokeGuide::update() {
  const TreatmentScene* scene = treatmentSceneOf(world());
  const StrokeRow* active = nullptr;
  Object* line = nullptr;
  if (scene) {
    for (const StrokeRow& row : scene->strokes) {
      if (!row.active()) continue;
      line = tryFind(row.line);
      const auto* image = line ? line->get<engine::Image>() : nullptr;
      if (image && image->fillAmount < 1) {
        active = &row;
        break;
      }
    }
  }
  if (!active) {
    hide();
    return;
  }
  if (active != row_ || !ghost_.get()) {
    hide();
    // A child stretched over the whole line and drawn just after it: the way, faint, with the
    // fill growing along it.
    Object& ghost = world().createObject("StrokeGuide", line);
    auto* rect = ghost.add<engine::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    if (auto* lineRect = line->get<engine::RectTransform>()) rect->setPivot(lineRect->pivot());
    rect->setAnchoredPosition({0, 0});
    auto* image = ghost.add<engine::Image>();
    const auto* source = line->get<engine::Image>();
    image->setSprite(source->sprite);
    image->preserveAspect = source->preserveAspect;
    image->color = source->color;
    image->color.a = kGuideAlpha;
    image->raycastTarget = false;
    ghost_ = ghost.handle();
    row_ = active;
  }
}

void StrokeGuide::hide() {
  if (Object* ghost = ghost_.get()) world().destroy(*ghost);
  ghost_.reset();
  row_ = nullptr;
}

void StrokeGuide::bind(engine::TypeBuilder<StrokeGuide>& type) {
  type.doc(
      "Draws the way of the scene's stroke under way (the knife's cut, the marker's line, the "
      "laser's burn): a faint copy of the stroke's filled image over its whole length, "
      "\"StrokeGuide\", the image's last child, until the stroke is full. Put it on the hints' "
      "object.");
}
