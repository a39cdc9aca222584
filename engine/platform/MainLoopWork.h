#pragma once

#include <functional>
#include <list>
#include <optional>

namespace engine {

// The work of the game's workers where they have no threads (platform::kThreads false): each
// worker adds a task that does one small piece of its work (a picture, a file) and tells
// whether more is waiting, and the main loop runs the tasks in turn for what is left of each
// frame's time. One per program, as the threads it stands for are.
class MainLoopWork {
 public:
  // Does one piece of work; false when there was none left.
  using Task = std::function<bool()>;

  // A task's place in the loop; the task is taken out when its slot goes.
  class Slot {
   public:
    explicit Slot(Task task);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

   private:
    std::list<Task>::iterator at_;
  };

  // Runs the tasks in turn until `seconds` have passed or none has work left (at least one
  // piece, so that work always moves on); returns whether work is left.
  static bool run(double seconds);

 private:
  static std::list<Task>& tasks();
};

}  // namespace engine
