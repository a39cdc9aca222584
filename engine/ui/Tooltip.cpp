#include "engine/ui/Tooltip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace engine {

namespace {
constexpr int kFontSize = 28;  // 9 px letters and more on a 1280 x 720 handheld
constexpr float kHeight = 46;
constexpr float kGap = 10;
constexpr float kSide = 200;  // a button centred further out than this sits at a side
constexpr Color kBack{0.102f, 0.290f, 0.329f, 0.92f};  // a deep teal
constexpr Color kWords{1, 1, 1, 1};
}  // namespace

bool Tooltip::hovered() {
  auto* input = world().system<UiInput>();
  const auto* rect = object().get<RectTransform>();
  const auto* image = object().get<Image>();
  if (!input || !rect || (image && !image->enabled())) return false;
  const Vec2 at = input->screenToCanvas(input->pointerScreen());
  if (!rect->canvasRect().contains(at)) {
    pressed_ = false;
    return false;
  }
  // Once pressed, it has said enough until the pointer leaves it.
  if (input->pointerHeld()) pressed_ = true;
  if (pressed_) return false;
  // Only what the pointer really rests on: not under a panel or an ad.
  for (Object* o = input->raycast(world(), at); o; o = o->parent())
    if (o == &object()) return true;
  return false;
}

void Tooltip::update() {
  const bool over = hovered();
  rested_ = over ? rested_ + static_cast<float>(world().time().unscaledDeltaTime) : 0;
  show(over && rested_ + 1e-4f >= delay);
}

void Tooltip::onDisable() {
  rested_ = 0;
  show(false);
}

void Tooltip::show(bool shown) {
  Object* tip = tip_.get();
  if (!shown) {
    if (tip) tip->setActive(false);
    return;
  }
  if (!tip) {
    Object& made = world().createObject(object().name() + "Tip", &object());
    auto* back = made.add<Image>();
    back->color = kBack;
    back->raycastTarget = false;
    auto* words = made.add<Text>();
    words->fontSize = kFontSize;
    words->bold = true;
    words->color = kWords;
    words->wrap = false;
    words->setText(text);
    tip_ = made.handle();
    tip = &made;
  }
  // Sized to its words, on the canvas: beside a button at the canvas's side (whose column of
  // buttons it would cover below), else below it, or above it near the canvas's foot.
  const auto* rect = object().get<RectTransform>();
  const Rect r = rect->canvasRect();
  const float width = 24 + 0.6f * kFontSize * static_cast<float>(text.size());
  const float centre = r.x + r.w / 2;
  float x = 0, y = 0;
  if (std::abs(centre) > kSide) {
    x = (centre < 0 ? 1 : -1) * (r.w / 2 + kGap + width / 2);
  } else {
    const bool above = r.y - kGap - kHeight < -UiInput::kCanvasHeight / 2;
    y = above ? r.h / 2 + kGap + kHeight / 2 : -(r.h / 2 + kGap + kHeight / 2);
    const float half = UiInput::kCanvasWidth / 2 - width / 2 - 4;
    x = std::clamp(centre, -half, half) - centre;
  }
  auto* tipRect = tip->get<RectTransform>();
  if (!tipRect) tipRect = tip->add<RectTransform>();
  tipRect->setSizeDelta({width, kHeight});
  tipRect->setAnchoredPosition({x, y});
  tip->setActive(true);
}

void Tooltip::bind(TypeBuilder<Tooltip>& type) {
  type.doc(
          "A short label under its object while the pointer rests on it (\"<name>Tip\"); `delay`: "
          "seconds of real time before it shows.")
      .field("text", &Tooltip::text)
      .field("delay", &Tooltip::delay);
}

}  // namespace engine
