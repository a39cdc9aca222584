/*
 * Switches a component on and off with its callbacks, and passes its timing, lookup and log calls
 * on to the world of its object. Sequences and delayed calls go to the world's scheduler with this
 * component as their owner. World access goes through object_, so these calls need a component
 * that is attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentType.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

World& Component::world() const {
  return object_->world();
}

void Component::setType(const ComponentType* type) {
  type_ = type;
  role_ = type ? type->role() : 0;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so under an inactive object the change is remembered without any
  // callback.
  if (destroyed_ || !object_ || !object_->inScene_ || !object_->activeInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    // Set before the callback, so that an onEnable which disables its own component gets the
    // matching onDisable. The flag also keeps either callback from running twice in a row.
    enabledCalled_ = true;
    onEnable();
    world().queueStart(*this);
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  // A pending destruction does not count here; the component stays active until destroyed_ is set.
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::startCoroutine(Sequence sequence, std::string name) {
  world().scheduler().start(*this, std::move(sequence), std::move(name));
}

bool Component::startCoroutine(std::string_view name, const Arg& arg) {
  const SequenceInfo* info = type_ ? type_->sequence(name) : nullptr;
  if (!info) {
    world().log().warn("no sequence \"" + std::string(name) + "\" on " +
                       (type_ ? type_->name() : std::string("component")));
    return false;
  }
  // The sequence is built from the argument now and started under its registered name, which is
  // the name stopCoroutine needs.
  startCoroutine(info->make(*this, arg), std::string(name));
  return true;
}

void Component::stopCoroutine(std::string_view name) {
  world().scheduler().stop(*this, name);
}
void Component::stopAllCoroutines() {
  world().scheduler().stopAll(*this);
}

void Component::invoke(std::string_view method, float delay) {
  world().scheduler().invoke(*this, std::string(method), delay);
}

void Component::invokeRepeating(std::string_view method, float delay, float interval) {
  world().scheduler().invoke(*this, std::string(method), delay, interval);
}

void Component::cancelInvoke(std::string_view method) {
  world().scheduler().cancel(*this, method);
}
void Component::cancelInvoke() {
  world().scheduler().cancelAll(*this);
}
bool Component::isInvoking(std::string_view method) const {
  return world().scheduler().isInvoking(*this, method);
}

Object* Component::find(std::string_view name) const {
  return world().find(name);
}
Object* Component::tryFind(std::string_view name) const {
  return world().tryFind(name);
}
void Component::log(std::string_view line) const {
  world().log().line(line);
}

}  // namespace engine
