#include "resources/label_glyphs.h"

#include "raster/glyph.h"

namespace quorla {

namespace {

// The disc: 15 pixels across, its top on row 0 of the cell and its bottom on row 14,
// so that one row of grass parts it from the hoop's crown below; one pixel of side
// bearing on the right.
constexpr int kDiscX = 0, kDiscY = 0, kDiscSize = 15;

// The numerals cut out of the disc, 5 x 9 and centred, drawn with a pen two pixels
// wide across and down, so that every stroke shows the grass clearly through it.
constexpr int kDigitX = kDiscX + 5, kDigitY = kDiscY + 3;
constexpr const char* kDigits[7][9] = {
    {"..##.", ".###.", ".###.", "..##.", "..##.", "..##.", "..##.", ".####", ".####"},
    {".###.", "#####", "##.##", "...##", "..###", ".###.", "###..", "#####", "#####"},
    {"####.", "#####", "...##", ".###.", ".####", "...##", "...##", "#####", "####."},
    {"##.##", "##.##", "##.##", "##.##", "#####", "#####", "...##", "...##", "...##"},
    {"#####", "#####", "##...", "####.", "#####", "...##", "...##", "#####", "####."},
    {".###.", "####.", "##...", "####.", "#####", "##.##", "##.##", "#####", ".###."},
    {"#####", "#####", "...##", "..##.", "..##.", ".##..", ".##..", ".##..", ".##.."},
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
