#include "raster/pixel_scale.h"

#include "raster/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace quorla {

int ScaleFromRatio(double ratio) {
  // A ratio a hair under a whole number (1.9999 from 191.99 / 96) still means that number.
  if (!(ratio >= 1)) return 1;
  return std::clamp(static_cast<int>(std::floor(ratio + 1e-6)), 1, kMaxScale);
}

// One digit, 1 to kMaxScale.
std::optional<int> ParseScale(std::string_view text) {
  if (text.size() != 1) return std::nullopt;
  return ParseNumber<int>(text, 1, kMaxScale);
}

LogicalSize LogicalScreen(int w, int h, int n) {
  n = std::max(n, 1);
  return {std::max(w / n, 1), std::max(h / n, 1)};
}

int ScaleForWindow(int w, int h) {
  return std::clamp(std::min(w / 1920, h / 1080), 1, kMaxScale);
}

int ScaleFor(double dpi, int w, int h) {
  const int byDpi = ScaleFromRatio(dpi / 96.0);
  return byDpi > 1 ? byDpi : ScaleForWindow(w, h);
}

namespace {

// n is a constant here so that the copies unroll into plain stores instead of a fill
// call per pixel.
template <int N>
void Widen(const uint32_t* in, uint32_t* out, int count) {
  for (int i = 0; i < count; ++i)
    for (int k = 0; k < N; ++k) out[i * N + k] = in[i];
}

}  // namespace

void WidenBy(int n, const uint32_t* in, uint32_t* out, int count) {
  switch (n) {
    case 1:
      return void(std::memcpy(out, in, size_t(count) * 4));
    case 2:
      return Widen<2>(in, out, count);
    case 3:
      return Widen<3>(in, out, count);
    case 4:
      return Widen<4>(in, out, count);
    default:
      for (int i = 0; i < count; ++i) std::fill(out + i * n, out + i * n + n, in[i]);
  }
}

Rect ScaleRect(const Surface& src, const Rect& r, int n, Surface& dst) {
  const Rect c = Intersect(r, src.Bounds());
  if (c.Empty() || n < 1) return {};
  // Physical columns [x0, x1) and rows [y0, y1); the edge strip joins the last block.
  const int x0 = c.x * n, y0 = c.y * n;
  const int x1 = std::min(c.Right() == src.Width() ? dst.Width() : c.Right() * n, dst.Width());
  const int y1 = std::min(c.Bottom() == src.Height() ? dst.Height() : c.Bottom() * n, dst.Height());
  if (x1 <= x0 || y1 <= y0) return {};
  const int last = src.Width() - 1;
  for (int sy = c.y; sy < c.Bottom(); ++sy) {
    const int top = sy * n;
    const int bottom = sy + 1 == src.Height() ? y1 : std::min(top + n, y1);
    if (top >= bottom) break;
    const uint32_t* in = src.Row(sy);
    uint32_t* out = dst.Row(top);
    if (n == 1) {
      std::memcpy(out + x0, in + c.x, size_t(x1 - x0) * 4);
    } else {
      // Whole blocks first; the last source pixel may end short of its block (the
      // screen's edge) or run on over the strip left at the edge.
      const int wholeEnd = std::min(c.Right() == src.Width() ? last : c.Right(), x1 / n);
      const int whole = wholeEnd - c.x;
      WidenBy(n, in + c.x, out + x0, std::max(whole, 0));
      for (int sx = c.x + std::max(whole, 0); sx < c.Right(); ++sx) {
        const int end = sx == last ? x1 : std::min(sx * n + n, x1);
        std::fill(out + sx * n, out + end, in[sx]);
      }
    }
    // The block's other rows repeat the first.
    for (int y = top + 1; y < bottom; ++y)
      std::memcpy(dst.Row(y) + x0, out + x0, size_t(x1 - x0) * 4);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

ScaledScreen::ScaledScreen(Surface physical, int n, uint32_t fill, bool apart)
    : physical_(std::move(physical)), n_(std::clamp(n, 1, kMaxScale)), apart_(apart || n_ > 1) {
  if (apart_) {
    const LogicalSize l = LogicalScreen(physical_.Width(), physical_.Height(), n_);
    logical_ = Surface(l.w, l.h, fill);
  }
}

std::span<const Rect> ScaledScreen::ScaleDirty() {
  const std::span<const Rect> dirty = Logical().Dirty().Rects();
  if (!apart_) return dirty;
  size_t count = 0;
  for (const Rect& r : dirty)
    if (count < scaled_.size()) scaled_[count++] = ScaleRect(logical_, r, n_, physical_);
  return {scaled_.data(), count};
}

}  // namespace quorla
