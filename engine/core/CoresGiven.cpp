/*
 * Works out a core count as the minimum of independent limits: the affinity mask first, then the
 * cgroup v2 quotas, then the older quota and period files. A limit that is absent or unreadable
 * comes back as an empty optional and leaves the count as it was. Both cgroup versions share one
 * rounding rule, and the result is kept for the life of the process.
 */
#include "engine/core/CoresGiven.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace engine {

namespace {

// A file that cannot be opened reads as empty text, which the parsers below turn into "no limit".
std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// from_chars skips no blanks itself, hence the loop; it stops at the first character that is no
// digit, so a trailing newline does no harm.
std::optional<long long> number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// Rounds up: 150000 over 100000 gives 249999 / 100000 = 2. A quota of -1, the older hierarchy's
// "no limit", ends at the first test.
std::optional<unsigned> coresOf(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return std::nullopt;
  return static_cast<unsigned>(std::max(1LL, (quota + period - 1) / period));
}

unsigned affinityCores() {
#if !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    if (const int n = CPU_COUNT(&set); n > 0) return static_cast<unsigned>(n);
#endif
  // A page has no affinity mask: the browser's count is all there is.
  return std::max(1u, std::thread::hardware_concurrency());
}

// The cgroup v2 path of this process ("0::/user.slice/..."), empty when it has none.
std::filesystem::path unifiedCgroup() {
  std::istringstream lines(readText("/proc/self/cgroup"));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("0::", 0) == 0) return line.substr(3);
  return {};
}

}  // namespace

std::optional<unsigned> CoresGiven::fromCpuMax(std::string_view text) {
  const auto space = text.find(' ');
  if (space == std::string_view::npos || text.substr(0, space) == "max") return std::nullopt;
  const auto quota = number(text.substr(0, space)), period = number(text.substr(space + 1));
  if (!quota || !period) return std::nullopt;
  return coresOf(*quota, *period);
}

std::optional<unsigned> CoresGiven::quotaUnder(const std::filesystem::path& root,
                                               const std::filesystem::path& relative) {
  // relative_path() drops the leading slash; with it, `root / at` would discard root.
  std::optional<unsigned> tightest;
  // A parent's quota binds its children too: the least on the way up counts.
  for (std::filesystem::path at = relative.relative_path();; at = at.parent_path()) {
    if (const auto cores = fromCpuMax(readText(root / at / "cpu.max")))
      tightest = std::min(tightest.value_or(*cores), *cores);
    // Tested after the read so that root itself counts: "/a/b" is tried as a/b, a, then the empty
    // path.
    if (at.empty()) break;
  }
  return tightest;
}

unsigned CoresGiven::read() {
  unsigned cores = affinityCores();
  if (const auto quota = quotaUnder("/sys/fs/cgroup", unifiedCgroup()))
    cores = std::min(cores, *quota);
  // The older hierarchy: the quota and period in two files.
  if (const auto quota = number(readText("/sys/fs/cgroup/cpu/cpu.cfs_quota_us")))
    if (const auto period = number(readText("/sys/fs/cgroup/cpu/cpu.cfs_period_us")))
      if (const auto limit = coresOf(*quota, *period)) cores = std::min(cores, *limit);
  return std::max(1u, cores);
}

unsigned CoresGiven::count() {
  // The static's initialiser runs once, even when several threads make the first call together.
  static const unsigned cores = read();
  return cores;
}

}  // namespace engine
