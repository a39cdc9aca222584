/*
 * Holds weak references to tweeners and advances the enabled ones once a frame; the registered_
 * flag, shared with Tweener, keeps one from being listed twice.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/World.h"
#include "engine/tween/Tweener.h"

namespace engine {

void TweenSystem::add(Tweener& tweener) {
  tweener.registered_ = true;
  tweeners_.push_back(std::static_pointer_cast<Tweener>(tweener.shared_from_this()));
}

void TweenSystem::tweens(World& world) {
  const double scaled = world.time().deltaTime;
  const double real = world.time().unscaledDeltaTime;
  bool dropped = false;
  // Index loop: a finish callback may enable more tweens, which join this same pass.
  for (size_t i = 0; i < tweeners_.size(); ++i) {
    auto t = tweeners_[i].lock();
    if (!t || !t->isActiveAndEnabled()) {
      // Lets onEnable add the tween again later.
      if (t) t->registered_ = false;
      // Emptied, not erased, so that the indices hold until the loop ends.
      tweeners_[i].reset();
      dropped = true;
      continue;
    }
    t->advance(scaled, real);
  }
  if (dropped) std::erase_if(tweeners_, [](const auto& w) { return w.expired(); });
}

}  // namespace engine
