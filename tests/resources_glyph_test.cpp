// The built-in wicket-number glyphs.
#include <set>

#include "resources/label_glyphs.h"
#include "resources_test_util.h"

namespace quorla {
namespace {

TEST(LabelGlyphs, CellAndDiscSizes) {
  std::set<std::vector<bool>> seen;
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("label " + std::to_string(i));
    const TextSize t = LabelGlyphSize(i);
    EXPECT_EQ(t.width, 16);
    EXPECT_EQ(t.height, 19);
    int x0 = 99, x1 = -1, y0 = 99, y1 = -1, holes = 0;
    std::vector<bool> bits;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        const bool on = LabelGlyphPixel(i, x, y);
        bits.push_back(on);
        if (on)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    // A disc 15 or 16 across, with the numeral left open inside it.
    EXPECT_GE(x1 - x0 + 1, 15);
    EXPECT_LE(x1 - x0 + 1, 16);
    EXPECT_GE(y1 - y0 + 1, 15);
    EXPECT_LE(y1 - y0 + 1, 16);
    for (int y = y0 + 4; y <= y1 - 4; ++y)
      for (int x = x0 + 4; x <= x1 - 4; ++x) holes += !LabelGlyphPixel(i, x, y);
    EXPECT_GE(holes, 8);
    EXPECT_TRUE(seen.insert(bits).second) << "same as an earlier numeral";
  }
  EXPECT_FALSE(LabelGlyphPixel(7, 7, 8));
  EXPECT_FALSE(LabelGlyphPixel(-1, 7, 8));
  EXPECT_FALSE(LabelGlyphPixel(0, 16, 8));
}

TEST(LabelGlyphs, PaintsOnlyItsOwnPixelsBlackAndMarksThemDirty) {
  for (int i = 0; i < 7; ++i) {
    Surface s(40, 40, Rgb(10, 200, 30));
    s.TrackDirty(true);
    DrawLabelGlyph(s, i, 5, 7);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool on = LabelGlyphPixel(i, x - 5, y - 7);
        EXPECT_EQ(s.At(x, y), on ? kBlack : Rgb(10, 200, 30)) << x << "," << y;
      }
    ASSERT_EQ(s.Dirty().Rects().size(), 1u);
    const Rect d = s.Dirty().Rects()[0];
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (s.At(x, y) == kBlack) {
          EXPECT_TRUE(x >= d.x && x < d.Right() && y >= d.y && y < d.Bottom());
        }
    EXPECT_LE(d.w, 16);
    EXPECT_LE(d.h, 19);
  }
}

TEST(LabelGlyphs, ClipsAtEveryEdge) {
  const int at[][2] = {{-8, 3}, {30, 3}, {3, -10}, {3, 15}, {-100, -100}, {100, 100}};
  for (const auto& p : at) {
    Surface s(24, 24, kWhite);
    s.TrackDirty(true);
    DrawLabelGlyph(s, 3, p[0], p[1]);
    int painted = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const bool on = LabelGlyphPixel(3, x - p[0], y - p[1]);
        EXPECT_EQ(s.At(x, y) == kBlack, on);
        painted += on;
      }
    EXPECT_EQ(s.Dirty().Empty(), painted == 0);
  }
  Surface none;
  DrawLabelGlyph(none, 0, 0, 0);  // no surface: nothing happens
  Surface s(20, 20, kWhite);
  DrawLabelGlyph(s, 7, 0, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(s.At(x, y), kWhite);
}

// The number's cell ends 3 rows below the hoop's top, so its row 16 is the crown's
// row 0, and a disc that reaches row 15 sits right on the crown and the two fuse
// into a keyhole: one row of grass must part them. And a numeral stroke one pixel wide
// shows only a thread of grass: every open pixel of a numeral lies in a 2 x 2 square
// of open pixels.
TEST(LabelGlyphs, DiscClearsTheCrownAndStrokesAreTwoPixelsWide) {
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("label " + std::to_string(i));
    int lowest = -1;
    for (int y = 0; y < kLabelCellH; ++y)
      for (int x = 0; x < kLabelCellW; ++x)
        if (LabelGlyphPixel(i, x, y)) lowest = y;
    EXPECT_LE(lowest, kLabelCellH - 3 - 2);
    auto open = [&](int x, int y) {
      // Open inside the disc: not painted, with painted pixels left and right of it.
      if (LabelGlyphPixel(i, x, y)) return false;
      bool left = false, right = false;
      for (int u = 0; u < x; ++u) left = left || LabelGlyphPixel(i, u, y);
      for (int u = x + 1; u < kLabelCellW; ++u) right = right || LabelGlyphPixel(i, u, y);
      return left && right;
    };
    for (int y = 0; y < kLabelCellH; ++y)
      for (int x = 0; x < kLabelCellW; ++x) {
        if (!open(x, y)) continue;
        EXPECT_TRUE(testing::InSquare(open, x, y)) << "a one-pixel stroke at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace quorla
