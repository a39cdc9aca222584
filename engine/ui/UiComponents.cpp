#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkinnedMeshRenderer.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/SpriteMaskPart.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tooltip.h"
#include "engine/ui/UiRole.h"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) {
  // Every setter keeps the anchored position, so the order of the keys does not matter.
  registry.add<RectTransform>("RectTransform")
      .property("anchorMin", &RectTransform::setAnchorMin)
      .property("anchorMax", &RectTransform::setAnchorMax)
      .property("pivot", &RectTransform::setPivot)
      .property("sizeDelta", &RectTransform::setSizeDelta)
      .property("anchoredPosition", &RectTransform::setAnchoredPosition)
      .method("Centre", &RectTransform::centre)
      .method("Dock", &RectTransform::dock);
  registry.add<KeyShortcut>("KeyShortcut").field("key", &KeyShortcut::key);
  registry.add<Tooltip>("Tooltip")
      .doc("A short label under its object while the pointer rests on it (\"<name>Tip\").")
      .field("text", &Tooltip::text)
      .field("delay", &Tooltip::delay);
  registry.add<Image>("Image")
      .role(UiRole::Image)
      .field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("raycastTarget", &Image::raycastTarget)
      .field("preserveAspect", &Image::preserveAspect)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillAmount", &Image::fillAmount)
      .field("maskInteraction", &Image::maskInteraction)
      .field("alsoShows", &Image::alsoShows)
      .field("growsTo", &Image::growsTo);
  registry.add<Text>("Text")
      .role(UiRole::Text)
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("bold", &Text::bold)
      .field("raycastTarget", &Text::raycastTarget);
  registry.add<Button>("Button")
      .role(UiRole::Button)
      .field("interactable", &Button::interactable)
      .field("pressedTint", &Button::pressedTint)
      .field("onClick", &Button::onClick);
  registry.add<EventTrigger>("EventTrigger")
      .field("pointerDown", &EventTrigger::pointerDown)
      .field("drag", &EventTrigger::drag)
      .field("pointerUp", &EventTrigger::pointerUp);
  registry.add<SpriteRenderer>("SpriteRenderer")
      .role(UiRole::Sprite)
      .field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("maskInteraction", &SpriteRenderer::maskInteraction)
      .field("raycastTarget", &SpriteRenderer::raycastTarget)
      .field("pivot", &SpriteRenderer::pivot)
      .field("inUiOrder", &SpriteRenderer::inUiOrder);
  registry.add<SpriteMask>("SpriteMask")
      .role(UiRole::Mask)
      .field("sprite", &SpriteMask::sprite)
      .field("size", &SpriteMask::size)
      .field("resolution", &SpriteMask::resolution)
      .field("stamps", &SpriteMask::stamps)
      .method("Rebuild", &SpriteMask::rebuild);
  registry.add<SpriteMaskPart>("SpriteMaskPart").role(UiRole::MaskPart);
  registry.add<ParticleSystem>("ParticleSystem")
      .role(UiRole::Particles)
      .field("sprite", &ParticleSystem::sprite)
      .field("count", &ParticleSystem::count)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("gravity", &ParticleSystem::gravity)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("spin", &ParticleSystem::spin)
      .field("randomAngle", &ParticleSystem::randomAngle)
      .field("color", &ParticleSystem::color)
      .field("loop", &ParticleSystem::loop)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .method("Play", &ParticleSystem::play)
      .method("Stop", &ParticleSystem::stop);
  registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .role(UiRole::Skinned)
      .field("shapes", &SkinnedMeshRenderer::shapes)
      .field("color", &SkinnedMeshRenderer::color);
}

}  // namespace engine
