#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class ComponentType;
class World;

// A named node of a scene: tag, active flag, parent and ordered children (the sibling index
// is the drawing order), a transform and an ordered list of components.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *world_; }
  ObjectHandle handle() { return ObjectHandle(shared_from_this()); }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Hierarchy. Children are owned by their parent; roots by the scene or the persistent set.
  Object* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t index) const;
  const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  // Finds a descendant by a relative path "A/B" (any active state), or nullptr.
  Object* findChild(std::string_view path) const;
  // Moves this object under `parent` (nullptr: a root of the current scene) keeping its
  // local pose.
  void setParent(Object* parent);
  // Depth-first, parents before children, siblings by index.
  template <class F>
  void visit(F&& f);

  // Transform: local values, and world (canvas) values through the parents.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Vec3 localPosition() const { return transform_.localPosition; }
  void setLocalPosition(Vec3 p) { transform_.localPosition = p; }
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 e) { transform_.localEulerAngles = e; }
  Vec3 localScale() const { return transform_.localScale; }
  void setLocalScale(Vec3 s) { transform_.localScale = s; }
  Affine2 localMatrix() const;
  Affine2 worldMatrix() const;
  Vec3 position() const;
  void setPosition(Vec3 worldPosition);
  // World Euler angles; only z is composed through the parents (a 2D scene).
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 worldAngles);
  // Turns the object about a world point by `degrees` (counter-clockwise positive).
  void rotateAround(Vec2 worldPoint, float degrees);

  // Components, in order.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* get() const;
  template <class T>
  T* add();
  Component* add(const ComponentType& type);
  Component* getByType(const ComponentType& type) const;

  bool persistent() const { return persistent_; }
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class World;
  friend class Component;
  friend class SceneLoader;

  void updateActiveInHierarchy(bool parentActive);
  // A component or child joined: the per-frame passes must look here again.
  void markWants();
  void attachComponent(std::shared_ptr<Component> component);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool inScene_ = false;         // Attached to a scene or the persistent set (lifecycle runs).
  unsigned subtreeWants_ = ~0u;  // Per-frame steps wanted below here (a superset).
  Object* parent_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_;
};

template <class F>
void Object::visit(F&& f) {
  f(*this);
  // Index loop: a visitor may append children.
  for (size_t i = 0; i < children_.size(); ++i) {
    auto keep = children_[i];
    keep->visit(f);
  }
}

template <class T>
T* Object::add() {
  auto component = std::make_shared<T>();
  T* raw = component.get();
  attachComponent(std::move(component));
  return raw;
}

template <class T>
T* Object::get() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

}  // namespace engine
