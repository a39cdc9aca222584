#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Handle.h"

namespace engine {

class ComponentType;
struct MethodInfo;

// One call bound in scene data: an operation of a component of a target object.
struct EventBinding {
  ObjectHandle target;
  const ComponentType* type = nullptr;
  const MethodInfo* method = nullptr;
  std::string methodName;
  Arg arg;
  // No argument was written and the operation takes an object: the event passes its sender.
  bool passSender = false;
};

// A list of calls fired together (button clicks, pointer events, tween finishes).
class EventList {
 public:
  // Bindings from scene data, in their order.
  std::vector<EventBinding> bindings;

  // Calls added by code while the game runs; they do not count as scene bindings.
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  size_t sceneBindingCount() const { return bindings.size(); }
  bool empty() const { return bindings.empty() && listeners_.empty(); }

  // `sender` is handed to operations bound without an argument that take an object.
  void invoke(Object* sender = nullptr) const;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
