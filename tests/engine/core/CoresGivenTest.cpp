/*
 * Checks how many cores the process may use, as read from cgroup quota text, from a tree of
 * cpu.max files and from the thread's affinity mask. The quota tests use literal text and a
 * temporary directory, so they do not depend on the machine; the last test changes the real mask
 * and puts it back.
 */
#include "engine/core/CoresGiven.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

TEST(CoresGiven, ReadsTheCpuQuota) {
  // The text is quota then period, and the quotient is rounded up: 150000 / 100000 = 1.5 gives 2,
  // and 50000 / 100000 = 0.5 gives 1. Malformed text, a zero period or a negative quota gives no
  // limit.
  struct Case {
    const char* text;
    std::optional<unsigned> cores;
  } cases[] = {
      {"max 100000\n", std::nullopt},                         // no limit
      {"200000 100000\n", 2u},        {"150000 100000", 2u},  // a part of a core counts as one
      {"50000 100000\n", 1u},         {"1600000 100000\n", 16u},  {"", std::nullopt},
      {"garbage", std::nullopt},      {"100000 0", std::nullopt}, {"-1 100000", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CoresGiven::fromCpuMax(c.text), c.cores) << c.text;
}

TEST(CoresGiven, ATighterParentQuotaBindsItsChildren) {
  const auto root =
      std::filesystem::temp_directory_path() / ("cores-given-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "outer" / "inner");
  auto write = [](const std::filesystem::path& file, const char* text) {
    std::ofstream(file) << text;
  };
  write(root / "outer" / "inner" / "cpu.max", "max 100000\n");
  EXPECT_EQ(CoresGiven::quotaUnder(root, "/outer/inner"), std::nullopt);
  write(root / "outer" / "cpu.max", "300000 100000\n");
  // The smallest quota on the path wins: the parent's 3 holds while the child has no limit and
  // still holds when the child is given 4, until the root's 1 undercuts both.
  EXPECT_EQ(CoresGiven::quotaUnder(root, "/outer/inner"), 3u);
  write(root / "outer" / "inner" / "cpu.max", "400000 100000\n");
  EXPECT_EQ(CoresGiven::quotaUnder(root, "/outer/inner"), 3u);
  write(root / "cpu.max", "100000 100000\n");
  EXPECT_EQ(CoresGiven::quotaUnder(root, "/outer/inner"), 1u);
  std::filesystem::remove_all(root);
}

TEST(CoresGiven, CountsOnlyTheCoresOfTheAffinityMask) {
  // This thread pinned to one core reads one, whatever the machine has.
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  // Core 0 may be outside the mask this process was given, so the first permitted core is looked
  // up.
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(CoresGiven::read(), 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_LE(CoresGiven::read(), static_cast<unsigned>(CPU_COUNT(&before)));
  EXPECT_GE(CoresGiven::read(), 1u);
}
