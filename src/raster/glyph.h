// Painting a one-bit glyph: the pixels its predicate sets, in one colour, over
// whatever is there (a transparent background), as text is printed.
#pragma once

#include <algorithm>
#include <cstdint>

#include "raster/surface.h"

namespace quorla {

// Paints pixel (u, v) of the w x h cell at (x, y) of dst wherever set(u, v) is true,
// clipped to dst, and marks the bounds of the pixels it changed dirty.
template <class SetPixel>
void BlitGlyph(Surface& dst, int x, int y, int w, int h, uint32_t colour, SetPixel set) {
  if (!dst.Valid()) return;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int v = 0; v < h; ++v) {
    const int ty = y + v;
    if (ty < 0 || ty >= dst.Height()) continue;
    for (int u = 0; u < w; ++u) {
      const int tx = x + u;
      if (tx < 0 || tx >= dst.Width() || !set(u, v) || dst.At(tx, ty) == colour) continue;
      dst.At(tx, ty) = colour;
      x0 = std::min(x0, u), x1 = std::max(x1, u);
      y0 = std::min(y0, v), y1 = std::max(y1, v);
    }
  }
  if (x1 >= 0) dst.MarkDirty({x + x0, y + y0, x1 - x0 + 1, y1 - y0 + 1});
}

}  // namespace quorla
