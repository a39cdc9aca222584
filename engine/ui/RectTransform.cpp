/*
 * Turns anchors, pivot and size delta into a rectangle measured against the parent's. Sizes are
 * worked out anew on each call, each object asking its parent, up to the first one without a
 * RectTransform. The position is stored only as the object's local position, so resizing a parent
 * changes a stretched child's size at once but leaves its local position until a setter writes it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

namespace {

// The rectangle of the parent in the parent's local space; a parent without a RectTransform
// (or no parent) gives a rectangle of size 0 at its origin.
Rect parentRect(const Object& object) {
  const Object* parent = object.parent();
  if (!parent) return {};
  if (const auto* rt = parent->get<RectTransform>()) return rt->rect();
  return {};
}

}  // namespace

void RectTransform::setAnchorMin(Vec2 v) {
  setAnchors(v, anchorMax_);
}

void RectTransform::setAnchorMax(Vec2 v) {
  setAnchors(anchorMin_, v);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  // Read before the anchors change: it is derived from the anchor reference, which moves with
  // them.
  const Vec2 kept = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  setAnchoredPosition(kept);
}

void RectTransform::setPivot(Vec2 v) {
  const Vec2 kept = anchoredPosition();
  pivot_ = v;
  setAnchoredPosition(kept);
}

// The pivot picks the point between the two anchors. With a parent 200 wide starting at x -100,
// anchors 0 and 1 and pivot 0.25, the reference x is -100 + 200 * 0.25 = -50.
Vec2 RectTransform::anchorReference() const {
  const Rect parent = parentRect(object());
  const Vec2 at = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return {parent.x + parent.w * at.x, parent.y + parent.h * at.y};
}

Vec2 RectTransform::anchoredPosition() const {
  return object().localPosition().xy() - anchorReference();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  const Vec2 ref = anchorReference();
  // Taken whole so that z is kept.
  Vec3 local = object().localPosition();
  local.x = ref.x + p.x;
  local.y = ref.y + p.y;
  object().setLocalPosition(local);
}

Vec2 RectTransform::size() const {
  const Rect parent = parentRect(object());
  // Equal anchors give sizeDelta itself; anchors 0 and 1 in a parent 200 wide with a delta of -20
  // give 180.
  return {sizeDelta_.x + parent.w * (anchorMax_.x - anchorMin_.x),
          sizeDelta_.y + parent.h * (anchorMax_.y - anchorMin_.y)};
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  // The pivot is the local origin: a width of 100 with pivot 0.25 spans x from -25 to 75.
  return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

Rect RectTransform::canvasRect() const {
  const Rect r = rect();
  const Affine2 m = object().worldMatrix();
  // All four are needed, since under rotation any corner can be the outermost.
  const Vec2 corners[4] = {m.apply(r.min()), m.apply({r.x + r.w, r.y}), m.apply(r.max()),
                           m.apply({r.x, r.y + r.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::canvasCentre() const {
  return object().worldMatrix().apply(rect().centre());
}

Vec2 RectTransform::canvasToLocal(Vec2 canvasPoint) const {
  return localPoint(object().worldMatrix(), canvasPoint);
}

Vec2 RectTransform::localToCanvas(Vec2 localPoint) const {
  return object().worldMatrix().apply(localPoint);
}

void RectTransform::bind(TypeBuilder<RectTransform>& type) {
  // Every setter keeps the anchored position, so the order of the keys does not matter.
  type.doc(
          "A UI object's rectangle in its parent's: anchors and `pivot` as 0..1 shares of the "
          "parent's and its own size, `sizeDelta` and `anchoredPosition` in canvas units.")
      .property("anchorMin", &RectTransform::setAnchorMin)
      .property("anchorMax", &RectTransform::setAnchorMax)
      .property("pivot", &RectTransform::setPivot)
      .property("sizeDelta", &RectTransform::setSizeDelta)
      .property("anchoredPosition", &RectTransform::setAnchoredPosition)
      .method("Centre", &RectTransform::centre)
      .method("Dock", &RectTransform::dock);
}

}  // namespace engine
