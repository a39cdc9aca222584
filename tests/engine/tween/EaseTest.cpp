/*
 * Checks the easing functions against a table worked out by hand, then probes their edges. The
 * first test walks the table row by row, taking each curve from enumeration value to name and
 * back, and then evaluates it at times 0, 0.5 and 1. The second covers falling and negative
 * ranges, times outside 0..1, values beyond the enumeration, and name lookups that must fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct Curve {
  EaseType type;
  const char* name;
  float atHalf;  // From the curve's equation, normalised to start 0 and end 1.
};

// In the enumeration's order; the halfway values are worked out from each equation by hand.
const std::vector<Curve> kCurves{
    {EaseType::easeInQuad, "easeInQuad", 0.25f},
    {EaseType::easeOutQuad, "easeOutQuad", 0.75f},
    {EaseType::easeInOutQuad, "easeInOutQuad", 0.5f},
    {EaseType::easeInCubic, "easeInCubic", 0.125f},
    {EaseType::easeOutCubic, "easeOutCubic", 0.875f},
    {EaseType::easeInOutCubic, "easeInOutCubic", 0.5f},
    {EaseType::easeInQuart, "easeInQuart", 0.0625f},
    {EaseType::easeOutQuart, "easeOutQuart", 0.9375f},
    {EaseType::easeInOutQuart, "easeInOutQuart", 0.5f},
    {EaseType::easeInQuint, "easeInQuint", 0.03125f},
    {EaseType::easeOutQuint, "easeOutQuint", 0.96875f},
    {EaseType::easeInOutQuint, "easeInOutQuint", 0.5f},
    {EaseType::easeInSine, "easeInSine", 0.2928932f},    // 1 - cos(pi / 4)
    {EaseType::easeOutSine, "easeOutSine", 0.7071068f},  // sin(pi / 4)
    {EaseType::easeInOutSine, "easeInOutSine", 0.5f},
    {EaseType::easeInExpo, "easeInExpo", 0.03125f},  // 2^-5
    {EaseType::easeOutExpo, "easeOutExpo", 0.96875f},
    {EaseType::easeInOutExpo, "easeInOutExpo", 0.5f},
    {EaseType::easeInCirc, "easeInCirc", 0.1339746f},  // 1 - sqrt(3 / 4)
    {EaseType::easeOutCirc, "easeOutCirc", 0.8660254f},
    {EaseType::easeInOutCirc, "easeInOutCirc", 0.5f},
    {EaseType::linear, "linear", 0.5f},
    {EaseType::spring, "spring", 1.1767767f},  // 1 - cos(1.25 pi) / 4: past the end
    {EaseType::easeInBounce, "easeInBounce", 0.234375f},
    {EaseType::easeOutBounce, "easeOutBounce", 0.765625f},  // 7.5625 (1/22)^2 + 0.75
    {EaseType::easeInOutBounce, "easeInOutBounce", 0.5f},
    {EaseType::easeInBack, "easeInBack", -0.0876975f},  // 0.25 (2.70158 / 2 - 1.70158)
    {EaseType::easeOutBack, "easeOutBack", 1.0876975f},
    {EaseType::easeInOutBack, "easeInOutBack", 0.5f},
    {EaseType::easeInElastic, "easeInElastic", -0.015625f},  // -2^-5 sin(pi / 6)
    {EaseType::easeOutElastic, "easeOutElastic", 1.015625f},
    {EaseType::easeInOutElastic, "easeInOutElastic", 0.5f},
    {EaseType::punch, "punch", -0.25f},  // (1 - t)^2 sin(3 pi t): swung back past the start
};

TEST(EaseTest, EveryCurveAtItsStartMiddleAndEnd) {
  // An assertion rather than an expectation: with a row missing or added, the index check below
  // would report misleading failures for the rows after it.
  ASSERT_EQ(kCurves.size(), static_cast<size_t>(kEaseTypeCount));
  for (size_t i = 0; i < kCurves.size(); ++i) {
    const Curve& c = kCurves[i];
    // The row index must equal the enumeration value, so a new curve needs its row at the matching
    // place in the table.
    EXPECT_EQ(static_cast<size_t>(c.type), i) << c.name;
    EXPECT_STREQ(easeName(c.type), c.name);
    EaseType named{};
    EXPECT_TRUE(easeFromName(c.name, named));
    EXPECT_EQ(named, c.type);
    // From 10 to 30: exact ends (a punch settles back on its start).
    EXPECT_EQ(ease(c.type, 10, 30, 0), 10) << c.name;
    // The table holds fractions of the way, so they are scaled to the range here: spring gives 10
    // + 20 * 1.1767767 = 33.54, beyond the end, and easeInBack gives 8.25, before the start. The
    // tolerance applies after that scaling.
    EXPECT_NEAR(ease(c.type, 10, 30, 0.5f), 10 + 20 * c.atHalf, 2e-4f) << c.name;
    EXPECT_EQ(ease(c.type, 10, 30, 1), c.type == EaseType::punch ? 10 : 30) << c.name;
  }
}

TEST(EaseTest, CurvesRunBetweenAnyEndsAndClampTheirTime) {
  // A falling value (scale from 1 to 0.65) and times outside 0..1.
  EXPECT_NEAR(ease(EaseType::easeInQuad, 1, 0.65f, 0.5f), 0.9125f, 1e-6f);
  // The fraction 0.765625 of a span of 10, counted from -5.
  EXPECT_NEAR(ease(EaseType::easeOutBounce, -5, 5, 0.5f), 2.65625f, 1e-5f);
  EXPECT_EQ(ease(EaseType::easeOutExpo, 2, 4, 1.5f), 4);
  // Without clamping, a time of -1 would put this curve far below its start.
  EXPECT_EQ(ease(EaseType::easeInBack, 2, 4, -1), 2);
  EXPECT_EQ(ease(static_cast<EaseType>(99), 0, 8, 0.25f), 2);  // Unknown: linear.
  EXPECT_STREQ(easeName(static_cast<EaseType>(99)), "?");
  EaseType unused{};
  // A name that merely begins with a valid one must not match.
  EXPECT_FALSE(easeFromName("easeInQuadratic", unused));
  LoopType loop{};
  EXPECT_TRUE(loopFromName("pingPong", loop));
  EXPECT_EQ(loop, LoopType::pingPong);
  // Lookup is case-sensitive.
  EXPECT_FALSE(loopFromName("pingpong", loop));
}

}  // namespace
