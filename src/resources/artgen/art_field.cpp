// The lawn tile and the hoop.
#include <algorithm>
#include <cmath>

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
  // Blades: single light and dark strokes, a few blue-green tufts and teal specks.
  static const Color kBladeDark{0, 96, 32}, kBladeLight{48, 160, 32}, kTuft{0, 112, 40},
      kTeal{0, 128, 128};

  // Tone: noise smeared a few pixels down the tile, so it reads as upright blades,
  // plus clumps about five pixels across, lit from the upper left. The clumps are
  // their noise less its broader mean, so they come and go within ten pixels and do
  // not add up to blobs; what variation broader than about 20 pixels is left is taken
  // out, so the tile's repeat does not show as a grid.
  Rng rng(2024);
  Field noise(static_cast<size_t>(kTileW * kTileH));
  for (double& v : noise) v = rng.Unit() - 0.5;
  Field clumpNoise(noise.size());
  for (double& v : clumpNoise) v = rng.Unit() - 0.5;
  Field clumps = BoxMean(clumpNoise, 2);
  const Field clumpsWide = BoxMean(clumpNoise, 4);
  for (size_t i = 0; i < clumps.size(); ++i) clumps[i] -= clumpsWide[i];
  Field tone(noise.size());
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      const double lit =
          At(clumps, x, y - 1) + At(clumps, x - 1, y) - At(clumps, x, y + 1) - At(clumps, x + 1, y);
      At(tone, x, y) = 0.55 * At(noise, x, y) + 0.4 * At(noise, x, y - 1) +
                       0.25 * At(noise, x, y - 2) + 0.2 * At(noise, x + 1, y) +
                       4 * At(clumps, x, y) + 6 * lit;
    }
  const Field broad = BoxMean(tone, 10);
  double sum2 = 0;
  for (size_t i = 0; i < tone.size(); ++i) {
    tone[i] -= broad[i];
    sum2 += tone[i] * tone[i];
  }
  const double sd = std::sqrt(sum2 / static_cast<double>(tone.size()));

  // A mower's stripe: the middle half of the tile's rows a little lighter, so the
  // lawn carries faint bands of two tones. The stripe's edges wander a row or so, as
  // cut grass does, and the dark rows meet at the tile's top and bottom.
  Field wander(static_cast<size_t>(kTileW));
  for (double& v : wander) v = rng.Unit() - 0.5;
  auto bandEdge = [&](int x, int y0) {
    double s = 0;
    for (int i = -3; i <= 3; ++i) s += wander[static_cast<size_t>(WrapX(x + i + y0))];
    return y0 + static_cast<int>(std::floor(6 * s / 7 + 0.5));
  };
  Canvas c(kTileW, kTileH);
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      const bool band = y >= bandEdge(x, 15) && y < bandEdge(x, 45);
      const double z = At(tone, x, y) / sd + (band ? 0.4 : 0.0);
      // A dead zone around the middle makes the mid green the commonest shade.
      int k = kMid;
      if (z > 0.3) k = kMid + 1 + static_cast<int>((z - 0.3) / 0.3);
      if (z < -0.3) k = kMid - 1 - static_cast<int>((-z - 0.3) / 0.3);
      c.Set(x, y, kGreens[std::clamp(k, 0, kN - 1)]);
    }
  auto wrap = [&](int x, int y, Color col) { c.Set(WrapX(x), WrapY(y), col); };
  // Blades and specks one or two to each 10 x 10 cell, so they spread evenly.
  for (int cy = 0; cy < kTileH; cy += 10)
    for (int cx = 0; cx < kTileW; cx += 10) {
      for (int b = 0; b < 2; ++b) {
        const int x = cx + rng.Below(10), y = cy + rng.Below(10), len = 2 + rng.Below(2);
        const int lean = rng.Below(3) - 1;
        const Color col = b ? kBladeLight : kBladeDark;
        for (int j = 0; j < len; ++j) wrap(x + (j == len - 1 ? lean : 0), y - j, col);
      }
      const int x = cx + rng.Below(10), y = cy + rng.Below(10);
      if ((cx / 10 + cy / 10 * 8) % 7 == 3)
        wrap(x, y, kTeal);
      else if (rng.Below(3) == 0)
        wrap(x, y, kTuft), wrap(x + 1, y - 1, kTuft);
    }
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
