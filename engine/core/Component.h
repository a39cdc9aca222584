#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Arg.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace engine {

class ComponentType;
class Object;
class World;

// Base of every component. The world calls the lifecycle steps in this order: awake (when the
// object is first active in hierarchy), onEnable (each time it becomes enabled and active),
// start (once, before its first update), update / lateUpdate / fixedUpdate, trigger callbacks,
// onApplicationPause, onDisable, onDestroy.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  World& world() const;
  const ComponentType& type() const { return *type_; }
  // The role its type was registered with (see TypeBuilder::role); Role{} when none.
  template <class Role>
  Role role() const {
    return static_cast<Role>(roleValue());
  }
  // Kept with the component: the renderer asks it of ten thousand mask stamps a frame.
  std::uint8_t roleValue() const { return role_; }
  Handle<Component> handle() { return Handle<Component>(shared_from_this()); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Destruction was asked for and takes effect at the end of this frame.
  bool destroyPending() const { return destroyPending_; }

  // Lifecycle. The per-frame steps mark themselves unused the first time the default runs,
  // so the world stops calling them.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() { wants_ &= ~kWantsUpdate; }
  virtual void lateUpdate() { wants_ &= ~kWantsLateUpdate; }
  virtual void fixedUpdate() { wants_ &= ~kWantsFixedUpdate; }
  // `other` is the collider component of the other object.
  virtual void onTriggerEnter2D(Component& other) { (void)other; }
  virtual void onTriggerStay2D(Component& other) { (void)other; }
  virtual void onTriggerExit2D(Component& other) { (void)other; }
  virtual void onApplicationPause(bool paused) { (void)paused; }
  // The window lost (false) or regained the player's attention.
  virtual void onApplicationFocus(bool focused) { (void)focused; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Timed sequences owned by this component; they end when it is destroyed.
  void startCoroutine(Sequence sequence, std::string name = {});
  // Starts a sequence registered for this component's type; false if there is none.
  bool startCoroutine(std::string_view name, const Arg& arg = {});
  void stopCoroutine(std::string_view name);
  void stopAllCoroutines();

  // Calls of this component's operations by name, after scaled seconds.
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float delay, float interval);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;

  // Lookup by name or path among active objects; logs one warning when nothing is found.
  Object* find(std::string_view name) const;
  // The same without the warning, for code that tests whether an object exists.
  Object* tryFind(std::string_view name) const;
  void log(std::string_view line) const;

 private:
  friend class Object;
  friend class World;
  friend class SceneLoader;

  static constexpr unsigned kWantsUpdate = 1, kWantsLateUpdate = 2, kWantsFixedUpdate = 4;

  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint8_t role_ = 0;  // type_'s role
  // Sets type_ and what is kept of it.
  void setType(const ComponentType* type);
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet.
  bool destroyPending_ = false;
  bool destroyed_ = false;
  unsigned wants_ = kWantsUpdate | kWantsLateUpdate | kWantsFixedUpdate;
};

}  // namespace engine
