// The curled ball frames and the walking hedgehog.
#include <cmath>

#include "artgen/art.h"

namespace artgen {

namespace {

constexpr Color kTan{160, 96, 64};
constexpr Color kSnout{192, 128, 64};
constexpr Color kMuzzle{255, 192, 128};
constexpr Color kNoseGlint{96, 96, 128};
constexpr Color kBlush{255, 128, 128};

// The ball: a disc resting on the cell's bottom, spines in rings that turn a
// quarter of their spacing each frame, light from the upper left that does not turn.
constexpr double kBallX = 15.5, kBallY = 18.6, kBallR = 13.6, kSpikeR = 14.9;

}  // namespace

Canvas BallFrame(int frame) {
  const double turn = (frame - 1) * kPi / 8;  // the pattern repeats every quarter turn
  Canvas c(33, 33);
  Shape box = c.Blank();
  box.Rect(1, 4, 30, 29);

  // A black ball with spikes around its outline, 20 of them, turning with the ball.
  Shape body = c.Blank();
  body.Disc(kBallX, kBallY, kBallR - 0.8);
  for (int k = 0; k < 20; ++k) {
    const double a = turn + k * 2 * kPi / 20;
    const double r0 = kBallR - 2.5;
    body.Polygon({{kBallX + r0 * Cos(a - 0.16), kBallY + r0 * Sin(a - 0.16)},
                  {kBallX + kSpikeR * Cos(a + 0.1), kBallY + kSpikeR * Sin(a + 0.1)},
                  {kBallX + r0 * Cos(a + 0.16), kBallY + r0 * Sin(a + 0.16)}});
  }
  body &= box;
  c.Paint(body, kBlack);

  // Spines: short strokes pointing outwards, in rings; brown where the light from
  // the upper left falls, dark brown on the far side, the tips left black.
  const double rings[] = {11.0, 8.0, 5.0, 2.2};
  const int counts[] = {20, 16, 12, 4};
  Rng rng(77);
  const Shape inner = body - body.Border();
  for (int r = 0; r < 4; ++r) {
    // The same jitter in each quarter keeps the quarter-turn period.
    std::vector<double> jitter;
    for (int i = 0; i < counts[r] / 4; ++i) jitter.push_back((rng.Unit() - 0.5) * 0.2);
    for (int i = 0; i < counts[r]; ++i) {
      const double a = turn + (i + 0.5 * (r % 2)) * 2 * kPi / counts[r] +
                       jitter[static_cast<size_t>(i % (counts[r] / 4))];
      const double rr = rings[r];
      const P p0{kBallX + rr * Cos(a), kBallY + rr * Sin(a)};
      const double a1 = a + 0.18;
      const P p1{kBallX + (rr + 2.4) * Cos(a1), kBallY + (rr + 2.4) * Sin(a1)};
      // Lit from the upper left.
      const double lit = -(Cos(a) + Sin(a)) * rr / 11.0;
      const Color col = lit > -0.25 ? kBrown : kDarkBrown;
      Shape sp = c.Blank();
      sp.Line(p0, p1, 0.5);
      c.Paint(sp & inner, col);
      if (lit > 0.8) c.Set(static_cast<int>(p0.x + 0.5), static_cast<int>(p0.y + 0.5), kTan);
    }
  }
  // Speckles between the spines.
  for (int q = 0; q < 4; ++q) {
    Rng sr(31);
    for (int i = 0; i < 9; ++i) {
      const double a = turn + q * kPi / 2 + sr.Unit() * kPi / 2, rr = 2 + sr.Unit() * 9;
      const int x = static_cast<int>(kBallX + rr * Cos(a) + 0.5),
                y = static_cast<int>(kBallY + rr * Sin(a) + 0.5);
      if (inner.Get(x, y)) c.Set(x, y, sr.Below(2) ? kDarkBrown : kBrown);
    }
  }
  return c;
}

Canvas WalkingHedgehog() {
  Canvas c(74, 28);
  const Shape ground = Shape(74, 28).Rect(0, 25, 74, 3);
  // The body: a dome on a flat belly.
  constexpr double cx = 31, cy = 25, rx = 28, ry = 20;
  Shape dome = c.Blank();
  dome.Ellipse(cx, cy, rx, ry);
  dome -= ground;
  // Spines: a row of sharp spikes along the back, leaning towards the tail, from the
  // tail end (column 0) over the top (row 0) to the nape.
  Shape spines = c.Blank();
  constexpr int kSpikes = 22;
  for (int i = 0; i < kSpikes; ++i) {
    const double a = kPi * (1.0 + 0.8 * i / (kSpikes - 1));
    const double len = i % 2 ? 4.5 : 7.0;
    const P n{Cos(a) / rx, Sin(a) / ry};  // the outline's normal, unscaled
    const double nl = std::sqrt(n.x * n.x + n.y * n.y);
    const P nu{n.x / nl, n.y / nl};
    const P t{-nu.y, nu.x};  // along the outline, towards the head
    const P base{cx + (rx - 1.5) * Cos(a), cy + (ry - 1.5) * Sin(a)};
    // Leaning back: the tip moves against t.
    const P tip{base.x + nu.x * len - t.x * len * 0.55, base.y + nu.y * len - t.y * len * 0.55};
    spines.Polygon(
        {{base.x - t.x * 2.2, base.y - t.y * 2.2}, tip, {base.x + t.x * 2.2, base.y + t.y * 2.2}});
  }
  spines -= ground;
  const Shape back = dome | spines;
  // The head: a round face tapering to a long snout with a button nose at the
  // right end.
  Shape head = c.Blank();
  head.Ellipse(60, 18.8, 7, 6.3);
  head.Polygon({{60, 12.6},
                {64, 13.6},
                {71.5, 17.6},
                {73.6, 19},
                {73.6, 21.6},
                {71, 23.6},
                {64, 25},
                {58, 25.4}});
  head -= ground;
  // Small feet under the belly, one pair in each stride.
  Shape feet = c.Blank();
  for (int fx : {12, 21, 43, 52}) feet.Rect(fx, 25, 3, 2).Rect(fx + 1, 27, 3, 1);

  c.Paint(back, kBlack);
  // Quills: short strokes leaning back, in arcs inside the dome; brown, lighter on
  // the top of the back, dark brown low down.
  Rng rng(5);
  for (int ring = 0; ring < 5; ++ring) {
    const double k = 0.88 - ring * 0.17;
    const int n = 22 - ring * 3;
    for (int i = 0; i < n; ++i) {
      const double a = kPi * (1.04 + (0.78 + 0.03 * ring) * (i + 0.5 * (ring % 2)) / n) +
                       (rng.Unit() - 0.5) * 0.05;
      const P p0{cx + rx * k * Cos(a), cy + ry * k * Sin(a)};
      const P p1{p0.x - 2.2 + Sin(a) * 0.0, p0.y - 1.6};
      Shape q = c.Blank();
      q.Line(p0, p1, 0.5);
      const Color col = ring == 0 ? kTan : ring < 3 ? kBrown : kDarkBrown;
      c.Paint(q & dome & dome.Shifted(0, 1), col);
    }
  }
  // The dark-brown belly line and the feet.
  Shape belly = dome - dome.Shifted(0, -1);
  c.Paint(belly, kDarkBrown);
  c.Paint(feet, kDarkBrown);
  for (int fx : {12, 21, 43, 52}) c.Set(fx + 3, 27, kBlack);

  // The face: light with a lit muzzle and a shaded chin, a bright eye, a shiny
  // black nose and a blush, a small ear, and the spines' fringe over the brow.
  c.Paint(head, kSnout);
  c.Paint(head - head.Shifted(0, -2), kTan);
  Shape muzzle = c.Blank();
  muzzle.Polygon({{63, 14.2}, {71, 17.8}, {72, 19.2}, {66, 18.6}, {63, 17.2}});
  c.Paint(muzzle & head, kMuzzle);
  c.Paint(head.Border(), kDarkBrown);
  Shape fringe = c.Blank();
  fringe.Polygon({{50, 8}, {56, 10.4}, {60.5, 12.6}, {62.4, 14.2}, {58, 15.8}, {50, 17.6}});
  c.Paint(fringe & (head | back), kBlack);
  // The ear, just behind the eye below the fringe.
  c.Set(59, 16, kDarkBrown), c.Set(60, 16, kDarkBrown), c.Set(59, 17, kDarkBrown),
      c.Set(60, 17, kTan);
  // The eye: black, two by three, with a glint.
  for (int y = 15; y <= 17; ++y) c.Set(64, y, kBlack), c.Set(65, y, kBlack);
  c.Set(65, 15, kWhite);
  // The nose: a round black button on the snout's tip, catching the light.
  for (int y = 18; y <= 21; ++y)
    for (int x = 71; x <= 73; ++x)
      if (!((x == 71 && (y == 18 || y == 21)) || (x == 73 && y == 21))) c.Set(x, y, kBlack);
  c.Set(72, 19, kNoseGlint);
  // A blush on the cheek.
  c.Set(65, 20, kBlush), c.Set(66, 20, kBlush);
  return c;
}

}  // namespace artgen
