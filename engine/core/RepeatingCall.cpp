/*
 * A coroutine begun in start() waits out the delay, then alternates between firing the calls and
 * waiting.
 */
#include "engine/core/RepeatingCall.h"

namespace engine {

void RepeatingCall::start() {
  startCoroutine(run(), "RepeatingCall");
}

Sequence RepeatingCall::run() {
  if (delay > 0) co_await waitSeconds(delay);
  for (;;) {
    onCall.invoke(&object());
    if (interval <= 0) co_return;
    co_await waitSeconds(interval);
  }
}

}  // namespace engine
