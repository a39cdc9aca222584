#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

// The rectangle of a UI object within its parent's rectangle. The object's local position
// is the truth; the anchored position is the pivot's offset from the anchor reference point.
// Changing anchors keeps the anchored position (the object moves when the anchors differ).
class RectTransform : public Component {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<RectTransform>& type);

  static constexpr Vec2 kCentre{0.5f, 0.5f};
  static constexpr Vec2 kDock{0.5f, 0.0f};

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  // "centre": both anchors (0.5, 0.5); "dock": both (0.5, 0).
  void centre() { setAnchors(kCentre, kCentre); }
  void dock() { setAnchors(kDock, kDock); }

  Vec2 pivot() const { return pivot_; }
  // Keeps the anchored position, so the rectangle moves around its pivot.
  void setPivot(Vec2 v);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 v) { sizeDelta_ = v; }

  Vec2 anchoredPosition() const;
  // "place at": writes the anchored position (and so the local position).
  void setAnchoredPosition(Vec2 p);

  // Size after stretching between the anchors of the parent's rectangle.
  Vec2 size() const;
  // This rectangle in its own local space (relative to the pivot).
  Rect rect() const;
  // This rectangle's corners in canvas space (axis-aligned bounds when rotated).
  Rect canvasRect() const;
  Vec2 canvasCentre() const;
  // Conversions between a point in canvas space and in this object's local space.
  Vec2 canvasToLocal(Vec2 canvasPoint) const;
  Vec2 localToCanvas(Vec2 localPoint) const;

 private:
  Vec2 anchorReference() const;  // In the parent's local space.

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
