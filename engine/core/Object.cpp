/*
 * Keeps the object tree, its transforms and the component lifecycle in step. Parents own children
 * through shared pointers while parent_ is a plain back pointer, so a move changes both sides.
 * Components wake when their object becomes active in the hierarchy, or on joining one that
 * already is; both paths share awoken_ and enabledCalled_, which keep a step from running twice.
 * World values are computed on demand from the local ones.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int Object::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

// `index` counts places after the object has been taken out: moving A to 1 in [A, B, C] first
// leaves [B, C], then gives [B, A, C]. Values out of range are clamped; a root stays as it is.
void Object::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = siblingIndex();
  auto self = s[from];
  s.erase(s.begin() + from);
  const int to = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + to, std::move(self));
}

void Object::setAsLastSibling() {
  setSiblingIndex(1 << 30);
}

// For "A/B" the first pass looks for "A" and leaves "B". The first child with a matching name is
// taken, with no way back to a namesake; an empty path returns the object itself.
Object* Object::findChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

void Object::setParent(Object* parent) {
  if (parent == parent_) return;
  // Holds the object alive while it passes from one owner to the next.
  std::shared_ptr<Object> self = shared_from_this();
  world_->detach(*this);
  if (parent) {
    parent->children_.push_back(self);
    parent_ = parent;
    markWants();
  } else {
    parent_ = nullptr;
    world_->sceneRoots_.push_back(self);
  }
  updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Outside a scene only the flag is stored; no lifecycle step runs.
  if (inScene_) updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::updateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Descendants depend on this flag alone, so an unchanged value ends the walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Copies: a lifecycle step may add components or children.
  auto components = components_;
  if (now) {
    for (auto& c : components) {
      if (c->destroyed_) continue;
      // A component's creation step may deactivate its object; the rest wait for the next
      // activation.
      if (!activeInHierarchy_) break;
      if (!c->awoken_) {
        // Set before the call, so that an awake() that toggles the object cannot run twice.
        c->awoken_ = true;
        c->awake();
      }
      if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->onEnable();
        world_->queueStart(*c);
      }
    }
  } else {
    for (auto& c : components) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
    }
  }
  auto children = children_;
  // Passes on the current flag, not `now`: a callback above may have changed it.
  for (auto& child : children) child->updateActiveInHierarchy(activeInHierarchy_);
}

Vec3 Object::localEulerAngles() const {
  const Vec3 e = transform_.localEulerAngles;
  return {normalizeDegrees(e.x), normalizeDegrees(e.y), normalizeDegrees(e.z)};
}

Affine2 Object::localMatrix() const {
  return Affine2::trs(transform_.localPosition.xy(), transform_.localEulerAngles.z,
                      transform_.localScale.xy());
}

Affine2 Object::worldMatrix() const {
  Affine2 m = localMatrix();
  // Each parent multiplies on the left, so the root's matrix is applied last.
  for (const Object* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vec3 Object::position() const {
  const Vec2 p = parent_ ? parent_->worldMatrix().apply(transform_.localPosition.xy())
                         : transform_.localPosition.xy();
  float z = transform_.localPosition.z;
  // Depth is a plain sum; the parents' rotation and scale do not touch z.
  for (const Object* q = parent_; q; q = q->parent_) z += q->transform_.localPosition.z;
  return {p.x, p.y, z};
}

void Object::setPosition(Vec3 worldPosition) {
  Vec2 local = worldPosition.xy();
  float z = worldPosition.z;
  if (parent_) {
    local = localPoint(parent_->worldMatrix(), local);
    z -= parent_->position().z;
  }
  transform_.localPosition = {local.x, local.y, z};
}

Vec3 Object::eulerAngles() const {
  Vec3 e = transform_.localEulerAngles;
  for (const Object* p = parent_; p; p = p->parent_) e = e + p->transform_.localEulerAngles;
  return {normalizeDegrees(e.x), normalizeDegrees(e.y), normalizeDegrees(e.z)};
}

void Object::setEulerAngles(Vec3 worldAngles) {
  Vec3 parentAngles;
  for (const Object* p = parent_; p; p = p->parent_)
    parentAngles = parentAngles + p->transform_.localEulerAngles;
  transform_.localEulerAngles = worldAngles - parentAngles;
}

void Object::rotateAround(Vec2 worldPoint, float degrees) {
  const Vec3 p = position();
  const Affine2 r = Affine2::trs({}, degrees, {1, 1});
  // Turning (3, 1) about (1, 1) by 90 degrees takes the offset (2, 0) to (0, 2), which gives (1,
  // 3). The object's own angle then grows by the same amount.
  const Vec2 moved = worldPoint + r.applyVector(p.xy() - worldPoint);
  setPosition({moved.x, moved.y, p.z});
  transform_.localEulerAngles.z += degrees;
}

void Object::markWants() {
  for (Object* o = this; o; o = o->parent_) o->subtreeWants_ = ~0u;
}

Component* Object::add(const ComponentType& type) {
  auto component = type.create();
  Component* raw = component.get();
  attachComponent(std::move(component));
  return raw;
}

Component* Object::getByType(const ComponentType& type) const {
  for (const auto& c : components_)
    if (c->type_ == &type && !c->destroyed_) return c.get();
  return nullptr;
}

void Object::attachComponent(std::shared_ptr<Component> component) {
  component->object_ = this;
  if (!component->type_) {
    const Component& c = *component;
    // A component without a type, as from add<T>(), is looked up by its dynamic class; getByType()
    // compares this pointer.
    component->setType(world_->registry().find(std::type_index(typeid(c))));
  }
  components_.push_back(component);
  markWants();
  if (inScene_ && activeInHierarchy_) {
    component->awoken_ = true;
    component->awake();
    // Asked again because awake() may have deactivated the object or disabled the component.
    if (component->enabled_ && activeInHierarchy_) {
      component->enabledCalled_ = true;
      component->onEnable();
      world_->queueStart(*component);
    }
  }
}

}  // namespace engine
