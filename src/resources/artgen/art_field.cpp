// The lawn tile and the hoop.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "artgen/art.h"

namespace artgen {

namespace {

constexpr int kTileW = 80, kTileH = 60;

int WrapX(int x) {
  return ((x % kTileW) + kTileW) % kTileW;
}
int WrapY(int y) {
  return ((y % kTileH) + kTileH) % kTileH;
}

// A tone field wrapped both ways; used only to take out the broad variations.
using Field = std::vector<double>;
double& At(Field& f, int x, int y) {
  return f[static_cast<size_t>(WrapY(y) * kTileW + WrapX(x))];
}

// The mean over the (2r + 1)-square around each pixel, wrapping at the edges.
Field BoxMean(const Field& f, int r) {
  Field rows(f.size()), out(f.size());
  const double n = 2 * r + 1;
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      double s = 0;
      for (int i = -r; i <= r; ++i) s += f[static_cast<size_t>(y * kTileW + WrapX(x + i))];
      rows[static_cast<size_t>(y * kTileW + x)] = s / n;
    }
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      double s = 0;
      for (int j = -r; j <= r; ++j) s += rows[static_cast<size_t>(WrapY(y + j) * kTileW + x)];
      out[static_cast<size_t>(y * kTileW + x)] = s / n;
    }
  return out;
}

}  // namespace

Canvas GrassTile() {
  // From dark to light; the middle one, (0, 128, 0), is the commonest. The steps are
  // small so that no shade stands out on its own.
  static const Color kGreens[] = {
      {0, 88, 8},   {0, 94, 0},    {0, 100, 8},   {0, 104, 0}, {0, 108, 8},  {8, 112, 0},
      {0, 116, 8},  {0, 120, 0},   {8, 124, 8},   {0, 126, 0}, {0, 128, 0},  {8, 130, 0},
      {0, 134, 8},  {8, 138, 0},   {16, 142, 8},  {8, 146, 0}, {24, 150, 8}, {16, 154, 16},
      {32, 158, 8}, {40, 164, 16}, {48, 170, 16},
  };
  constexpr int kN = sizeof kGreens / sizeof kGreens[0];
  constexpr int kMid = 10;
  // A speck of the blue-green of clover in the shade of a few tufts.
  static const Color kTeal{0, 128, 128};

  // The ground: faint noise smoothed over a few pixels, so that between the tufts the
  // lawn is calm rather than grainy; in units of one shade step.
  Rng rng(2024);
  Field noise(static_cast<size_t>(kTileW * kTileH));
  for (double& v : noise) v = rng.Unit() - 0.5;
  Field ground = BoxMean(noise, 1);
  const Field groundWide = BoxMean(noise, 6);
  Field tone(noise.size());
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 5.0 * (ground[i] - groundWide[i]);

  // Tufts of grass in three sizes, scattered one to each cell of a jittered grid:
  // a fan of blades from one root, the blades on the left lit from the upper left,
  // those on the right in shade, and a dark pocket of shadow at the root.
  struct Size {
    int blades;
    double height, spread;
  };
  static const Size kSizes[3] = {{3, 3.0, 1.5}, {4, 4.5, 2.5}, {6, 6.5, 3.5}};
  std::vector<std::pair<int, int>> shadows;
  for (int cy = 0; cy < kTileH; cy += 6)
    for (int cx = 0; cx < kTileW; cx += 8) {
      const int pick = rng.Below(10);
      const Size& sz = kSizes[pick < 5 ? 0 : pick < 8 ? 1 : 2];
      const int rx = cx + rng.Below(8), ry = cy + rng.Below(6);
      for (int b = 0; b < sz.blades; ++b) {
        const double u = sz.blades > 1 ? static_cast<double>(b) / (sz.blades - 1) : 0.5;
        const double lean = (u - 0.5) * 2 * sz.spread + (rng.Unit() - 0.5);
        const double h = sz.height * (0.7 + 0.5 * rng.Unit());
        const double lit = u < 0.5 ? 4.2 : -3.0;
        for (int j = 0; j < static_cast<int>(h + 0.5); ++j) {
          const double t = j / h;
          const int x = rx + static_cast<int>(std::floor(lean * t + (u - 0.5) * 2 + 0.5));
          At(tone, x, ry - j) += lit * (0.6 + 0.6 * t);
        }
      }
      for (int i = -1; i <= 1; ++i) At(tone, rx + i, ry + 1) -= 4.0;
      At(tone, rx, ry + 2) -= 2.4;
      shadows.push_back({rx, ry + 1});
    }

  // A mower's band: the middle half of the tile's rows lighter, its edges wandering
  // a row or two and eased over three rows, as cut grass does, so the lawn carries
  // broad soft bands of two tones and no hard stripes; the dark rows meet at the
  // tile's top and bottom.
  Field wander(static_cast<size_t>(kTileW));
  for (double& v : wander) v = rng.Unit() - 0.5;
  auto bandEdge = [&](int x, double y0) {
    double s = 0;
    for (int i = -4; i <= 4; ++i)
      s += wander[static_cast<size_t>(WrapX(x + i + static_cast<int>(y0)))];
    return y0 + 5 * s / 9;
  };
  auto ease = [](double d) { return d <= -3 ? 0.0 : d >= 3 ? 1.0 : (d + 3) / 6; };
  Canvas c(kTileW, kTileH);
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      const double band = ease(y - bandEdge(x, 15)) * ease(bandEdge(x, 45) - y);
      const double z = At(tone, x, y) + 2.2 * band - 0.2;
      // A dead zone around the middle makes the mid green the commonest shade.
      int k = kMid;
      if (z > 0.7) k = kMid + 1 + static_cast<int>(z - 0.7);
      if (z < -0.7) k = kMid - 1 - static_cast<int>(-z - 0.7);
      c.Set(x, y, kGreens[std::clamp(k, 0, kN - 1)]);
    }
  // A few specks of clover, each in the shadow at a tuft's root.
  for (size_t i = 7; i < shadows.size(); i += shadows.size() / 2)
    c.Set(WrapX(shadows[i].first + 1), WrapY(shadows[i].second), kTeal);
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
  // Where the arch is nearly upright, the band's inner edge steps with its outer
  // one, so the sides run two pixels wide into the posts without lumps.
  for (int y = 12; y < cy; ++y)
    for (int x = 0; x < 20; ++x)
      if (line.Get(x, y) && line.Get(x - 1, y) && line.Get(x - 2, y)) {
        line.Set(x, y, false);
        line.Set(39 - x, y, false);
      }
  c.Paint(line.Inverted(), kWhite);
  c.Paint(line, kBlack);
  return c;
}

}  // namespace artgen
