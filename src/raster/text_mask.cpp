/*
 * Turns a sample of black text on white into a reusable mask, then darkens any surface through it.
 * MaskFromWhite finds the box of non-white pixels and copies it; StampText clips that box to the
 * target and runs the Stamp loop compiled for the mask's rounding.
 */
#include "raster/text_mask.h"

#include <algorithm>
#include <climits>

namespace quorla {

namespace {

template <KeepRounding R>
inline uint32_t Keep(uint32_t d, uint32_t k) {
  if constexpr (R == KeepRounding::Nearest) {
    // Background 200 with keep 127 gives t = 25400 and (25400 + 99 + 128) >> 8 = 100, where the
    // truncating branch gives 99.
    const uint32_t t = d * k;
    return (t + (t >> 8) + 0x80) >> 8;
  } else {
    return d * k / 255;
  }
}

template <KeepRounding R>
void Stamp(Surface& dst, const Surface& keep, const Rect& d, int kx, int ky) {
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  for (int j = 0; j < d.h; ++j) {
    uint32_t* row = dst.Row(d.y + j) + d.x;
    const uint32_t* k = keep.Row(ky + j) + kx;
    for (int i = 0; i < d.w; ++i) {
      const uint32_t m = k[i] & 0xFFFFFFu;
      // Full keep leaves a channel as it was under either rounding, so white needs no arithmetic.
      if (m == 0xFFFFFFu) continue;
      const uint32_t p = row[i];
      // Most of a glyph keeps nothing of the background: plain black.
      const uint32_t v = m == 0 ? kBlack
                                : kOpaque | Keep<R>((p >> 16) & 0xFF, m >> 16) << 16 |
                                      Keep<R>((p >> 8) & 0xFF, (m >> 8) & 0xFF) << 8 |
                                      Keep<R>(p & 0xFF, m & 0xFF);
      if (v == p) continue;
      row[i] = v;
      minX = std::min(minX, i), maxX = std::max(maxX, i);
      // Rows run downward, so the latest changed row is the largest.
      minY = std::min(minY, j), maxY = j;
    }
  }
  if (minX <= maxX) dst.MarkDirty({d.x + minX, d.y + minY, maxX - minX + 1, maxY - minY + 1});
}

}  // namespace

TextMask MaskFromWhite(const Surface& printedOnWhite, int cellX, int cellY, int cellW, int cellH,
                       KeepRounding rounding) {
  TextMask m;
  m.cellW = cellW;
  m.cellH = cellH;
  m.rounding = rounding;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (int y = 0; y < printedOnWhite.Height(); ++y)
    for (int x = 0; x < printedOnWhite.Width(); ++x)
      if ((printedOnWhite.At(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // A blank cell keeps its size but has an empty keep surface, which StampText turns away.
  if (x0 > x1) return m;
  // Ink left of or above the cell gets a negative offset: x0 = 8 with cellX = 10 gives -2.
  m.ink = {x0 - cellX, y0 - cellY, x1 - x0 + 1, y1 - y0 + 1};
  m.keep = Surface(m.ink.w, m.ink.h);
  for (int y = 0; y < m.ink.h; ++y)
    for (int x = 0; x < m.ink.w; ++x) m.keep.At(x, y) = printedOnWhite.At(x0 + x, y0 + y) | kOpaque;
  return m;
}

void StampText(Surface& dst, const TextMask& mask, int x, int y) {
  if (!mask.keep.Valid() || !dst.Valid()) return;
  const Rect at{x + mask.ink.x, y + mask.ink.y, mask.ink.w, mask.ink.h};
  // Clipping moves the mask's start too: at.x = -3 gives d.x = 0 and kx = 3.
  const Rect d = Intersect(at, dst.Bounds());
  if (d.Empty()) return;
  if (mask.rounding == KeepRounding::Nearest)
    Stamp<KeepRounding::Nearest>(dst, mask.keep, d, d.x - at.x, d.y - at.y);
  else
    Stamp<KeepRounding::Down>(dst, mask.keep, d, d.x - at.x, d.y - at.y);
}

}  // namespace quorla
