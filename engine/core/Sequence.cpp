/*
 * Records in the promise which clock, frame and due time decide when a suspended sequence may
 * resume.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Scheduler.h"

namespace engine {

void WaitFor::await_suspend(Sequence::HandleType h) const {
  auto& p = h.promise();
  p.wake.clock = clock;
  p.wake.frame = p.scheduler ? p.scheduler->frame() : 0;
  p.wake.due = (p.scheduler ? p.scheduler->now(clock) : 0) + seconds;
}

}  // namespace engine
