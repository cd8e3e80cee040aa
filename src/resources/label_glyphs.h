// Built-in pictures of the seven wicket numbers, the negative circled numerals one
// to seven (a solid disc with the numeral left open), drawn the size the label font
// shows them at 12 pt bold on a 96-dpi screen. A platform without that font prints
// these, so its pictures are the same on every build.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/host.h"
#include "engine/surface.h"

namespace quorla {

constexpr int kLabelCellW = 16;
constexpr int kLabelCellH = 19;

// The text cell of label i (0..6): advance width and line height.
inline TextSize LabelGlyphSize(int /*i*/) {
  return {kLabelCellW, kLabelCellH};
}

// Whether pixel (x, y) of label i's cell is painted; false outside the cell or for
// a label other than 0..6.
bool LabelGlyphPixel(int i, int x, int y);

// Paints label i black with its cell's top-left at (x, y): only the glyph's own
// pixels, clipped to dst, marking what it paints dirty. Inline so that this library
// needs nothing from the engine.
inline void DrawLabelGlyph(Surface& dst, int i, int x, int y) {
  if (i < 0 || i > 6 || !dst.Valid()) return;
  int x0 = kLabelCellW, y0 = kLabelCellH, x1 = -1, y1 = -1;
  for (int v = 0; v < kLabelCellH; ++v) {
    const int ty = y + v;
    if (ty < 0 || ty >= dst.Height()) continue;
    for (int u = 0; u < kLabelCellW; ++u) {
      const int tx = x + u;
      if (tx < 0 || tx >= dst.Width() || !LabelGlyphPixel(i, u, v)) continue;
      dst.At(tx, ty) = kBlack;
      x0 = std::min(x0, u), x1 = std::max(x1, u);
      y0 = std::min(y0, v), y1 = std::max(y1, v);
    }
  }
  if (x1 >= 0) dst.MarkDirty({x + x0, y + y0, x1 - x0 + 1, y1 - y0 + 1});
}

}  // namespace quorla
