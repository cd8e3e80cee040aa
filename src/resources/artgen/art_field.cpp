// The lawn tile and the hoop.
#include <cmath>

#include "artgen/art.h"

namespace artgen {

namespace {

constexpr int kTileW = 80, kTileH = 60;

// Value noise on a lattice whose cells divide the tile, so it wraps both ways.
class PeriodicNoise {
 public:
  PeriodicNoise(int cell, uint32_t seed) : cell_(cell), nx_(kTileW / cell), ny_(kTileH / cell) {
    Rng r(seed);
    for (int i = 0; i < nx_ * ny_; ++i) v_.push_back(r.Unit() * 2 - 1);
  }
  double At(int x, int y) const {
    const double fx = static_cast<double>(x) / cell_, fy = static_cast<double>(y) / cell_;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    const double a = V(ix, iy), b = V(ix + 1, iy), c = V(ix, iy + 1), d = V(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
  }

 private:
  static double Smooth(double t) { return t * t * (3 - 2 * t); }
  double V(int i, int j) const {
    i = ((i % nx_) + nx_) % nx_, j = ((j % ny_) + ny_) % ny_;
    return v_[static_cast<size_t>(j * nx_ + i)];
  }
  int cell_, nx_, ny_;
  std::vector<double> v_;
};

}  // namespace

Canvas GrassTile() {
  // From dark to light; the middle one, (0, 128, 0), is the commonest.
  static const Color kGreens[] = {
      {0, 72, 0},    {0, 84, 8},   {8, 92, 0},    {0, 100, 8},   {0, 106, 0},
      {8, 112, 8},   {0, 116, 0},  {0, 120, 8},   {0, 124, 0},   {0, 128, 0},
      {8, 132, 0},   {0, 136, 8},  {16, 140, 0},  {8, 144, 8},   {24, 148, 8},
      {16, 152, 16}, {32, 156, 8}, {40, 160, 16}, {48, 168, 16}, {56, 176, 24},
  };
  constexpr int kN = sizeof kGreens / sizeof kGreens[0];
  constexpr int kMid = 9;
  // Blades: short light and dark strokes, a few blue-green tufts.
  static const Color kBladeDark{0, 96, 16}, kBladeLight{40, 152, 24}, kTuft{0, 112, 48},
      kTuftLight{24, 144, 64}, kTeal{0, 128, 128};

  const PeriodicNoise broad(20, 7), mid(10, 11), fine(5, 13);
  Rng rng(2024);
  Canvas c(kTileW, kTileH);
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      double v = 0.12 * broad.At(x, y) + 0.26 * mid.At(x, y) + 0.3 * fine.At(x, y);
      v += (rng.Unit() - 0.5) * 0.5;
      // A dead zone around the middle makes the mid green the commonest shade.
      int k = kMid;
      if (v > 0.08) k = kMid + 1 + static_cast<int>((v - 0.08) * 12);
      if (v < -0.08) k = kMid - 1 - static_cast<int>((-v - 0.08) * 10);
      if (k < 0) k = 0;
      if (k >= kN) k = kN - 1;
      c.Set(x, y, kGreens[k]);
    }
  auto wrap = [&](int x, int y, Color col) {
    c.Set(((x % kTileW) + kTileW) % kTileW, ((y % kTileH) + kTileH) % kTileH, col);
  };
  // Blades of grass, two or three pixels tall, leaning a little.
  for (int i = 0; i < 70; ++i) {
    const int x = rng.Below(kTileW), y = rng.Below(kTileH), len = 2 + rng.Below(2);
    const bool light = broad.At(x, y) + (rng.Unit() - 0.5) > 0;
    const int lean = rng.Below(3) - 1;
    for (int j = 0; j < len; ++j)
      wrap(x + (j == len - 1 ? lean : 0), y - j, light ? kBladeLight : kBladeDark);
  }
  for (int i = 0; i < 10; ++i) {
    const int x = rng.Below(kTileW), y = rng.Below(kTileH);
    wrap(x, y, kTuft), wrap(x + 1, y - 1, kTuftLight), wrap(x - 1, y - 1, kTuft);
  }
  for (int i = 0; i < 6; ++i) wrap(rng.Below(kTileW), rng.Below(kTileH), kTeal);
  return c;
}

Canvas WicketHoop() {
  // A band 17.0 .. 19.6 from the arch's centre: two pixels at the crown, the crown's
  // row 0 spanning columns 14-25; below the centre two-pixel posts at the sides.
  constexpr double cx = 19.5, cy = 18.65, rOut = 19.6, rIn = 17.0;
  Canvas c(40, 34);
  Shape line = c.Blank();
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 40; ++x) {
      if (y < cy) {
        const double dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
        if (d2 <= rOut * rOut && d2 >= rIn * rIn) line.Set(x, y);
      } else if (x <= 1 || x >= 38) {
        line.Set(x, y);
      }
    }
  c.Paint(line.Inverted(), kWhite);
  c.Paint(line, kBlack);
  return c;
}

}  // namespace artgen
