// The curled ball frames and the walking hedgehog.
#include <cmath>

#include "artgen/art.h"

namespace artgen {

namespace {

constexpr Color kTan{160, 96, 64};
constexpr Color kSnout{192, 128, 64};

// The ball: a disc resting on the cell's bottom, spines in rings that turn a
// quarter of their spacing each frame, light from the upper left that does not turn.
constexpr double kBallX = 15.5, kBallY = 18.6, kBallR = 13.6, kSpikeR = 14.9;

}  // namespace

Canvas BallFrame(int frame) {
  const double turn = (frame - 1) * kPi / 8;  // the pattern repeats every quarter turn
  Canvas c(33, 33);
  Shape box = c.Blank();
  box.Rect(1, 4, 30, 29);

  Shape body = c.Blank();
  body.Disc(kBallX, kBallY, kBallR);
  // Short spikes around the outline, 20 of them, so the outline turns as well.
  for (int k = 0; k < 20; ++k) {
    const double a = turn + k * 2 * kPi / 20;
    const double b0 = a - 0.11, b1 = a + 0.11;
    body.Polygon({{kBallX + (kBallR - 1) * Cos(b0), kBallY + (kBallR - 1) * Sin(b0)},
                  {kBallX + kSpikeR * Cos(a + 0.08), kBallY + kSpikeR * Sin(a + 0.08)},
                  {kBallX + (kBallR - 1) * Cos(b1), kBallY + (kBallR - 1) * Sin(b1)}});
  }
  body &= box;
  c.Paint(body, kBlack);

  // Spines: short strokes leaning with the turn, in four rings.
  const double rings[] = {12.0, 9.2, 6.4, 3.4};
  const int counts[] = {24, 20, 12, 8};
  Rng rng(77);
  for (int r = 0; r < 4; ++r) {
    // The same jitter in each quarter keeps the quarter-turn period.
    std::vector<double> jitter;
    for (int i = 0; i < counts[r] / 4; ++i) jitter.push_back(rng.Unit() * 0.12);
    for (int i = 0; i < counts[r]; ++i) {
      const double a =
          turn + (i + 0.5 * (r % 2)) * 2 * kPi / counts[r] + jitter[i % (counts[r] / 4)];
      const double rr = rings[r];
      const P p0{kBallX + rr * Cos(a), kBallY + rr * Sin(a)};
      const double a1 = a + 0.35;
      const P p1{kBallX + (rr + 2.6) * Cos(a1), kBallY + (rr + 2.6) * Sin(a1)};
      // Lit from the upper left: brown there, dark brown on the far side.
      const double lit = -(Cos(a) + Sin(a));
      const Color col = rr < 5 ? kDarkBrown : (lit > -0.3 ? kBrown : kDarkBrown);
      Shape s = c.Blank();
      s.Line(p0, p1, 0.45);
      c.Paint(s & body.Border().Inverted() & body, col);
      if (lit > 0.9 && rr > 8)
        c.Set(static_cast<int>(p0.x + 0.5), static_cast<int>(p0.y + 0.5), kTan);
    }
  }
  return c;
}

Canvas WalkingHedgehog() {
  Canvas c(74, 28);
  // The body: a dome on a flat belly, the head tapering to a snout at the right.
  Shape dome = c.Blank();
  dome.Ellipse(31, 22, 30, 19);
  dome -= Shape(74, 28).Rect(0, 25, 74, 3);
  Shape head = c.Blank();
  head.Polygon({{50, 10}, {60, 13}, {73.4, 19.5}, {73.4, 21.5}, {64, 24.6}, {50, 24.6}});
  // Spines bristling out of the back, leaning towards the tail.
  Shape spines = c.Blank();
  for (int i = 0; i < 26; ++i) {
    const double t = i / 25.0;
    const double a = kPi * (1.0 + 0.06 + 0.82 * t);  // from the tail, over the back
    const P base{31 + 26 * Cos(a), 22 + 16 * Sin(a)};
    const double out = 4.5 + (i % 2) * 1.5;
    const P tip{31 + (30 + out) * Cos(a - 0.25), 22 + (19 + out) * Sin(a - 0.25)};
    spines.Polygon({{base.x - 1.6, base.y}, tip, {base.x + 1.6, base.y + 0.8}});
  }
  spines -= Shape(74, 28).Rect(0, 25, 74, 3);
  Shape body = dome | spines;
  // Feet.
  Shape feet = c.Blank();
  for (int fx : {12, 22, 44, 54}) feet.Rect(fx, 25, 4, 2).Rect(fx + 1, 27, 4, 1);
  c.Paint(body, kBlack);
  c.Paint(feet, kDarkBrown);
  // Brown streaks along the spines, lighter towards the top.
  Rng rng(5);
  for (int i = 0; i < 140; ++i) {
    const int x = 2 + rng.Below(56), y = 1 + rng.Below(22);
    if (!dome.Get(x, y) || !dome.Get(x - 2, y + 1)) continue;
    const Color col = y < 14 || rng.Below(3) == 0 ? kBrown : kDarkBrown;
    c.Set(x, y, col), c.Set(x - 1, y + 1, col);
    if (rng.Below(2)) c.Set(x - 2, y + 2, col);
  }
  // The belly line.
  for (int x = 6; x < 58; ++x) {
    if (dome.Get(x, 24)) c.Set(x, 24, kDarkBrown);
    if (dome.Get(x, 23) && (x % 3 == 0)) c.Set(x, 23, kDarkBrown);
  }
  // The face: tan and brown, black nose, an eye with a glint, a small ear.
  c.Paint(head, kBrown);
  Shape cheek = c.Blank();
  cheek.Polygon({{52, 17}, {72, 20.5}, {64, 24.6}, {52, 24.6}});
  c.Paint(cheek & head, kTan);
  Shape snout = c.Blank();
  snout.Polygon({{66, 18}, {73.4, 19.5}, {73.4, 21.5}, {67, 23}});
  c.Paint(snout & head, kSnout);
  c.Paint(head.Border() - Shape(74, 28).Rect(0, 0, 52, 28), kDarkBrown);
  c.Set(73, 20, kBlack), c.Set(73, 21, kBlack), c.Set(72, 20, kBlack), c.Set(72, 21, kBlack);
  c.Set(62, 16, kBlack), c.Set(63, 16, kBlack), c.Set(62, 17, kBlack), c.Set(63, 17, kBlack);
  c.Set(62, 16, kWhite);
  c.Set(57, 12, kDarkBrown), c.Set(57, 13, kDarkBrown), c.Set(58, 13, kTan);
  c.Set(67, 24, kDarkBrown), c.Set(68, 24, kDarkBrown);
  return c;
}

}  // namespace artgen
