/*
 * Runs component coroutines and delayed calls by method name from two lists, which tick walks once
 * per run: calls first, then sequences. An entry holds a weak pointer, to notice a dead owner, and
 * a raw key that is only compared. Stopping empties a handle and cancelling sets a flag; the
 * entries themselves are swept out after tick's loops, or by dropOwner outside a tick. A filled
 * handle owns its coroutine frame, so destroying it goes with emptying the slot or dropping the
 * entry.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Frame clocks add 1/60 s steps; a wait that ends on a frame boundary must not slip a frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  clear();
}

void Scheduler::clear() {
  for (auto& s : sequences_)
    if (s.handle) s.handle.destroy();
  sequences_.clear();
  calls_.clear();
}

double Scheduler::now(Wake::Clock clock) const {
  switch (clock) {
    case Wake::Clock::Real:
      return world_.time().unscaledTime;
    case Wake::Clock::Wall:
      return world_.time().wallTime;
    case Wake::Clock::Scaled:
    case Wake::Clock::Frame:
      return world_.time().time;
  }
  return 0;
}

std::uint64_t Scheduler::frame() const {
  return world_.time().frameCount;
}

bool Scheduler::isDue(const Wake& wake) const {
  if (frame() <= wake.frame) return false;
  if (wake.clock == Wake::Clock::Frame) return true;
  // The tolerance counts a wait as over just before its time: one due at 0.5 goes on when the
  // clock reads 0.4999995.
  return now(wake.clock) + kEpsilon >= wake.due;
}

void Scheduler::start(Component& owner, Sequence sequence, std::string name) {
  if (!sequence.valid()) return;
  // release() takes the frame over; otherwise the Sequence's destructor would destroy it when this
  // method returns.
  RunningSequence s{owner.weak_from_this(), &owner, std::move(name), sequence.release()};
  s.handle.promise().scheduler = this;
  // Runs at once up to its first wait.
  if (resume(s)) sequences_.push_back(std::move(s));
}

bool Scheduler::resume(RunningSequence& s) {
  s.handle.resume();
  // The error is copied out first, because the promise lives inside the frame that is destroyed
  // next.
  if (auto error = s.handle.promise().error) {
    s.handle.destroy();
    s.handle = {};
    std::rethrow_exception(error);
  }
  if (s.handle.done()) {
    s.handle.destroy();
    s.handle = {};
    return false;
  }
  return true;
}

void Scheduler::stop(const Component& owner, std::string_view name) {
  for (auto& s : sequences_) {
    if (s.key == &owner && s.name == name && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Scheduler::stopNamed(std::string_view name) {
  for (auto& s : sequences_) {
    if (s.name == name && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& s : sequences_) {
    if (s.key == &owner && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Scheduler::invoke(Component& owner, std::string method, double delay, double interval) {
  calls_.push_back({owner.weak_from_this(), &owner, std::move(method),
                    world_.time().time + std::max(0.0, delay), interval});
}

void Scheduler::cancel(const Component& owner, std::string_view method) {
  for (auto& c : calls_)
    if (c.key == &owner && c.method == method) c.cancelled = true;
}

void Scheduler::cancelAll(const Component& owner) {
  for (auto& c : calls_)
    if (c.key == &owner) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return c.key == &owner && !c.cancelled && c.method == method;
  });
}

void Scheduler::dropOwner(const Component& owner) {
  stopAll(owner);
  cancelAll(owner);
  // tick walks both lists by index up to a count taken beforehand, so erasing during a tick would
  // shift entries under it.
  if (!ticking_) {
    std::erase_if(sequences_, [](const RunningSequence& s) { return !s.handle; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
  }
}

void Scheduler::tick() {
  ticking_ = true;
  // Delayed calls that exist now; calls made by these calls wait for the next tick.
  const double t = world_.time().time;
  const size_t callCount = calls_.size();
  for (size_t i = 0; i < callCount; ++i) {
    if (calls_[i].cancelled || calls_[i].due > t + kEpsilon) continue;
    auto owner = calls_[i].owner.lock();
    if (!owner) {
      calls_[i].cancelled = true;
      continue;
    }
    // Copied, because the called method may invoke more calls and so move the entries of calls_.
    const std::string method = calls_[i].method;
    if (calls_[i].interval < 0) {
      calls_[i].cancelled = true;
    } else {
      // Counts from the old due time, not from now, and runs once a tick. With interval 0.5 and
      // due 1.0, a tick at 2.2 calls once and sets 1.5; the next tick calls again.
      calls_[i].due += std::max(calls_[i].interval, 1e-4);
    }
    // A component on an inactive object still gets its delayed calls, as scheduled.
    world_.call(*owner, method);
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });

  const size_t sequenceCount = sequences_.size();
  for (size_t i = 0; i < sequenceCount; ++i) {
    if (!sequences_[i].handle) continue;
    if (sequences_[i].owner.expired()) {
      sequences_[i].handle.destroy();
      sequences_[i].handle = {};
      continue;
    }
    if (!isDue(sequences_[i].handle.promise().wake)) continue;
    // Copy out: resuming may start sequences, which grows the vector.
    RunningSequence s = sequences_[i];
    // While the sequence runs its slot is empty, so a stop from inside it cannot destroy the frame
    // being executed. The handle goes back only if the sequence waits again.
    sequences_[i].handle = {};
    if (resume(s)) sequences_[i].handle = s.handle;
  }
  std::erase_if(sequences_, [](const RunningSequence& s) { return !s.handle; });
  ticking_ = false;
}

}  // namespace engine
