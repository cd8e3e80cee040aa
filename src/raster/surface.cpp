#include "raster/surface.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace quorla {

namespace {

uint64_t gPixelsBlitted = 0;

long long RectArea(const Rect& r) {
  return r.Empty() ? 0 : static_cast<long long>(r.w) * r.h;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

bool ReadsSource(Rop rop) {
  return rop != Rop::Blackness && rop != Rop::Whiteness;
}

template <Rop R>
inline uint32_t Apply(uint32_t d, uint32_t s) {
  if constexpr (R == Rop::SrcCopy) return s;
  if constexpr (R == Rop::SrcAnd) return d & s;
  if constexpr (R == Rop::SrcPaint) return d | s;
  if constexpr (R == Rop::Blackness) return kBlack;
  if constexpr (R == Rop::Whiteness) return 0xFFFFFFFFu;
}

// One row of w pixels; step is +1 or -1 through the source. Returns the first and
// last changed column (relative) through lo/hi when tracking.
template <Rop R, bool Track>
inline void RowOp(uint32_t* d, const uint32_t* s, int step, int w, int& lo, int& hi) {
  for (int i = 0; i < w; ++i) {
    const uint32_t v = Apply<R>(d[i], s ? s[i * step] : 0);
    if constexpr (Track) {
      if (v != d[i]) {
        d[i] = v;
        lo = std::min(lo, i);
        hi = std::max(hi, i);
      }
    } else {
      d[i] = v;
    }
  }
}

template <Rop R>
void Blit(Surface& dst, const Rect& d, const Surface* src, int sx0, int sy0, int step) {
  // sx0, sy0: source pixel of the top-left destination pixel of d.
  gPixelsBlitted += static_cast<uint64_t>(d.w) * static_cast<uint64_t>(d.h);
  const bool track = dst.Tracking();
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  for (int j = 0; j < d.h; ++j) {
    uint32_t* drow = dst.Row(d.y + j) + d.x;
    const uint32_t* srow = src ? src->Row(sy0 + j) + sx0 : nullptr;
    int lo = INT_MAX, hi = INT_MIN;
    if (track) {
      RowOp<R, true>(drow, srow, step, d.w, lo, hi);
      if (lo <= hi) {
        minX = std::min(minX, lo);
        maxX = std::max(maxX, hi);
        minY = std::min(minY, j);
        maxY = j;
      }
    } else {
      RowOp<R, false>(drow, srow, step, d.w, lo, hi);
    }
  }
  if (track && minX <= maxX)
    dst.MarkDirty({d.x + minX, d.y + minY, maxX - minX + 1, maxY - minY + 1});
}

void Dispatch(Rop rop, Surface& dst, const Rect& d, const Surface* src, int sx0, int sy0,
              int step) {
  switch (rop) {
    case Rop::SrcCopy:
      return Blit<Rop::SrcCopy>(dst, d, src, sx0, sy0, step);
    case Rop::SrcAnd:
      return Blit<Rop::SrcAnd>(dst, d, src, sx0, sy0, step);
    case Rop::SrcPaint:
      return Blit<Rop::SrcPaint>(dst, d, src, sx0, sy0, step);
    case Rop::Blackness:
      return Blit<Rop::Blackness>(dst, d, nullptr, 0, 0, 1);
    case Rop::Whiteness:
      return Blit<Rop::Whiteness>(dst, d, nullptr, 0, 0, 1);
  }
}

}  // namespace

uint64_t PixelsBlitted() {
  return gPixelsBlitted;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const long long x0 = std::max<long long>(a.x, b.x);
  const long long y0 = std::max<long long>(a.y, b.y);
  const long long x1 =
      std::min<long long>(static_cast<long long>(a.x) + a.w, static_cast<long long>(b.x) + b.w);
  const long long y1 =
      std::min<long long>(static_cast<long long>(a.y) + a.h, static_cast<long long>(b.y) + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.Right(), b.Right()), y1 = std::max(a.Bottom(), b.Bottom());
  return {x0, y0, x1 - x0, y1 - y0};
}

void DirtyRegion::Add(const Rect& r) {
  if (r.Empty()) return;
  for (const Rect& e : rects_)
    if (Contains(e, r)) return;
  std::erase_if(rects_, [&](const Rect& e) { return Contains(r, e); });
  rects_.push_back(r);
  while (rects_.size() > static_cast<size_t>(kMaxRects)) {
    // Merge the pair whose union wastes the least area.
    size_t bi = 0, bj = 1;
    long long best = LLONG_MAX;
    for (size_t i = 0; i < rects_.size(); ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        const long long waste =
            RectArea(Union(rects_[i], rects_[j])) - RectArea(rects_[i]) - RectArea(rects_[j]);
        if (waste < best) best = waste, bi = i, bj = j;
      }
    const Rect merged = Union(rects_[bi], rects_[bj]);
    rects_.erase(rects_.begin() + static_cast<long>(bj));
    rects_.erase(rects_.begin() + static_cast<long>(bi));
    Add(merged);
  }
}

long long DirtyRegion::Area() const {
  long long a = 0;
  for (const Rect& r : rects_) a += RectArea(r);
  return a;
}

Surface::Surface(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      owned_(static_cast<size_t>(width_) * height_, fill),
      data_(owned_.data()) {}

Surface Surface::Over(uint32_t* pixels, int width, int height) {
  Surface s;
  if (!pixels || width <= 0 || height <= 0) return s;
  s.width_ = width;
  s.height_ = height;
  s.data_ = pixels;
  return s;
}

Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      owned_(other.data_, other.data_ + static_cast<size_t>(other.width_) * other.height_),
      data_(owned_.data()),
      tracking_(other.tracking_),
      dirty_(other.dirty_) {}

Surface& Surface::operator=(const Surface& other) {
  if (this != &other) *this = Surface(other);
  return *this;
}

Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      owned_(std::move(other.owned_)),
      data_(std::exchange(other.data_, nullptr)),
      tracking_(other.tracking_),
      dirty_(std::move(other.dirty_)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  owned_ = std::move(other.owned_);
  data_ = std::exchange(other.data_, nullptr);
  tracking_ = other.tracking_;
  dirty_ = std::move(other.dirty_);
  return *this;
}

void Surface::MarkDirty(const Rect& r) {
  if (tracking_) dirty_.Add(Intersect(r, Bounds()));
}

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy, Rop rop) {
  if (w <= 0 || h <= 0 || !dst.Valid()) return;
  Rect d = Intersect({x, y, w, h}, dst.Bounds());
  if (ReadsSource(rop)) {
    if (!src || !src->Valid()) return;
    // The source bitmap seen in destination coordinates.
    const long long ox = static_cast<long long>(x) - sx, oy = static_cast<long long>(y) - sy;
    if (ox > INT_MAX || oy > INT_MAX || ox < INT_MIN || oy < INT_MIN) return;
    d = Intersect(d, {static_cast<int>(ox), static_cast<int>(oy), src->Width(), src->Height()});
  }
  if (d.Empty()) return;
  Dispatch(rop, dst, d, src, d.x - x + sx, d.y - y + sy, 1);
}

void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                int sw, int sh, Rop rop) {
  if (sw == w && sh == h) return BitBlt(dst, x, y, w, h, &src, sx, sy, rop);
  if (w <= 0 || h <= 0 || sw != -w || sh != h || !dst.Valid() || !src.Valid()) return;
  if (!ReadsSource(rop)) return Fill(dst, x, y, w, h, rop);
  // Destination column x + i reads source column sx - i.
  Rect d = Intersect({x, y, w, h}, dst.Bounds());
  const long long left = static_cast<long long>(x) + sx - (src.Width() - 1);
  const long long top = static_cast<long long>(y) - sy;
  if (left > INT_MAX || top > INT_MAX || left < INT_MIN || top < INT_MIN) return;
  d = Intersect(d, {static_cast<int>(left), static_cast<int>(top), src.Width(), src.Height()});
  if (d.Empty()) return;
  Dispatch(rop, dst, d, &src, sx - (d.x - x), sy + (d.y - y), -1);
}

}  // namespace quorla
