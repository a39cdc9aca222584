#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/state/SoundEffect.h"

class SoundEffectPlay;

// What the screens' controllers look up by name at the moment of use.
namespace screens {

// The component T of the active object `name`, or nullptr (with the one warning of a missing
// object).
template <class T>
T* part(const engine::Component& owner, std::string_view name) {
  engine::Object* o = owner.find(name);
  return o ? o->get<T>() : nullptr;
}

// The sound player on "SoundEffects" (empty, with a warning, when the scene has none).
engine::Handle<SoundEffectPlay> soundPlayer(const engine::Component& owner);
// Plays an effect now, when the scene has a sound player.
void click(const engine::Handle<SoundEffectPlay>& player,
           SoundEffect effect = SoundEffect::kButton);
// Enables or disables the image of the object `name`.
void showImage(const engine::Component& owner, std::string_view name, bool shown);
// The back buttons: the music goes, so that the main menu brings its own; then the main menu
// loads. The ad facade and the networks' layers stay: they live as long as the process, and a
// new facade would hand the consent to the networks a second time.
void leaveForMainMenu(engine::Component& owner);

}  // namespace screens
