/*
 * Fires a list of calls from a coroutine: start() launches run(), which waits and invokes in turn
 * until the interval ends it.
 */
#include "engine/core/RepeatingCall.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void RepeatingCall::start() {
  startCoroutine(run(), "RepeatingCall");
}

Sequence RepeatingCall::run() {
  if (delay > 0) co_await waitSeconds(delay);
  for (;;) {
    onCall.invoke(&object());
    if (interval <= 0) co_return;
    // With a delay of 2 and an interval of 5 the waits end at about 2, 7 and 12 seconds.
    co_await waitSeconds(interval);
  }
}

void RepeatingCall::bind(TypeBuilder<RepeatingCall>& type) {
  type.doc(
          "Fires `onCall` `delay` seconds of scaled time after it starts, then every `interval` "
          "seconds (once when `interval` is 0).")
      .field("delay", &RepeatingCall::delay)
      .field("interval", &RepeatingCall::interval)
      .field("onCall", &RepeatingCall::onCall);
}

}  // namespace engine
