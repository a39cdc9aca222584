/*
 * Builds a meter out of three child images and keeps them in step with a count and its goal.
 * `awake` makes the pictures and keeps handles to the ring and the check mark, the two that
 * change. `set` and `start` both go through `apply`, which turns the stored numbers into the
 * ring's fill and the mark's visibility.
 */
#include "game/treatment/StepProgress.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr engine::Vec2 kSize{88, 88};

engine::Object& picture(engine::Object& parent, std::string name, const char* sprite) {
  engine::Object& o = parent.world().createObject(std::move(name), &parent);
  o.add<engine::RectTransform>()->setSizeDelta(kSize);
  auto* image = o.add<engine::Image>();
  image->setSprite({sprite});
  // A guide never takes the pointer from the tool or the patient under it.
  image->raycastTarget = false;
  return o;
}
}  // namespace

void StepProgress::set(int v, int t) {
  value = v;
  threshold = t;
  apply();
}

float StepProgress::fraction() const {
  // Tested first, so the cap below touches unfinished counts only: 3 of 4 gives 0.75, 49 of 50
  // gives 0.97 instead of 0.98, and 50 of 50 gives 1.
  if (full()) return 1;
  // A goal of zero or less is never full; it reads as empty and the division is not reached.
  if (threshold <= 0) return 0;
  // A ring drawn full one count early would tell the player the rub is over.
  return std::clamp(static_cast<float>(value) / static_cast<float>(threshold), 0.0f, 0.97f);
}

void StepProgress::awake() {
  engine::Object& self = object();
  if (auto* rect = self.get<engine::RectTransform>()) rect->setSizeDelta(kSize);
  picture(self, self.name() + "Track", "Hints/ProgressTrack");
  engine::Object& fill = picture(self, self.name() + "Fill", "Hints/ProgressFill");
  auto* ring = fill.get<engine::Image>();
  ring->fillMethod = engine::Image::FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->fillClockwise = true;
  fill_ = fill.handle();
  done_ = picture(self, self.name() + "Done", "Hints/ProgressDone").handle();
}

void StepProgress::start() {
  // Shows values written straight to the fields, which do not redraw by themselves.
  apply();
}

void StepProgress::apply() {
  // Without its picture, as before `awake`, a part is skipped; the numbers stay stored for a later
  // call.
  if (auto* fill = fill_.get()) fill->get<engine::Image>()->fillAmount = fraction();
  if (auto* done = done_.get()) done->get<engine::Image>()->setEnabled(full());
}

void StepProgress::bind(engine::TypeBuilder<StepProgress>& type) {
  type.doc(
          "A small round meter of an action counted towards a goal: `value` of `threshold`, full "
          "(with a check mark) exactly when the value reaches the threshold. Its pictures are "
          "children named after its object with `Track`, `Fill` and `Done`.")
      .field("value", &StepProgress::value)
      .field("threshold", &StepProgress::threshold);
}
