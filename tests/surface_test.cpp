#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "raster/surface.h"

namespace quorla {
namespace {

// A w x h surface whose pixel (x, y) holds a value unique to it.
Surface Numbered(int w, int h, uint32_t base) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.At(x, y) = kOpaque | (base + static_cast<uint32_t>(y * 256 + x));
  return s;
}

// Copies src into a fresh numbered destination and checks every pixel against the rule:
// inside both the destination box and the source bitmap it is the source pixel,
// everywhere else unchanged.
void ExpectClippedCopy(int dw, int dh, int x, int y, int w, int h, int sw, int sh, int sx, int sy) {
  const Surface src = Numbered(sw, sh, 0x100000);
  Surface dst = Numbered(dw, dh, 0x200000);
  const Surface before = dst;
  BitBlt(dst, x, y, w, h, src, sx, sy, Rop::SrcCopy);
  for (int j = 0; j < dh; ++j)
    for (int i = 0; i < dw; ++i) {
      const int u = i - x + sx, v = j - y + sy;
      const bool inBox = i >= x && i < x + w && j >= y && j < y + h;
      const bool inSrc = u >= 0 && u < sw && v >= 0 && v < sh;
      const uint32_t want = inBox && inSrc ? src.At(u, v) : before.At(i, j);
      ASSERT_EQ(dst.At(i, j), want) << "pixel " << i << "," << j << " box " << x << "," << y;
    }
}

TEST(Surface, ClipsToTheDestinationOnEveryEdge) {
  // A 10 x 8 source into a 20 x 16 destination, partly off each edge and wholly off.
  const int boxes[][2] = {{-4, 3},  {15, 3}, {5, -3}, {5, 12},      {-4, -3}, {15, 12},
                          {-10, 0}, {20, 0}, {0, 16}, {-100, -100}, {5, 4}};
  for (const auto& b : boxes) ExpectClippedCopy(20, 16, b[0], b[1], 10, 8, 10, 8, 0, 0);
}

TEST(Surface, SourceBeyondItsBitmapLeavesTheDestinationUnchanged) {
  // The 74 x 33 hedgehog box over a 33 x 33 ball and over a 74 x 28 body; and source
  // origins off every edge of the source.
  ExpectClippedCopy(100, 50, 10, 10, 74, 33, 33, 33, 0, 0);
  ExpectClippedCopy(100, 50, 10, 10, 74, 33, 74, 28, 0, 0);
  const int origins[][2] = {{-3, 0}, {3, 0}, {0, -3}, {0, 3}, {-3, -3}, {8, 6}, {40, 0}};
  for (const auto& o : origins) ExpectClippedCopy(30, 30, 5, 5, 10, 8, 10, 8, o[0], o[1]);
  // Both at once: off the destination's left and beyond the source's right.
  ExpectClippedCopy(20, 16, -2, 2, 12, 8, 10, 8, 0, 0);
}

TEST(Surface, MirroredStretchReversesColumnsOnly) {
  const Surface src = Numbered(74, 28, 0x100000);
  Surface dst = Numbered(80, 40, 0x200000);
  const Surface before = dst;
  StretchBlt(dst, 3, 2, 74, 28, src, 73, 0, -74, 28, Rop::SrcCopy);
  for (int j = 0; j < 40; ++j)
    for (int i = 0; i < 80; ++i) {
      const bool in = i >= 3 && i < 77 && j >= 2 && j < 30;
      ASSERT_EQ(dst.At(i, j), in ? src.At(73 - (i - 3), j - 2) : before.At(i, j)) << i << "," << j;
    }
}

TEST(Surface, MirroredStretchClipsLikeTheCopy) {
  const Surface src = Numbered(10, 4, 0x100000);
  Surface dst = Numbered(12, 6, 0x200000);
  const Surface before = dst;
  // Off the left edge: destination columns -3..6 read source 9..0.
  StretchBlt(dst, -3, 1, 10, 4, src, 9, 0, -10, 4, Rop::SrcCopy);
  for (int i = 0; i < 12; ++i) {
    const int u = 9 - (i + 3);
    EXPECT_EQ(dst.At(i, 2), i <= 6 ? src.At(u, 1) : before.At(i, 2)) << i;
  }
  EXPECT_EQ(dst.At(0, 0), before.At(0, 0));
  EXPECT_EQ(dst.At(0, 5), before.At(0, 5));
}

TEST(Surface, MaskAndThenImageOrOverABackground) {
  // A 3 x 1 sprite: opaque red, transparent, opaque black outline.
  Surface mask(3, 1), image(3, 1);
  mask.At(0, 0) = kBlack, mask.At(1, 0) = kWhite, mask.At(2, 0) = kBlack;
  image.At(0, 0) = Rgb(255, 0, 0), image.At(1, 0) = kBlack, image.At(2, 0) = kBlack;
  Surface bg(3, 1, Rgb(0, 128, 0));
  BitBlt(bg, 0, 0, 3, 1, mask, 0, 0, Rop::SrcAnd);
  BitBlt(bg, 0, 0, 3, 1, image, 0, 0, Rop::SrcPaint);
  EXPECT_EQ(bg.At(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(bg.At(1, 0), Rgb(0, 128, 0));
  EXPECT_EQ(bg.At(2, 0), kBlack);
}

TEST(Surface, BlacknessAndWhitenessReadNoSource) {
  Surface s(4, 4, Rgb(1, 2, 3));
  Fill(s, 1, 1, 10, 10, Rop::Blackness);
  EXPECT_EQ(s.At(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(s.At(3, 3), kBlack);
  Fill(s, -5, -5, 6, 6, Rop::Whiteness);
  EXPECT_EQ(s.At(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(s.At(1, 1), kBlack);
}

// A 50 x 40 picture: 7 rows of their own over a band of 6 rows repeated, each row
// numbered differently so that a wrong row or column shows.
Surface Banded(int bottomChange = -1) {
  Surface s(50, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) {
      const int v = y < 7 ? y : 7 + (y - 7) % 6;
      s.At(x, y) = kOpaque | static_cast<uint32_t>(v * 256 + x);
    }
  if (bottomChange >= 0) s.At(bottomChange, 39) = kWhite;
  return s;
}

TEST(RepeatingImage, KeepsOneBandWhereTheRowsRepeatAndEverythingWhereTheyDoNot) {
  const RepeatingImage banded = RepeatingImage::Of(Banded(), 7, 6);
  EXPECT_EQ(banded.KeptRows(), 13);
  const RepeatingImage broken = RepeatingImage::Of(Banded(49), 7, 6);
  EXPECT_EQ(broken.KeptRows(), 40) << "the last row does not repeat the band";
  for (const RepeatingImage* r : {&banded, &broken}) {
    const Surface whole = r == &banded ? Banded() : Banded(49);
    const Surface picture = r->Picture();
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x) ASSERT_EQ(picture.At(x, y), whole.At(x, y)) << x << "," << y;
  }
}

// A copy from the repeating picture writes, and marks dirty, what a copy from the
// whole one does: boxes off every edge, across the band's start and across periods.
TEST(RepeatingImage, CopiesAndClipsAsTheWholePicture) {
  const Surface whole = Banded();
  const RepeatingImage banded = RepeatingImage::Of(whole, 7, 6);
  struct Box {
    int x, y, w, h, sx, sy;
  };
  for (const Box b :
       {Box{0, 0, 50, 40, 0, 0}, Box{-10, 3, 30, 12, -10, 3}, Box{40, 30, 20, 20, 40, 30},
        Box{5, 5, 20, 30, 25, 8}, Box{0, 0, 10, 10, -5, 35}, Box{3, 2, 9, 9, 60, 2}}) {
    Surface a = Numbered(50, 40, 0x300000), c = a;
    a.TrackDirty(true), c.TrackDirty(true);
    BitBlt(a, b.x, b.y, b.w, b.h, whole, b.sx, b.sy, Rop::SrcCopy);
    BitBlt(c, b.x, b.y, b.w, b.h, banded, b.sx, b.sy, Rop::SrcCopy);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x)
        ASSERT_EQ(c.At(x, y), a.At(x, y)) << "box " << b.x << "," << b.y << " at " << x << "," << y;
    EXPECT_TRUE(std::ranges::equal(c.Dirty().Rects(), a.Dirty().Rects()))
        << "box " << b.x << "," << b.y;
  }
}

TEST(DirtyRegion, TracksOnlyPixelsThatChange) {
  Surface s(100, 100, kBlack);
  s.TrackDirty(true);
  Surface patch(10, 10, kBlack);
  patch.At(4, 5) = kWhite;
  BitBlt(s, 20, 30, 10, 10, patch, 0, 0, Rop::SrcCopy);
  ASSERT_EQ(s.Dirty().Rects().size(), 1u);
  EXPECT_EQ(s.Dirty().Rects()[0], (Rect{24, 35, 1, 1}));
  s.Dirty().Clear();
  BitBlt(s, 20, 30, 10, 10, patch, 0, 0, Rop::SrcCopy);  // same pixels again
  EXPECT_TRUE(s.Dirty().Empty());
}

TEST(DirtyRegion, KeepsDistantBoxesApartAndBoundsTheCount) {
  DirtyRegion r;
  r.Add({0, 0, 10, 10});
  r.Add({1000, 1000, 10, 10});
  EXPECT_EQ(r.Rects().size(), 2u);
  EXPECT_EQ(r.Area(), 200);
  r.Add({2, 2, 3, 3});  // inside the first
  EXPECT_EQ(r.Rects().size(), 2u);
  for (int i = 0; i < 40; ++i) r.Add({i * 50, 500, 20, 20});
  EXPECT_LE(r.Rects().size(), static_cast<size_t>(DirtyRegion::kMaxRects));
  // Everything added is still covered.
  auto covered = [&](int x, int y) {
    for (const Rect& e : r.Rects())
      if (x >= e.x && x < e.Right() && y >= e.y && y < e.Bottom()) return true;
    return false;
  };
  EXPECT_TRUE(covered(0, 0));
  EXPECT_TRUE(covered(1009, 1009));
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(covered(i * 50 + 19, 519)) << i;
  EXPECT_LT(r.Area(), 2000LL * 520);  // far less than the bounding box of everything
}
// The rule pixel by pixel, for checking the blit loops (which work several pixels at
// a time) against: each rop, both directions, rows of every length around the
// loops' block sizes, changes only here and there.
uint32_t Reference(Rop rop, uint32_t d, uint32_t s) {
  switch (rop) {
    case Rop::SrcCopy:
      return s;
    case Rop::SrcAnd:
      return d & s;
    case Rop::SrcPaint:
      return d | s;
    case Rop::Blackness:
      return kBlack;
    case Rop::Whiteness:
      return 0xFFFFFFFFu;
  }
  return d;
}

TEST(Surface, BlitLoopsMatchThePixelRuleAndTrackExactlyWhatChanged) {
  uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (Rop rop : {Rop::SrcCopy, Rop::SrcAnd, Rop::SrcPaint, Rop::Blackness, Rop::Whiteness})
    for (bool mirrored : {false, true})
      for (int w = 1; w <= 37; ++w) {
        const int h = 3;
        Surface src(w, h), dst(w + 6, h + 2);
        // Mostly equal pixels, so a change is sometimes the only one in its block.
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) src.At(x, y) = (next() % 5 == 0) ? kOpaque | next() : kWhite;
        for (int y = 0; y < dst.Height(); ++y)
          for (int x = 0; x < dst.Width(); ++x)
            dst.At(x, y) = (next() % 3 == 0) ? kOpaque | next() : kWhite;
        for (bool tracking : {false, true}) {
          Surface d = dst;
          d.TrackDirty(tracking);
          if (mirrored)
            StretchBlt(d, 3, 1, w, h, src, w - 1, 0, -w, h, rop);
          else
            BitBlt(d, 3, 1, w, h, src, 0, 0, rop);
          int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
          for (int y = 0; y < d.Height(); ++y)
            for (int x = 0; x < d.Width(); ++x) {
              const bool in = x >= 3 && x < 3 + w && y >= 1 && y < 1 + h;
              const uint32_t s = in ? src.At(mirrored ? w - 1 - (x - 3) : x - 3, y - 1) : 0;
              const uint32_t want = in ? Reference(rop, dst.At(x, y), s) : dst.At(x, y);
              ASSERT_EQ(d.At(x, y), want) << "w " << w << " at " << x << "," << y;
              if (want != dst.At(x, y))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = y;
            }
          if (!tracking || x1 < 0) {
            EXPECT_TRUE(d.Dirty().Empty());
          } else {
            ASSERT_EQ(d.Dirty().Rects().size(), 1u);
            EXPECT_EQ(d.Dirty().Rects()[0], (Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1})) << "w " << w;
          }
        }
      }
}

TEST(Surface, ABlitOntoItselfReadsAsThePixelRuleDoesLeftToRight) {
  Surface s = Numbered(20, 2, 0x10);
  const Surface before = s;
  s.TrackDirty(true);
  BitBlt(s, 1, 0, 18, 1, s, 0, 0, Rop::SrcCopy);  // each pixel takes its left neighbour's new value
  for (int x = 1; x < 19; ++x) EXPECT_EQ(s.At(x, 0), before.At(0, 0));
  EXPECT_EQ(s.At(19, 0), before.At(19, 0));
  ASSERT_EQ(s.Dirty().Rects().size(), 1u);
  EXPECT_EQ(s.Dirty().Rects()[0], (Rect{1, 0, 18, 1}));
}

// The masked draw in one pass against the route it stands for: the box copied out to
// a scratch image, masked there and copied back. Boxes on and off every edge, both
// directions, a mask and image of the box's size and of other sizes.
TEST(Surface, MaskedBltLeavesWhatTheScratchRouteLeavesAndMarksOnlyChanges) {
  uint32_t seed = 3;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  auto noisy = [&](int w, int h, uint32_t solid) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.At(x, y) = next() % 3 ? solid : kOpaque | next();
    return s;
  };
  struct Case {
    int x, y, w, h, maskW, maskH, imageW, imageH;
  };
  const Case cases[] = {
      {10, 8, 21, 9, 21, 9, 21, 9},  {-5, 3, 21, 9, 21, 9, 21, 9},  {30, -4, 21, 9, 21, 9, 21, 9},
      {-30, 0, 21, 9, 21, 9, 21, 9}, {12, 20, 21, 9, 21, 9, 21, 9}, {5, 5, 21, 9, 13, 9, 13, 9},
      {5, 5, 21, 9, 21, 5, 21, 5},   {5, 5, 21, 9, 13, 9, 21, 9},   {5, 5, 8, 3, 21, 9, 21, 9},
      {40, 2, 21, 9, 21, 9, 21, 9},
  };
  for (const Case& c : cases)
    for (bool mirrored : {false, true}) {
      const Surface start = noisy(48, 24, Rgb(0, 128, 0));
      const Surface mask = noisy(c.maskW, c.maskH, kWhite),
                    image = noisy(c.imageW, c.imageH, kBlack);
      Surface want = start, scratch(64, 32);
      BitBlt(scratch, 0, 0, c.w, c.h, want, c.x, c.y, Rop::SrcCopy);
      if (mirrored) {
        StretchBlt(scratch, 0, 0, c.w, c.h, mask, c.w - 1, 0, -c.w, c.h, Rop::SrcAnd);
        StretchBlt(scratch, 0, 0, c.w, c.h, image, c.w - 1, 0, -c.w, c.h, Rop::SrcPaint);
      } else {
        BitBlt(scratch, 0, 0, c.w, c.h, mask, 0, 0, Rop::SrcAnd);
        BitBlt(scratch, 0, 0, c.w, c.h, image, 0, 0, Rop::SrcPaint);
      }
      BitBlt(want, c.x, c.y, c.w, c.h, scratch, 0, 0, Rop::SrcCopy);
      Surface got = start;
      got.TrackDirty(true);
      MaskedBlt(got, c.x, c.y, c.w, c.h, mask, image, mirrored);
      Rect changed;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x) {
          ASSERT_EQ(got.At(x, y), want.At(x, y))
              << "box " << c.x << "," << c.y << (mirrored ? " mirrored" : "") << " at " << x << ","
              << y;
          if (got.At(x, y) != start.At(x, y)) changed = Union(changed, {x, y, 1, 1});
        }
      Rect dirty;
      for (const Rect& r : got.Dirty().Rects()) dirty = Union(dirty, r);
      EXPECT_EQ(Intersect(dirty, changed), changed) << "every change is dirty";
      if (c.maskW == c.imageW && c.maskH == c.imageH) {
        EXPECT_EQ(dirty, changed) << "and no more";
      }
    }
}

TEST(Surface, OverLendsPixelsAndACopyOwnsItsOwn) {
  std::vector<uint32_t> pixels(6, kWhite);
  Surface lent = Surface::Over(pixels.data(), 3, 2);
  ASSERT_TRUE(lent.Valid());
  EXPECT_EQ(lent.Data(), pixels.data());
  Fill(lent, 0, 0, 1, 1, Rop::Blackness);
  EXPECT_EQ(pixels[0], kBlack);
  Surface copy = lent;
  EXPECT_NE(copy.Data(), pixels.data());
  Fill(copy, 1, 0, 1, 1, Rop::Blackness);
  EXPECT_EQ(pixels[1], kWhite) << "a copy writes its own pixels";
  EXPECT_EQ(copy.At(0, 0), kBlack);
  Surface moved = std::move(lent);
  EXPECT_EQ(moved.Data(), pixels.data());
  EXPECT_FALSE(lent.Valid());  // NOLINT(bugprone-use-after-move): moved-from is empty
  EXPECT_FALSE(Surface::Over(nullptr, 3, 2).Valid());
}

}  // namespace
}  // namespace quorla
