#pragma once

#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Resource.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

template <class T>
class TypeBuilder;

// A picture in a UI rectangle. Enabled = shown. Its drawn alpha is color.a times the
// cross-fade alpha, which runs in real time.
class Image : public Component {
 public:
  static constexpr const char* kTypeName = "Image";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<Image>& type);

  enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
  friend std::span<const char* const> enumValueNames(FillMethod) {
    static constexpr const char* kNames[] = {"None", "Horizontal", "Vertical", "Radial360"};
    return kNames;
  }

  SpriteRef sprite;
  Color color;
  bool raycastTarget = true;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
  // 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  // Shown only inside or only outside the sprite masks (see SpriteMask).
  using MaskInteraction = SpriteRenderer::MaskInteraction;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // For drawing without stalls: the pictures the game shows in this image's place later, and the
  // size (in its own units, at a scale of 1) it grows to while it shows, when either differs
  // from what it has when its scene loads. Both are drawn into pixels at the load.
  std::vector<SpriteRef> alsoShows;
  Vec2 growsTo{0, 0};

  void setSprite(const SpriteRef& s) { sprite = s; }
  // "fade to a in d s": real time, the time scale has no effect; 0 s sets at once.
  void crossFadeAlpha(float alpha, float duration);
  float fadeAlpha() const { return fadeAlpha_; }
  float alpha() const { return color.a * fadeAlpha_; }
  bool fading() const { return fadeDuration_ > 0; }

  void update() override;
  // Brings the cross-fade to real time `now` (the drawing does so before it reads the alpha).
  void advanceFade(double now);

 private:
  float fadeAlpha_ = 1;
  float fadeFrom_ = 1;
  float fadeTo_ = 1;
  double fadeStart_ = 0;
  float fadeDuration_ = 0;
};

}  // namespace engine
