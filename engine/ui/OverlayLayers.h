#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {

class Object;
class World;

// Object trees drawn above everything else, the scene sprites included, and asked first for
// every press: for what no scene may cover, such as a notice over the whole screen. A layer is
// a persistent root; its subtree is drawn and hit like the UI tree (its scene sprites by
// sorting order within the layer, after its UI), but it takes no part in sprite masks. A press
// that misses every layer goes on to the scene as usual.
class OverlayLayers : public System {
 public:
  // The world's layers, added to it on first use.
  static OverlayLayers& of(World& world);

  // Makes `root` persistent and puts it above the layers added before.
  void add(Object& root);
  bool contains(const Object& root) const;
  // The live layers, lowest first.
  std::vector<Object*> roots() const;

 private:
  std::vector<ObjectHandle> roots_;
};

}  // namespace engine
