#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// How many cores the process may run on at once: the CPUs of its affinity mask (`taskset`,
// a container's cpuset), fewer when its cgroup's CPU quota (`cpu.max`, or the older
// `cpu.cfs_quota_us`) allows less; never 0. What `std::thread::hardware_concurrency()` says
// is every core of the machine, which a pinned or limited process does not have.
class CoresGiven {
 public:
  // Read once: neither changes while a game runs, and threads are sized at their start.
  static unsigned count();

  // The cores `cpu.max` text allows ("max 100000": no limit; "150000 100000": 2, a part
  // of a core counting as one), or nothing when it sets no limit or cannot be read.
  static std::optional<unsigned> fromCpuMax(std::string_view text);
  // The tightest quota on the way from the cgroup `relative` (as /proc/self/cgroup names it)
  // up to the root of the hierarchy mounted at `root`.
  static std::optional<unsigned> quotaUnder(const std::filesystem::path& root,
                                            const std::filesystem::path& relative);
  // Every limit of this process: its affinity mask and its cgroup's quota.
  static unsigned read();
};

}  // namespace engine
