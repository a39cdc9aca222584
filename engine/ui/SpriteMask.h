#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resource.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;
class SpriteLibrary;
class SpriteMaskPart;

// A mask: the union of the sprites of its mask-part descendants (and of its own sprite, if
// any), baked into a coverage buffer over the mask's rectangle (its RectTransform, or `size`
// centred on the object). Images and sprite renderers with a mask interaction are cut by it.
// Parts are stamped into the buffer once, as they come, so a mask of ten thousand stamps
// draws as fast as a mask of one.
class SpriteMask : public Component {
 public:
  static constexpr const char* kTypeName = "SpriteMask";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<SpriteMask>& type);

  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1) in buffer pixels
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };

  SpriteRef sprite;      // Optional: a shape that is part of the mask from the start.
  Vec2 size{720, 1280};  // Canvas units, for an object without a RectTransform.
  float resolution = 1;  // Buffer pixels per canvas unit.
  // Pictures that parts made while the scene plays will stamp (at their natural size, placed
  // as the mask is), drawn when the scene loads so that no frame of play stops to draw them.
  std::vector<SpriteRef> stamps;

  // "Refresh the masks of one object": a new mask part is stamped into its mask now (when a
  // renderer is there, else at the next frame drawn); a part that was stamped before, or a
  // mask itself, has its mask baked again from all its parts.
  static void refresh(Object& object);
  // The whole mask is baked again at the next bake.
  void rebuild() { rebuild_ = true; }
  // Stamps the parts that came since the last bake, or everything when a rebuild is due.
  void bake(SpriteLibrary& sprites);
  // Draws the pictures of `stamps` at the size they will be stamped at.
  void prepareStamps(SpriteLibrary& sprites) const;

  // The buffer.
  int bufferWidth() const { return w_; }
  int bufferHeight() const { return h_; }
  const std::vector<std::uint8_t>& coverage() const { return coverage_; }
  // Coverage 0 to 255 at a point in buffer pixels (y down), smoothly between pixels; 0 outside.
  float sample(Vec2 bufferPoint) const;
  float coverageAt(Vec2 canvasPoint) const { return sample(canvasToBuffer().apply(canvasPoint)); }
  // Canvas units to buffer pixels.
  Affine2 canvasToBuffer() const;
  Rect localRect() const;

  // Every bake that changes the buffer makes a new version.
  std::uint64_t version() const { return version_; }
  // The buffer region stamped after version `since`; false when the change is not known in
  // parts (the mask was baked again whole since then).
  bool changedSince(std::uint64_t since, PixelRect& region) const;
  size_t stampCount() const { return stamps_; }
  size_t pendingCount() const { return pending_.size(); }

  void onEnable() override;

 private:
  friend class SpriteMaskPart;

  void enqueue(SpriteMaskPart& part);
  // Stamps one sprite whose local rectangle `rect` is placed by `world`.
  PixelRect stamp(SpriteLibrary& sprites, const SpriteRef& stamped, Rect rect, const Affine2& world,
                  float alpha);
  PixelRect stampPart(SpriteLibrary& sprites, SpriteMaskPart& part);
  void collectParts(Object& object, std::vector<SpriteMaskPart*>& out);

  std::vector<Handle<Component>> pending_;
  std::vector<std::uint8_t> coverage_;
  int w_ = 0, h_ = 0;
  Rect rect_;
  bool rebuild_ = true;
  std::uint64_t version_ = 0;
  std::uint64_t rebuiltVersion_ = 0;
  std::uint64_t logFloor_ = 0;
  std::vector<std::pair<std::uint64_t, PixelRect>> log_;
  size_t stamps_ = 0;
};

}  // namespace engine
