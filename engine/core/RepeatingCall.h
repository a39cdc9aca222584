#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Sequence.h"

namespace engine {

template <class T>
class TypeBuilder;

// Fires its calls `delay` scaled seconds after it starts, then every `interval` seconds for as
// long as it lives (once when `interval` is 0). Scenes use it for what code leaves to them:
// the first pass of an idle animation, a blink every few seconds.
class RepeatingCall : public Component {
 public:
  static constexpr const char* kTypeName = "RepeatingCall";
  // The fields and operations that scenes reach by name.
  static void bind(TypeBuilder<RepeatingCall>& type);

  float delay = 0;     // s of scaled time before the first call
  float interval = 0;  // s of scaled time between calls; 0: one call only
  EventList onCall;

  void start() override;

 private:
  Sequence run();
};

}  // namespace engine
