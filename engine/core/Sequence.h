#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include "engine/platform/Coroutine.h"

namespace engine {

class Scheduler;

// When a suspended sequence may go on.
struct Wake {
  enum class Clock { Frame, Scaled, Real, Wall };
  Clock clock = Clock::Frame;
  double due = 0;           // Seconds on that clock.
  std::uint64_t frame = 0;  // Frame of the suspension; resumption is always in a later frame.
};

// A timed sequence: a C++20 coroutine owned by a component, written as its list of steps:
//
//   Sequence Thing::Blink() {
//     co_await waitSeconds(0.5f);
//     show(...);
//   }
//
// It runs at once up to its first wait when started, then resumes between frames.
class Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    Wake wake;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(HandleType h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  HandleType release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  HandleType handle_;
};

// Awaitable waits. A wait of 0 resumes in the next frame.
struct WaitFor {
  Wake::Clock clock;
  double seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::HandleType h) const;
  void await_resume() const noexcept {}
};

inline WaitFor waitSeconds(double seconds) {
  return {Wake::Clock::Scaled, seconds};
}
inline WaitFor waitRealSeconds(double seconds) {
  return {Wake::Clock::Real, seconds};
}
// Runs on while the game is held (see Time): for what stands outside the game.
inline WaitFor waitWallSeconds(double seconds) {
  return {Wake::Clock::Wall, seconds};
}
inline WaitFor nextFrame() {
  return {Wake::Clock::Frame, 0};
}

}  // namespace engine
