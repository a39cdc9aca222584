#pragma once

namespace engine {

class World;

// A subsystem plugged into the frame (input, physics, tweens, drawing, audio). Each phase is
// called at its place in the documented frame order of World::frame.
class System {
 public:
  virtual ~System() = default;
  virtual void input(World&) {}
  virtual void fixedStep(World&) {}
  virtual void tweens(World&) {}
  virtual void draw(World&) {}
  // The current scene's objects are about to be destroyed.
  virtual void sceneUnloading(World&) {}
  virtual void sceneLoaded(World&) {}
};

}  // namespace engine
