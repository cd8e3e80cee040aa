/*
 * Exercises the enlargement of a logical screen by a whole factor n, and the choice of that n.
 * ScaleRect is held pixel by pixel against an expectation worked out here from the source pixel at
 * x / n, y / n, both in what it writes and in what it must leave alone. The functions that choose
 * n run over tables of ratios, strings, window sizes and dpi values. ScaledScreen is driven in the
 * order a frame takes: tracking on, draw on the logical surface, ScaleDirty, then read the
 * physical one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "raster/pixel_scale.h"

namespace quorla {
namespace {

constexpr uint32_t kUntouched = Rgb(1, 2, 3);

// A w x h logical screen whose every pixel differs from every other.
Surface Numbered(int w, int h) {
  Surface s(w, h);
  // x has the low byte to itself, so pixels stay distinct while w is at most 256: (6, 4) gives
  // 0x10406.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.At(x, y) = kOpaque | static_cast<uint32_t>(0x10000 + y * 256 + x);
  return s;
}

struct ScaleCase {
  const char* what;
  Rect dirty;
  Rect want;  // in physical pixels, for n = 2 on the 7 x 5 screen below
};

// A 7 x 5 logical screen on a physical one of 7n + n - 1 by 5n + n - 1, so that at
// n > 1 there is an edge strip of n - 1 pixels at the right and the bottom.
TEST(PixelScale, DirtyRectanglesBecomeExactBlocksAndTheEdgeStripTakesTheEdgeColour) {
  // "to the right edge" covers columns 5 and 6: it starts at 10 and runs to 15, not 14, hence
  // width 5. "partly off screen" is first clipped to {0, 0, 2, 2}, then doubled.
  const ScaleCase cases[] = {
      {"inside", {2, 1, 3, 2}, {4, 2, 6, 4}},
      {"one pixel", {0, 0, 1, 1}, {0, 0, 2, 2}},
      {"to the right edge", {5, 0, 2, 1}, {10, 0, 5, 2}},
      {"to the bottom edge", {1, 3, 2, 2}, {2, 6, 4, 5}},
      {"the corner", {6, 4, 1, 1}, {12, 8, 3, 3}},
      {"the whole screen", {0, 0, 7, 5}, {0, 0, 15, 11}},
      {"partly off screen", {-2, -1, 4, 3}, {0, 0, 4, 4}},
      {"off screen", {7, 0, 3, 3}, {}},
  };
  const Surface src = Numbered(7, 5);
  // 2, 3 and 4 have unrolled block loops of their own; 5 takes the general one.
  for (int n = 1; n <= 5; ++n) {
    for (const ScaleCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " at n = " << n);
      // n - 1 is the most a division by n can leave over: at n = 3 the width is 23, still 7
      // blocks, with 2 columns to spare.
      const int pw = 7 * n + n - 1, ph = 5 * n + n - 1;
      Surface dst(pw, ph, kUntouched);
      const Rect got = ScaleRect(src, c.dirty, n, dst);
      // The n = 2 table scaled to n: block edges at n x, the strip to the far edge.
      const Rect clip = Intersect(c.dirty, src.Bounds());
      // Stays empty when nothing is left after clipping; then no pixel counts as inside and the
      // whole destination must be untouched.
      Rect want{};
      if (!clip.Empty()) {
        const int r = clip.Right() == 7 ? pw : clip.Right() * n;
        const int b = clip.Bottom() == 5 ? ph : clip.Bottom() * n;
        want = {clip.x * n, clip.y * n, r - clip.x * n, b - clip.y * n};
      }
      if (n == 2) {
        ASSERT_EQ(want, c.want);
      }
      ASSERT_EQ(got, want);
      for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
          const bool in = x >= want.x && x < want.Right() && y >= want.y && y < want.Bottom();
          // The clamp serves the strip: at n = 3, x = 21 gives column 7, one past the last, and
          // must show column 6.
          const uint32_t expect = in ? src.At(std::min(x / n, 6), std::min(y / n, 4)) : kUntouched;
          ASSERT_EQ(dst.At(x, y), expect) << "pixel " << x << "," << y;
        }
    }
  }
}

TEST(PixelScale, EveryBlockOfAFullFrameIsOneColour) {
  for (int n = 1; n <= 3; ++n) {
    const Surface src = Numbered(40, 30);
    Surface dst(40 * n + n - 1, 30 * n + n - 1, kUntouched);
    ScaleRect(src, src.Bounds(), n, dst);
    for (int by = 0; by < 30; ++by)
      for (int bx = 0; bx < 40; ++bx) {
        // The last block takes the strip too, n + n - 1 pixels: at n = 3, block 39 covers x 117 to
        // 121.
        const int w = bx == 39 ? 2 * n - 1 : n, h = by == 29 ? 2 * n - 1 : n;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            ASSERT_EQ(dst.At(bx * n + x, by * n + y), src.At(bx, by))
                << "n " << n << " block " << bx << "," << by;
      }
  }
}

TEST(PixelScale, ScaleAndLogicalScreen) {
  // Ratios round down, except that a hair below a whole number counts as that number. Results stay
  // within 1 to 8, and NaN, which fails every ordered comparison, must end at 1.
  const struct {
    double ratio;
    int n;
  } ratios[] = {{1, 1}, {1.25, 1}, {1.5, 1}, {1.9999999, 2}, {2, 2},  {2.5, 2},
                {3, 3}, {0.5, 1},  {0, 1},   {-2, 1},        {12, 8}, {0.0 / 0.0, 1}};
  for (const auto& r : ratios) EXPECT_EQ(ScaleFromRatio(r.ratio), r.n) << r.ratio;
  EXPECT_EQ(ParseScale("2"), 2);
  EXPECT_EQ(ParseScale("8"), 8);
  // Out of range text is refused, not clamped as a ratio of 12 is.
  for (const char* bad : {"", "0", "9", "22", "x", " 2", "-1"})
    EXPECT_EQ(ParseScale(bad), std::nullopt) << bad;
  // Sizes round down but not below 1: 1 / 4 would otherwise leave a screen without pixels.
  const struct {
    int w, h, n, lw, lh;
  } screens[] = {{3840, 2160, 2, 1920, 1080},
                 {2561, 1441, 2, 1280, 720},
                 {1920, 1080, 3, 640, 360},
                 {1280, 1024, 1, 1280, 1024},
                 {1, 1, 4, 1, 1}};
  for (const auto& s : screens) {
    const LogicalSize l = LogicalScreen(s.w, s.h, s.n);
    EXPECT_EQ(l.w, s.lw);
    EXPECT_EQ(l.h, s.lh);
  }
}

TEST(PixelScale, AWindowOfNoKnownScreenKeepsAtLeast1080pLogical) {
  // The tighter side decides: 7680 x 2160 has room for 4 across but only 2 down, so 2.
  const struct {
    int w, h, n;
  } windows[] = {{3840, 2160, 2}, {3839, 2160, 1}, {3840, 2159, 1},  {1920, 1080, 1},
                 {320, 240, 1},   {0, 0, 1},       {-5, 100, 1},     {5760, 3240, 3},
                 {7680, 4320, 4}, {7680, 2160, 2}, {15360, 8640, 8}, {40000, 40000, 8}};
  for (const auto& w : windows) EXPECT_EQ(ScaleForWindow(w.w, w.h), w.n) << w.w << "x" << w.h;
}

TEST(PixelScale, TheDpiDecidesWhereItGivesTwoOrMoreElseTheSize) {
  // 96 dpi counts as 1, so 191 falls short of 2 and the size is asked instead. 1000 dpi is capped
  // at 8 even on a small screen.
  const struct {
    double dpi;
    int w, h, n;
  } screens[] = {{100, 5120, 2880, 2}, {96, 3840, 2160, 2},  {0, 3840, 2160, 2},
                 {191, 1920, 1080, 1}, {192, 1920, 1080, 2}, {288, 3840, 2160, 3},
                 {144, 7680, 4320, 4}, {1000, 640, 480, 8}};
  for (const auto& s : screens)
    EXPECT_EQ(ScaleFor(s.dpi, s.w, s.h), s.n) << s.dpi << " dpi, " << s.w << "x" << s.h;
}

TEST(PixelScale, AScaledScreenShowsTheLogicalOnesDirtyRectanglesInBlocks) {
  // At 1 the game draws straight into what the window shows.
  ScaledScreen one(Surface(7, 5, kUntouched), 1, kUntouched);
  EXPECT_EQ(one.Logical().Data(), one.Physical().Data());
  one.Logical().TrackDirty(true);
  one.Logical().MarkDirty({1, 1, 2, 2});
  ASSERT_EQ(one.ScaleDirty().size(), 1u);
  EXPECT_EQ(one.ScaleDirty()[0], (Rect{1, 1, 2, 2}));

  ScaledScreen three(Surface(23, 17, kUntouched), 3, Rgb(9, 9, 9));
  Surface& logical = three.Logical();
  ASSERT_EQ(logical.Width(), 7);
  ASSERT_EQ(logical.Height(), 5);
  EXPECT_EQ(logical.At(6, 4), Rgb(9, 9, 9));
  logical.TrackDirty(true);
  // Opposite corners, so a single box around both changes would show up as the wrong count and as
  // a changed pixel at (3, 3).
  Fill(logical, 0, 0, 1, 1, Rop::Whiteness);
  Fill(logical, 6, 4, 1, 1, Rop::Blackness);
  const std::span<const Rect> shown = three.ScaleDirty();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (Rect{0, 0, 3, 3}));
  EXPECT_EQ(shown[1], (Rect{18, 12, 5, 5}));  // the corner block takes the strips
  EXPECT_EQ(three.Physical().At(2, 2), kWhite);
  EXPECT_EQ(three.Physical().At(3, 3), kUntouched);
  EXPECT_EQ(three.Physical().At(22, 16), kBlack);
  EXPECT_FALSE(logical.Dirty().Empty()) << "cleared by the caller once shown";

  // Apart, at 1 too: what the window shows changes only when the dirty part is shown.
  ScaledScreen apart(Surface(7, 5, kUntouched), 1, Rgb(9, 9, 9), true);
  ASSERT_NE(apart.Logical().Data(), apart.Physical().Data());
  apart.Logical().TrackDirty(true);
  Fill(apart.Logical(), 1, 1, 2, 2, Rop::Whiteness);
  EXPECT_EQ(apart.Physical().At(1, 1), kUntouched);
  // The dirty region is not cleared between these two calls, so the second one reports the same
  // rectangle.
  ASSERT_EQ(apart.ScaleDirty().size(), 1u);
  EXPECT_EQ(apart.ScaleDirty()[0], (Rect{1, 1, 2, 2}));
  EXPECT_EQ(apart.Physical().At(2, 2), kWhite);
  EXPECT_EQ(apart.Physical().At(3, 3), kUntouched) << "only the dirty part is copied";
}

}  // namespace
}  // namespace quorla
