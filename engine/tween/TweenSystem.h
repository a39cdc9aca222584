#pragma once

#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Tweener;

// Advances the enabled tween components (position, scale, rotation, alpha) in the tweens
// phase of the frame, in the order in which they were enabled.
class TweenSystem : public System {
 public:
  void tweens(World& world) override;
  // Called by a tween when it is enabled.
  void add(Tweener& tweener);
  // Tweens being advanced (enabled ones; disabled ones leave at the next frame).
  size_t running() const { return tweeners_.size(); }

 private:
  std::vector<std::weak_ptr<Tweener>> tweeners_;
};

}  // namespace engine
