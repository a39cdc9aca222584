#pragma once

namespace engine {

class ComponentRegistry;

// Registers "TweenPosition", "TweenScale", "TweenRotation" and "TweenAlpha" (their fields and
// operations are bound by ValueTween::bind) and "TweenPlayer", which binds itself.
void registerTweenComponents(ComponentRegistry& registry);

}  // namespace engine
