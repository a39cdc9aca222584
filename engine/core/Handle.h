#pragma once

#include <memory>

namespace engine {

// A reference to an object or component that may die. It reads as empty once its target
// has been destroyed (at the end of the frame in which destruction was asked for), so a
// handle never dangles.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& target) : target_(target) {}
  template <class U>
  Handle(const Handle<U>& other) : target_(other.weak()) {}

  // Valid until the end of the current frame: only end-of-frame destruction releases targets.
  T* get() const { return target_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !target_.expired(); }
  const std::weak_ptr<T>& weak() const { return target_; }
  void reset() { target_.reset(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

 private:
  std::weak_ptr<T> target_;
};

class Object;
class Component;
using ObjectHandle = Handle<Object>;

}  // namespace engine
