#pragma once

#include "engine/core/Handle.h"

namespace engine {
class TweenEngine;
class UiInput;
class World;
}  // namespace engine
class SoundEffectPlay;

// The sound player of the scene object "SoundEffects" (empty, with one warning, if missing).
engine::Handle<SoundEffectPlay> soundPlayerOf(engine::World& world);
// The tween engine and the pointer, when the world has them.
engine::TweenEngine* tweenEngineOf(engine::World& world);
engine::UiInput* uiInputOf(engine::World& world);
