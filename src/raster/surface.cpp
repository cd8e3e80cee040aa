#include "raster/surface.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstring>
#include <utility>

namespace quorla {

namespace {

// A benchmark's instrument and, as one, simpler as a process global than owned: an
// owner passed to every blit would cost each call an argument for a number only
// benchmarks read. Relaxed atomic, so scenes drawn on threads of their own do not
// race on it (a thread_local cost a quarter of a game step through its TLS call).
std::atomic<uint64_t> gPixelsBlitted{0};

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

template <int Step>
inline uint32_t Source(const uint32_t* s, int i) {
  return s ? s[i * Step] : 0;
}

// One row of w pixels; Step is +1 or -1 through the source.
template <Rop R, int Step>
inline void RowOp(uint32_t* d, const uint32_t* s, int w) {
  for (int i = 0; i < w; ++i) d[i] = Apply<R>(d[i], Source<Step>(s, i));
}

// Four pixels at a time, in GCC's and Clang's portable vectors (SSE2 on x86).
using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Words2 = uint64_t __attribute__((vector_size(16)));

inline Pixels4 Load4(const uint32_t* p) {
  Pixels4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void Store4(uint32_t* p, Pixels4 v) {
  std::memcpy(p, &v, sizeof v);
}

template <Rop R>
inline Pixels4 Apply4(Pixels4 d, Pixels4 s) {
  if constexpr (R == Rop::SrcCopy) return s;
  if constexpr (R == Rop::SrcAnd) return d & s;
  if constexpr (R == Rop::SrcPaint) return d | s;
  if constexpr (R == Rop::Blackness) return Pixels4{} + kBlack;
  if constexpr (R == Rop::Whiteness) return Pixels4{} + 0xFFFFFFFFu;
}

// Source pixels i..i+3 in destination order.
template <int Step>
inline Pixels4 Source4(const uint32_t* s, int i) {
  if (!s) return Pixels4{};
  if constexpr (Step == 1) {
    return Load4(s + i);
  } else {
    const Pixels4 v = Load4(s - i - 3);
    return Pixels4{v[3], v[2], v[1], v[0]};
  }
}

// RowOp for a source that does not overlap the row, four pixels at a time.
template <Rop R, int Step>
inline void ApartRowOp(uint32_t* d, const uint32_t* s, int w) {
  int i = 0;
  for (; i + 8 <= w; i += 8) {
    const Pixels4 v0 = Apply4<R>(Load4(d + i), Source4<Step>(s, i));
    const Pixels4 v1 = Apply4<R>(Load4(d + i + 4), Source4<Step>(s, i + 4));
    Store4(d + i, v0);
    Store4(d + i + 4, v1);
  }
  for (; i + 4 <= w; i += 4) Store4(d + i, Apply4<R>(Load4(d + i), Source4<Step>(s, i)));
  for (; i < w; ++i) d[i] = Apply<R>(d[i], Source<Step>(s, i));
}

// Columns from..w-1 of row d pixel by pixel, each becoming one(old, i), widening
// lo..hi by those that change; a whole row so for a surface blitted onto itself,
// where the row may overlap its source.
template <class One>
inline void TrackedPixels(uint32_t* d, int from, int w, One one, int& lo, int& hi) {
  for (int i = from; i < w; ++i) {
    const uint32_t v = one(d[i], i);
    if (v == d[i]) continue;
    d[i] = v;
    lo = std::min(lo, i);
    hi = i;
  }
}

// Row d's w pixels, four at a time becoming four(old, i) and the rest one(old, i),
// also finding the first and last column that changed (lo > hi when none). Eight
// pixels are worked out at a time (and stored only when one changes) and their changes gathered in
// one test, so the compare costs a few vector operations per eight pixels rather than a branch per
// pixel. The sources must not overlap the row.
template <class Four, class One>
inline void TrackedRow(uint32_t* d, int w, Four four, One one, int& lo, int& hi) {
  constexpr int kBlock = 8;
  lo = INT_MAX, hi = INT_MIN;
  int i = 0;
  for (; i + kBlock <= w; i += kBlock) {
    const Pixels4 d0 = Load4(d + i), d1 = Load4(d + i + 4);
    const Pixels4 v0 = four(d0, i), v1 = four(d1, i + 4);
    const Pixels4 c0 = v0 ^ d0, c1 = v1 ^ d1;
    const Words2 any = reinterpret_cast<Words2>(c0 | c1);
    // Most of a redraw puts back what is there: storing it anyway would dirty the
    // cache line and cost a write to memory for nothing.
    if ((any[0] | any[1]) == 0) continue;
    Store4(d + i, v0);
    Store4(d + i + 4, v1);
    uint32_t change[kBlock];
    Store4(change, c0);
    Store4(change + 4, c1);
    if (lo == INT_MAX) {
      int k = 0;
      while (change[k] == 0) ++k;
      lo = i + k;
    }
    int k = kBlock - 1;
    while (change[k] == 0) --k;
    hi = i + k;
  }
  TrackedPixels(d, i, w, one, lo, hi);
}

template <Rop R, int Step>
inline void TrackedRowOp(uint32_t* d, const uint32_t* s, int w, int& lo, int& hi) {
  TrackedRow(
      d, w, [s](Pixels4 old, int i) { return Apply4<R>(old, Source4<Step>(s, i)); },
      [s](uint32_t old, int i) { return Apply<R>(old, Source<Step>(s, i)); }, lo, hi);
}

// The bounds of what changed, row by row.
struct ChangeBounds {
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  void Row(int j, int lo, int hi) {
    if (lo > hi) return;
    minX = std::min(minX, lo);
    maxX = std::max(maxX, hi);
    minY = std::min(minY, j);
    maxY = j;
  }
  // Marks them dirty, the box's top-left at (x, y) of dst.
  void Mark(Surface& dst, int x, int y) const {
    if (minX <= maxX) dst.MarkDirty({x + minX, y + minY, maxX - minX + 1, maxY - minY + 1});
  }
};

// Rows of a source for the blits: a surface's (or none, for the fills), or a
// repeating picture's.
struct SurfaceRows {
  const Surface* src;
  const uint32_t* operator()(int y) const { return src ? src->Row(y) : nullptr; }
  bool Is(const Surface& s) const { return src == &s; }
};
struct RepeatingRows {
  const RepeatingImage* src;
  const uint32_t* operator()(int y) const { return src->Row(y); }
  bool Is(const Surface&) const { return false; }
};

template <Rop R, int Step, class Rows>
void Blit(Surface& dst, const Rect& d, Rows rows, int sx0, int sy0) {
  // sx0, sy0: source pixel of the top-left destination pixel of d.
  gPixelsBlitted.fetch_add(static_cast<uint64_t>(d.w) * static_cast<uint64_t>(d.h),
                           std::memory_order_relaxed);
  auto srcRow = [&](int j) {
    const uint32_t* r = rows(sy0 + j);
    return r ? r + sx0 : nullptr;
  };
  const bool overlapping = rows.Is(dst);
  if (!dst.Tracking()) {
    for (int j = 0; j < d.h; ++j) {
      uint32_t* row = dst.Row(d.y + j) + d.x;
      // Between two surfaces a copy is the C library's, which knows this machine best.
      if (overlapping)
        RowOp<R, Step>(row, srcRow(j), d.w);
      else if (R == Rop::SrcCopy && Step == 1)
        std::memcpy(row, srcRow(j), static_cast<size_t>(d.w) * 4);
      else
        ApartRowOp<R, Step>(row, srcRow(j), d.w);
    }
    return;
  }
  ChangeBounds changed;
  for (int j = 0; j < d.h; ++j) {
    int lo = INT_MAX, hi = INT_MIN;
    uint32_t* row = dst.Row(d.y + j) + d.x;
    const uint32_t* s = srcRow(j);
    if (overlapping)
      TrackedPixels(
          row, 0, d.w, [s](uint32_t old, int i) { return Apply<R>(old, Source<Step>(s, i)); }, lo,
          hi);
    else
      TrackedRowOp<R, Step>(row, s, d.w, lo, hi);
    changed.Row(j, lo, hi);
  }
  changed.Mark(dst, d.x, d.y);
}

template <Rop R, class Rows>
void Directed(Surface& dst, const Rect& d, Rows rows, int sx0, int sy0, int step) {
  if (step < 0) return Blit<R, -1>(dst, d, rows, sx0, sy0);
  Blit<R, 1>(dst, d, rows, sx0, sy0);
}

template <class Rows>
void Dispatch(Rop rop, Surface& dst, const Rect& d, Rows rows, int sx0, int sy0, int step) {
  switch (rop) {
    case Rop::SrcCopy:
      return Directed<Rop::SrcCopy>(dst, d, rows, sx0, sy0, step);
    case Rop::SrcAnd:
      return Directed<Rop::SrcAnd>(dst, d, rows, sx0, sy0, step);
    case Rop::SrcPaint:
      return Directed<Rop::SrcPaint>(dst, d, rows, sx0, sy0, step);
    case Rop::Blackness:
      return Blit<Rop::Blackness, 1>(dst, d, SurfaceRows{nullptr}, 0, 0);
    case Rop::Whiteness:
      return Blit<Rop::Whiteness, 1>(dst, d, SurfaceRows{nullptr}, 0, 0);
  }
}

// The part of the w x h box at (x, y) of dst that a srcW x srcH source seen from
// (sx, sy) reaches, as BitBlt clips it; empty when the offsets overflow.
Rect SourceClip(const Rect& d, int x, int y, int srcW, int srcH, int sx, int sy) {
  const long long ox = static_cast<long long>(x) - sx, oy = static_cast<long long>(y) - sy;
  if (ox > INT_MAX || oy > INT_MAX || ox < INT_MIN || oy < INT_MIN) return {};
  return Intersect(d, {static_cast<int>(ox), static_cast<int>(oy), srcW, srcH});
}

}  // namespace

uint64_t PixelsBlitted() {
  return gPixelsBlitted.load(std::memory_order_relaxed);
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
  for (const Rect& e : Rects())
    if (Contains(e, r)) return;
  // Drop the rectangles r covers, then add it.
  int n = 0;
  for (int i = 0; i < count_; ++i)
    if (!Contains(r, rects_[i])) rects_[n++] = rects_[i];
  count_ = n;
  rects_[count_++] = r;
  if (count_ <= kMaxRects) return;
  // One too many: merge the pair whose union wastes the least area.
  int bi = 0, bj = 1;
  long long best = LLONG_MAX;
  for (int i = 0; i < count_; ++i)
    for (int j = i + 1; j < count_; ++j) {
      const long long waste =
          RectArea(Union(rects_[i], rects_[j])) - RectArea(rects_[i]) - RectArea(rects_[j]);
      if (waste < best) best = waste, bi = i, bj = j;
    }
  const Rect merged = Union(rects_[bi], rects_[bj]);
  // Remove bj then bi (bi < bj), keeping the order of the rest.
  for (int i = bj; i + 1 < count_; ++i) rects_[i] = rects_[i + 1];
  --count_;
  for (int i = bi; i + 1 < count_; ++i) rects_[i] = rects_[i + 1];
  --count_;
  Add(merged);
}

long long DirtyRegion::Area() const {
  long long a = 0;
  for (const Rect& r : Rects()) a += RectArea(r);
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
      dirty_(std::move(other.dirty_)) {
  other.watching_ = other.touched_ = 0;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  owned_ = std::move(other.owned_);
  data_ = std::exchange(other.data_, nullptr);
  tracking_ = other.tracking_;
  dirty_ = std::move(other.dirty_);
  watching_ = touched_ = 0;
  other.watching_ = other.touched_ = 0;
  return *this;
}

void Surface::MarkDirty(const Rect& r) {
  if (!tracking_) return;
  const Rect c = Intersect(r, Bounds());
  if (c.Empty()) return;
  for (uint32_t left = watching_ & ~touched_; left; left &= left - 1) {
    const int i = std::countr_zero(left);
    if (!Intersect(c, watches_[i]).Empty()) touched_ |= 1u << i;
  }
  dirty_.Add(c);
}

void Surface::Watch(int i, const Rect& r) {
  if (i < 0 || i >= kMaxWatches) return;
  const uint32_t bit = 1u << i;
  touched_ &= ~bit;
  if (!tracking_) {
    watching_ &= ~bit;
    return;
  }
  watches_[i] = Intersect(r, Bounds());
  watching_ |= bit;
}

bool Surface::Untouched(int i, const Rect& r) const {
  if (i < 0 || i >= kMaxWatches || !tracking_) return false;
  const uint32_t bit = 1u << i;
  return (watching_ & bit) && !(touched_ & bit) && watches_[i] == Intersect(r, Bounds());
}

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy, Rop rop) {
  if (w <= 0 || h <= 0 || !dst.Valid()) return;
  Rect d = Intersect({x, y, w, h}, dst.Bounds());
  if (ReadsSource(rop)) {
    if (!src || !src->Valid()) return;
    // The source bitmap seen in destination coordinates.
    d = SourceClip(d, x, y, src->Width(), src->Height(), sx, sy);
  }
  if (d.Empty()) return;
  Dispatch(rop, dst, d, SurfaceRows{src}, d.x - x + sx, d.y - y + sy, 1);
}

void BitBlt(Surface& dst, int x, int y, int w, int h, const RepeatingImage& src, int sx, int sy,
            Rop rop) {
  if (!ReadsSource(rop)) return Fill(dst, x, y, w, h, rop);
  if (w <= 0 || h <= 0 || !dst.Valid() || !src.Valid()) return;
  const Rect d =
      SourceClip(Intersect({x, y, w, h}, dst.Bounds()), x, y, src.Width(), src.Height(), sx, sy);
  if (d.Empty()) return;
  Dispatch(rop, dst, d, RepeatingRows{&src}, d.x - x + sx, d.y - y + sy, 1);
}

RepeatingImage::RepeatingImage(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (Valid()) rows_ = Surface(width_, 1, fill);
}

RepeatingImage RepeatingImage::Of(const Surface& image, int top, int period) {
  RepeatingImage r;
  if (!image.Valid()) return r;
  r.width_ = image.Width();
  r.height_ = image.Height();
  const int h = r.height_;
  top = std::clamp(top, 0, h);
  period = std::clamp(period, 1, std::max(h - top, 1));
  const size_t rowBytes = static_cast<size_t>(r.width_) * 4;
  bool repeats = top + period < h;
  for (int y = top + period; repeats && y < h; ++y)
    repeats = std::memcmp(image.Row(y), image.Row(top + (y - top) % period), rowBytes) == 0;
  // Kept whole where it does not repeat.
  r.top_ = repeats ? top : h;
  r.period_ = period;
  r.rows_ = Surface(r.width_, std::min(r.top_ + period, h));
  for (int y = 0; y < r.rows_.Height(); ++y) std::memcpy(r.rows_.Row(y), image.Row(y), rowBytes);
  return r;
}

Surface RepeatingImage::Picture() const {
  Surface s(width_, height_);
  for (int y = 0; y < height_; ++y) std::memcpy(s.Row(y), Row(y), static_cast<size_t>(width_) * 4);
  return s;
}

namespace {

// The columns and rows of a w x h box that a source bitmap reaches, in the box's
// coordinates: forward column i reads column i, mirrored w - 1 - i.
Rect Reach(const Surface& src, int w, int h, bool mirrored) {
  if (!src.Valid()) return {};
  const int cols = std::min(w, src.Width());
  return Intersect({mirrored ? w - cols : 0, 0, cols, std::min(h, src.Height())}, {0, 0, w, h});
}

template <int Step>
void MaskedRows(Surface& dst, const Rect& d, int bx, int by, int w, const Surface& mask,
                const Surface& image) {
  ChangeBounds changed;
  for (int j = 0; j < d.h; ++j) {
    // Box column of d's first pixel, and where the sources hold it.
    const int i0 = d.x - bx, sj = d.y - by + j;
    const int s0 = Step == 1 ? i0 : w - 1 - i0;
    const uint32_t* m = mask.Row(sj) + s0;
    const uint32_t* im = image.Row(sj) + s0;
    uint32_t* row = dst.Row(d.y + j) + d.x;
    int lo = INT_MAX, hi = INT_MIN;
    if (dst.Tracking()) {
      TrackedRow(
          row, d.w,
          [m, im](Pixels4 old, int i) {
            return (old & Source4<Step>(m, i)) | Source4<Step>(im, i);
          },
          [m, im](uint32_t old, int i) { return (old & Source<Step>(m, i)) | Source<Step>(im, i); },
          lo, hi);
      changed.Row(j, lo, hi);
    } else {
      for (int i = 0; i < d.w; ++i) row[i] = (row[i] & Source<Step>(m, i)) | Source<Step>(im, i);
    }
  }
  changed.Mark(dst, d.x, d.y);
}

}  // namespace

void MaskedBlt(Surface& dst, int x, int y, int w, int h, const Surface& mask, const Surface& image,
               bool mirrored) {
  if (w <= 0 || h <= 0 || !dst.Valid()) return;
  const Rect box{x, y, w, h};
  const Rect mr = Reach(mask, w, h, mirrored), ir = Reach(image, w, h, mirrored);
  if (mr != ir || &mask == &dst || &image == &dst) {
    // Bitmaps of different sizes (or a source that is dst): the two passes as such.
    if (mirrored) {
      StretchBlt(dst, x, y, w, h, mask, w - 1, 0, -w, h, Rop::SrcAnd);
      StretchBlt(dst, x, y, w, h, image, w - 1, 0, -w, h, Rop::SrcPaint);
    } else {
      BitBlt(dst, x, y, w, h, mask, 0, 0, Rop::SrcAnd);
      BitBlt(dst, x, y, w, h, image, 0, 0, Rop::SrcPaint);
    }
    return;
  }
  const Rect d = Intersect({x + mr.x, y + mr.y, mr.w, mr.h}, dst.Bounds());
  if (d.Empty()) return;
  gPixelsBlitted.fetch_add(2 * static_cast<uint64_t>(d.w) * static_cast<uint64_t>(d.h),
                           std::memory_order_relaxed);
  if (mirrored)
    MaskedRows<-1>(dst, d, box.x, box.y, w, mask, image);
  else
    MaskedRows<1>(dst, d, box.x, box.y, w, mask, image);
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
  Dispatch(rop, dst, d, SurfaceRows{&src}, sx - (d.x - x), sy + (d.y - y), -1);
}

}  // namespace quorla
