/*
 * Pins down the arithmetic that drawing, chance, timing and option parsing rest on, with values
 * chosen at the edges where a plain cast or comparison would go wrong. The tests are independent
 * of each other; the random bounds alone need a host, and a minimal one supplies a chosen value.
 */
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/scene.h"
#include "raster/numeric.h"

namespace quorla {
namespace {

// A half goes to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4, and the same holds below
// zero. Adding 0.5 and cutting off would give 3 for the first.
TEST(Numeric, RoundsHalvesToEven) {
  const struct {
    double x;
    int32_t r;
  } table[] = {{2.5, 2},           {3.5, 4},     {-0.5, 0},    {-1.5, -2},   {18.5, 18},
               {2 * 18.5 + 1, 38}, {0.49999, 0}, {100.5, 100}, {101.5, 102}, {-2.5, -2}};
  for (const auto& t : table) EXPECT_EQ(Round(t.x), t.r) << t.x;
  // Single-precision sums rounded as the drawing does it.
  EXPECT_EQ(Round(2.0f * 18.5f + 1.0f), 38);
  // A value too large for 16 bits stops at the top of the range instead of wrapping.
  EXPECT_EQ(Round16(1e9), 32767);
  EXPECT_EQ(Round(std::nan("")), INT32_MIN);
}

// A cast to int would cut -0.5 to 0; Floor must go to the next lower number.
TEST(Numeric, FloorGoesDown) {
  EXPECT_EQ(Floor(-0.5), -1);
  EXPECT_EQ(Floor(2.99), 2);
}

// A host whose random value is fixed; nothing else is used.
class FixedRandom : public Host {
 public:
  float r = 0;
  uint32_t Tick() override { return 0; }
  void Pump() override {}
  void WaitUntil(uint32_t) override {}
  bool Alive() override { return true; }
  void Present() override {}
  float Random() override { return r; }
  TextSize MeasureLabel(int) override { return {}; }
  void PrintLabel(int, int, int) override {}
  Surface& BackingImage() override { return s; }
  Surface s;
};

TEST(Random, LargestValueStaysBelowEveryBoundUpTo2To24) {
  FixedRandom h;
  h.r = 1.0f - 0x1p-24f;  // the largest value the generator can give
  // At the last bound, 2 to the 24th, the product is exactly 16777215, one below the bound. With a
  // bound of 3 it is just under 3 and the result is cut to 2, so it can serve as an index.
  for (double n : {2.0, 3.0, 6.0, 57.0, 88.18, 1000.0, 65535.0, 16777215.0, 16777216.0})
    EXPECT_LT(RandomBelow(h, n), n) << n;
  EXPECT_EQ(RandomBelow(h, 3), 2);
}

TEST(Random, GeneratorStaysInUnitIntervalAndIsSeedable) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float x = a.Next();
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    EXPECT_EQ(x, b.Next());
    // The third generator is advanced in every round to stay in step; one differing value is
    // enough.
    if (x != c.Next()) differs = true;
  }
  EXPECT_TRUE(differs);
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(Tick, DeadlinesWorkAcrossTheWrap) {
  const struct {
    uint32_t tick, deadline;
    // The order is judged by the difference modulo 2 to the 32nd. Up to 0x7FFFFFFF past the
    // deadline counts as reached, while 0x80000000 counts as still ahead, so a deadline must lie
    // less than half the range away.
    bool reached;
  } table[] = {{100, 100, true},
               {99, 100, false},
               {0xFFFFFFF0u, 0x00000010u, false},  // deadline past the wrap
               {0x00000010u, 0x00000010u, true},
               {0x00000020u, 0xFFFFFFF0u, true},  // tick past the wrap
               {0x7FFFFFFFu, 0u, true},
               {0x80000000u, 0u, false}};
  for (const auto& t : table) EXPECT_EQ(TickReached(t.tick, t.deadline), t.reached) << t.tick;
  const uint32_t start = 0xFFFFFF00u;
  const uint32_t deadline = start + 0x200u;  // wraps to 0x100
  EXPECT_FALSE(TickReached(start + 0x1FFu, deadline));
  EXPECT_TRUE(TickReached(start + 0x200u, deadline));
}

// Signs other than a minus, spaces, prefixes and trailing characters all make the text invalid,
// while leading zeros are allowed. A number outside the range, even one too long for the type,
// gives nothing and is not clamped.
TEST(ParseNumber, TheWholeTextWithinTheRangeOrNothing) {
  const struct {
    const char* text;
    std::optional<long long> want;
  } table[] = {{"7", 7},   {"0", 0},
               {"-3", -3}, {"10", 10},
               {"11", {}}, {"-4", {}},
               {"+1", {}}, {" 1", {}},
               {"1 ", {}}, {"1x", {}},
               {"", {}},   {"0x5", {}},
               {"007", 7}, {"99999999999999999999", {}}};
  for (const auto& t : table) EXPECT_EQ(ParseNumber<long long>(t.text, -3, 10), t.want) << t.text;
  EXPECT_EQ(ParseNumber<uint32_t>("-1", 0, UINT32_MAX), std::nullopt);
  EXPECT_EQ(ParseNumber<uint32_t>("4294967295", 1, UINT32_MAX), 4294967295u);
  EXPECT_EQ(ParseNumber<uint32_t>("4294967296", 1, UINT32_MAX), std::nullopt);
  // In base 16 both letter cases are digits. The u at the end of the expected value is its
  // unsigned suffix, so the result is 506.
  EXPECT_EQ(ParseNumber<uint32_t>("1fA", 1, UINT32_MAX, 16), 0x1fau);
  EXPECT_EQ(ParseNumber(std::string_view("2.5"), 0.001, 10.0), 2.5);
  EXPECT_EQ(ParseNumber(std::string_view("1e3"), 0.001, 1e7), std::nullopt);  // fixed only
  EXPECT_EQ(ParseNumber(std::string_view("0.0001"), 0.001, 1e7), std::nullopt);
}

}  // namespace
}  // namespace quorla
