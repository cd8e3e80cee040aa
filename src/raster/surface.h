// Off-screen 32-bit pixel surfaces and the raster operations all drawing rests on.
// This layer knows nothing of croquet and includes nothing of ours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorla {

// Pixels are 0x00RRGGBB colours: only the low 24 bits mean anything, and colour
// comparisons look at those alone. Rgb() and the operations write the ignored top
// byte as 0xFF, which is what QImage::Format_RGB32 needs, so a platform can show a
// surface without converting it; a platform needing another top byte forces it when
// it presents.
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return kOpaque | (r << 16) | (g << 8) | b;
}
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

Rect Intersect(const Rect& a, const Rect& b);
Rect Union(const Rect& a, const Rect& b);

// The region written since the last present, kept as a few rectangles so that two
// sprites at opposite corners do not make the whole screen dirty.
class DirtyRegion {
 public:
  static constexpr int kMaxRects = 8;
  void Add(const Rect& r);
  void Clear() { count_ = 0; }
  std::span<const Rect> Rects() const { return {rects_.data(), static_cast<size_t>(count_)}; }
  bool Empty() const { return count_ == 0; }
  long long Area() const;

 private:
  // Room for one more while a pair is merged; no allocation, ever.
  std::array<Rect, kMaxRects + 1> rects_{};
  int count_ = 0;
};

enum class Rop { SrcCopy, SrcAnd, SrcPaint, Blackness, Whiteness };

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, uint32_t fill = kBlack);
  // A surface over width x height pixels that it does not own (an image the window
  // system reads from directly); they must outlive it. A copy owns its pixels.
  static Surface Over(uint32_t* pixels, int width, int height);
  Surface(const Surface& other);
  Surface& operator=(const Surface& other);
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  ~Surface() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Valid() const { return width_ > 0 && height_ > 0; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  uint32_t* Row(int y) { return data_ + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return data_ + static_cast<size_t>(y) * width_; }
  uint32_t& At(int x, int y) { return Row(y)[x]; }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  uint32_t* Data() { return data_; }
  const uint32_t* Data() const { return data_; }

  // Dirty tracking is on only for the surface the platform shows.
  void TrackDirty(bool on) {
    tracking_ = on;
    if (!on) watching_ = 0;  // changes from now on go unseen
  }
  bool Tracking() const { return tracking_; }
  void MarkDirty(const Rect& r);
  DirtyRegion& Dirty() { return dirty_; }
  const DirtyRegion& Dirty() const { return dirty_; }

  // Watches on a tracked surface: watch i remembers whether a change has been marked
  // within its rectangle since it was set. A draw that changed nothing, over pixels
  // that have not changed since, would change nothing again. A copy or a move starts
  // without watches, and an untracked surface never holds one.
  static constexpr int kMaxWatches = 16;
  void Watch(int i, const Rect& r);
  // Watch i is set on r (clipped to the surface) and nothing changed within it since.
  bool Untouched(int i, const Rect& r) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> owned_;
  uint32_t* data_ = nullptr;  // owned_'s, or pixels lent by Over
  bool tracking_ = false;
  DirtyRegion dirty_;
  std::array<Rect, kMaxWatches> watches_{};
  uint32_t watching_ = 0, touched_ = 0;  // one bit per watch
};

// A width x height picture kept as what it is made of: its first `top` rows as they
// are, and below them a band of `period` rows over and over. A field of repeated
// tiles under a strip of sky needs a few hundred rows of memory, not the screen's,
// and a copy from it reads rows that stay in the cache.
class RepeatingImage {
 public:
  RepeatingImage() = default;
  // A width x height picture all of one colour.
  RepeatingImage(int width, int height, uint32_t fill = kBlack);
  // The picture of image, kept as a repeating one where its rows from top + period
  // on repeat the band from top, else whole.
  static RepeatingImage Of(const Surface& image, int top, int period);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Valid() const { return width_ > 0 && height_ > 0; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  // Row y, 0 <= y < Height(): Width() pixels.
  const uint32_t* Row(int y) const { return rows_.Row(y < top_ ? y : top_ + (y - top_) % period_); }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  // The rows kept.
  int KeptRows() const { return rows_.Height(); }
  // The whole picture as a surface of its own.
  Surface Picture() const;

 private:
  int width_ = 0, height_ = 0, top_ = 0, period_ = 1;
  Surface rows_;
};

// Pixels read-modify-written by every blit so far, for benchmarks.
uint64_t PixelsBlitted();

// BitBlt: copies the w x h box at (sx, sy) of src to (x, y) of dst with the operation.
// Destination pixels outside dst are not written; destination pixels whose source
// pixel lies outside src are left unchanged. Blackness and Whiteness read no source.
void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface* src, int sx, int sy, Rop rop);
inline void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                   Rop rop) {
  BitBlt(dst, x, y, w, h, &src, sx, sy, rop);
}
// The same from a repeating picture, with the same clipping.
void BitBlt(Surface& dst, int x, int y, int w, int h, const RepeatingImage& src, int sx, int sy,
            Rop rop);
inline void Fill(Surface& dst, int x, int y, int w, int h, Rop rop) {
  BitBlt(dst, x, y, w, h, nullptr, 0, 0, rop);
}

// A sprite's masked draw in one pass: the w x h box at (x, y) of dst ends as
// BitBlt(mask, SrcAnd) and then BitBlt(image, SrcPaint) from (0, 0) would leave it
// (each clipped to its own bitmap as they are), without the passes in between, so
// that only pixels that end up different are written and marked dirty. Mirrored,
// box column i reads source column w - 1 - i, as StretchBlt with sx = w - 1 and a
// source width of -w does.
void MaskedBlt(Surface& dst, int x, int y, int w, int h, const Surface& mask, const Surface& image,
               bool mirrored);

// StretchBlt restricted to what the drawing needs: a source width of -w mirrors
// (destination column i takes source column sx - i), +w copies; heights must match
// (no scaling). The same clipping rules as BitBlt hold.
void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                int sw, int sh, Rop rop);

}  // namespace quorla
