#include "resources/label_glyphs.h"

#include "raster/glyph.h"

namespace quorla {

namespace {

// The disc: 15 pixels across, its top on row 1 of the cell and its bottom on the
// baseline (row 15), one pixel of side bearing on the right.
constexpr int kDiscX = 0, kDiscY = 1, kDiscSize = 15;

// The numerals cut out of the disc, 5 x 9, bold strokes two pixels wide, centred.
constexpr int kDigitX = kDiscX + 5, kDigitY = kDiscY + 3;
constexpr const char* kDigits[7][9] = {
    {"..##.", ".###.", "..##.", "..##.", "..##.", "..##.", "..##.", "..##.", ".####"},
    {".###.", "##.##", "...##", "...##", "..##.", ".##..", "##...", "##...", "#####"},
    {"####.", "...##", "...##", "..##.", ".###.", "...##", "...##", "...##", "####."},
    {"...##", "..###", ".####", "##.##", "#..##", "#####", "...##", "...##", "...##"},
    {"#####", "##...", "##...", "####.", "...##", "...##", "...##", "##.##", ".###."},
    {".###.", "##...", "##...", "####.", "##.##", "##.##", "##.##", "##.##", ".###."},
    {"#####", "...##", "...##", "..##.", "..##.", ".##..", ".##..", ".##..", ".##.."},
};

bool InDisc(int x, int y) {
  // Pixel centres within 7.5 of the disc's centre pixel.
  const int dx = x - kDiscX - 7, dy = y - kDiscY - 7;
  return x >= kDiscX && y >= kDiscY && 4 * (dx * dx + dy * dy) <= 225;
}

}  // namespace

bool LabelGlyphPixel(int i, int x, int y) {
  if (i < 0 || i > 6 || x < 0 || y < 0 || x >= kLabelCellW || y >= kLabelCellH) return false;
  if (!InDisc(x, y)) return false;
  const int u = x - kDigitX, v = y - kDigitY;
  if (u >= 0 && u < 5 && v >= 0 && v < 9 && kDigits[i][v][u] == '#') return false;
  return true;
}

void DrawLabelGlyph(Surface& dst, int i, int x, int y) {
  if (i < 0 || i > 6) return;
  BlitGlyph(dst, x, y, kLabelCellW, kLabelCellH, kBlack,
            [i](int u, int v) { return LabelGlyphPixel(i, u, v); });
}

}  // namespace quorla
