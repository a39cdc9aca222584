#pragma once

namespace engine {

class ComponentRegistry;

// Registers "TweenPosition", "TweenScale", "TweenRotation" and "TweenAlpha" with their scene
// fields (from, to, duration, delay, ease, style, ignoreTimeScale, onFinished) and their
// operations "PlayForward", "PlayReverse" and "ResetToBeginning".
void registerTweenComponents(ComponentRegistry& registry);

}  // namespace engine
