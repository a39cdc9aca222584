/*
 * Keeps one program-wide list of tasks, which slots join and leave and the main loop runs in turn.
 */
#include "engine/platform/MainLoopWork.h"

#include <chrono>

namespace engine {

std::list<MainLoopWork::Task>& MainLoopWork::tasks() {
  static std::list<Task> all;
  return all;
}

// List iterators survive other insertions and erasures, so at_ stays valid.
MainLoopWork::Slot::Slot(Task task) : at_(tasks().insert(tasks().end(), std::move(task))) {}

MainLoopWork::Slot::~Slot() {
  tasks().erase(at_);
}

bool MainLoopWork::run(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto& all = tasks();
  for (;;) {
    bool any = false;
    for (auto& task : all) {
      // The task comes first, or || would skip it.
      any = task() || any;
      if (std::chrono::steady_clock::now() >= until) return any;
    }
    if (!any) return false;
  }
}

}  // namespace engine
