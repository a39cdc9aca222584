#include "engine/core/EventList.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void EventList::invoke(Object* sender) const {
  // Copies: a call may change the list (a finish callback that removes its tween).
  const auto calls = bindings;
  const auto listeners = listeners_;
  for (const auto& b : calls) {
    Object* target = b.target.get();
    if (!target || !b.type || !b.method) continue;
    Component* c = target->getByType(*b.type);
    if (!c) continue;
    if (b.passSender) {
      b.method->call(*c, sender ? sender->handle() : ObjectHandle{});
    } else {
      b.method->call(*c, b.arg);
    }
  }
  for (const auto& l : listeners) l();
}

}  // namespace engine
