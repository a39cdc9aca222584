/*
 * Holds handles to persistent roots in the order they were added, which is also their order from
 * lowest to top-most.
 */
#include "engine/ui/OverlayLayers.h"

#include <algorithm>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

OverlayLayers& OverlayLayers::of(World& world) {
  if (auto* layers = world.system<OverlayLayers>()) return *layers;
  return world.addSystem(std::make_unique<OverlayLayers>());
}

void OverlayLayers::add(Object& root) {
  root.world().dontDestroyOnLoad(root);
  // Handles of objects that are gone are dropped here, so the list does not grow with them.
  std::erase_if(roots_, [](const ObjectHandle& h) { return !h; });
  roots_.push_back(root.handle());
}

bool OverlayLayers::contains(const Object& root) const {
  return std::any_of(roots_.begin(), roots_.end(),
                     [&](const ObjectHandle& h) { return h.get() == &root; });
}

std::vector<Object*> OverlayLayers::roots() const {
  std::vector<Object*> out;
  // An object waiting for destruction still has a live handle, so it is filtered out separately.
  for (const auto& h : roots_)
    if (Object* o = h.get(); o && !o->destroyPending()) out.push_back(o);
  return out;
}

}  // namespace engine
