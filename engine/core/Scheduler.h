#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;
class World;

// Runs the timed sequences and the delayed and repeated calls by name, between frames.
// Everything here belongs to a component and ends when that component dies.
class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void start(Component& owner, Sequence sequence, std::string name);
  void stop(const Component& owner, std::string_view name);
  // Ends the sequences of that name of every owner.
  void stopNamed(std::string_view name);
  void stopAll(const Component& owner);

  void invoke(Component& owner, std::string method, double delay, double interval = -1);
  void cancel(const Component& owner, std::string_view method);
  void cancelAll(const Component& owner);
  bool isInvoking(const Component& owner, std::string_view method) const;

  // Runs the calls and sequences that are due (phase of the frame after the updates).
  void tick();
  // Ends everything a component owns (it is being destroyed).
  void dropOwner(const Component& owner);

  // Ends every sequence and call (the world is going away).
  void clear();

  double now(Wake::Clock clock) const;
  std::uint64_t frame() const;
  size_t sequenceCount() const { return sequences_.size(); }
  size_t callCount() const { return calls_.size(); }

 private:
  struct RunningSequence {
    std::weak_ptr<Component> owner;
    const Component* key;
    std::string name;
    Sequence::HandleType handle;
  };
  struct DelayedCall {
    std::weak_ptr<Component> owner;
    const Component* key;
    std::string method;
    double due;
    double interval;  // < 0: once.
    bool cancelled = false;
  };

  bool isDue(const Wake& wake) const;
  // Resumes until the next wait; false when the sequence has ended.
  bool resume(RunningSequence& s);

  World& world_;
  std::vector<RunningSequence> sequences_;
  std::vector<DelayedCall> calls_;
  bool ticking_ = false;
};

}  // namespace engine
