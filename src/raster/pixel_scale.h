// Integer pixel scaling for dense screens: the game plays on a logical screen and
// every present blows its dirty rectangles up into N x N blocks.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "raster/surface.h"

namespace quorla {

inline constexpr int kMaxScale = 8;

// The most of a window, along each side, that is drawn: a window beyond it (X11 takes
// 32767) would need gigabytes of image. The game plays on the capped area; the rest
// of the window takes the colours at its edges.
inline constexpr int kMaxDrawnSide = 16384;
inline int CapDrawn(int side) {
  return side < kMaxDrawnSide ? side : kMaxDrawnSide;
}

// The whole number not above a monitor's scale (its device pixel ratio, or its DPI
// / 96), kept within 1..kMaxScale; a ratio below 1 or not a number is 1.
int ScaleFromRatio(double ratio);
// "1".."8", as QUORLA_SCALE and --scale take it; anything else is none.
std::optional<int> ParseScale(std::string_view text);

// The logical screen a physical one of w x h shows at scale n: floor(w / n) x
// floor(h / n), at least 1 x 1.
struct LogicalSize {
  int w = 0, h = 0;
};
LogicalSize LogicalScreen(int w, int h, int n);

// The scale for a window whose screen nobody names (display mode's foreign window):
// the largest N whose logical screen floor(w / N) x floor(h / N) is still at least
// 1920 x 1080, within 1..kMaxScale. 3840 x 2160 is 2, anything smaller 1.
int ScaleForWindow(int w, int h);

// The one rule for a screen or window when no scale is forced: the display's DPI where
// it gives 2 or more (dpi / 96, its whole part), else the window's size
// (ScaleForWindow). A dense screen whose DPI nobody set (96, or a little above) still
// gets its size's scale. dpi is 0 where the display names none.
int ScaleFor(double dpi, int w, int h);

// Each of count pixels of in becomes n copies in out (a row of n x n blocks).
void WidenBy(int n, const uint32_t* in, uint32_t* out, int count);

// Copies rectangle r of src into dst with every pixel an n x n block: src pixel
// (x, y) covers dst [n x, n x + n) x [n y, n y + n). dst is the physical screen, at
// least n times src in each direction and less than n pixels more; where r reaches
// src's right or bottom edge the strip left over takes the colour of that edge.
// Returns the rectangle of dst written (empty when r misses src).
Rect ScaleRect(const Surface& src, const Rect& r, int n, Surface& dst);

// The screen a game plays on and the one the window shows: one surface at scale 1;
// above it a logical screen of its own, which every present blows up into the
// physical one.
class ScaledScreen {
 public:
  ScaledScreen() = default;
  // physical is what the window shows, already filled (it may lie over the window
  // system's own memory); the logical screen starts as fill. With apart, the logical
  // screen is a surface of its own at scale 1 too, and physical is written only by
  // ScaleDirty: memory the window system reads at times of its own.
  ScaledScreen(Surface physical, int n, uint32_t fill, bool apart = false);

  int Scale() const { return n_; }
  Surface& Logical() { return apart_ ? logical_ : physical_; }
  const Surface& Logical() const { return apart_ ? logical_ : physical_; }
  Surface& Physical() { return physical_; }
  const Surface& Physical() const { return physical_; }
  // Blows the logical screen's dirty rectangles up into the physical one and returns
  // the physical rectangles to show; the caller clears the region once they are.
  std::span<const Rect> ScaleDirty();

 private:
  Surface physical_, logical_;
  int n_ = 1;
  bool apart_ = false;
  std::array<Rect, DirtyRegion::kMaxRects + 1> scaled_{};
};

}  // namespace quorla
