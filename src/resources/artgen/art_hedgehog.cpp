// The curled ball frames and the walking hedgehog.
#include <algorithm>
#include <cmath>

#include "artgen/art.h"

namespace artgen {

namespace {

constexpr Color kTan{160, 96, 64};
constexpr Color kSnout{192, 128, 64};
constexpr Color kMuzzle{255, 192, 128};
constexpr Color kNoseGlint{96, 96, 128};
constexpr Color kBlush{255, 128, 128};

// The ball: a disc resting on the cell's bottom, spines radiating from its centre in
// rings. From one frame to the next every ring, and the spikes of the outline, turn by
// a quarter of their own spacing, so the four frames loop as one turning ball; the
// light from the upper left does not turn.
constexpr double kBallX = 15.5, kBallY = 18.6, kBallR = 13.6, kSpikeR = 14.9;

// The rings of quills, from the rim inwards: the radius where a ring's roots lie, how
// far its quills reach outwards, and how many it has.
struct Ring {
  double root, len;
  int count;
};
constexpr Ring kRings[] = {{9.4, 4.0, 22}, {6.0, 3.6, 16}, {2.8, 3.4, 9}, {0, 2.8, 4}};

// The angle of a point round the ball, in turns (0 to 1).
double TurnOf(double dx, double dy) {
  // Fold into the first octant, then a close fit of atan on [0, 1].
  const double ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  const bool swap = ay > ax;
  const double t = swap ? ax / ay : ay / ax;
  // atan(t) for t in [0, 1] to within 0.005 radians, plenty for a pixel.
  double at = t * (kPi / 4) + 0.273 * t * (1 - t);
  if (swap) at = kPi / 2 - at;
  if (dx < 0) at = kPi - at;
  if (dy < 0) at = -at;
  const double turns = at / (2 * kPi);
  return turns < 0 ? turns + 1 : turns;
}

double Frac(double v) {
  return v - static_cast<double>(static_cast<long long>(v + 1000.0) - 1000);
}

}  // namespace

Canvas BallFrame(int frame) {
  Canvas c(33, 33);
  Shape box = c.Blank();
  box.Rect(1, 4, 30, 29);
  // The share of a ring's spacing by which every ring turns from one frame to the
  // next; four frames make one spacing, so the loop closes.
  const double step = (frame - 1) / 4.0;

  // A black ball with spikes round its outline.
  Shape body = c.Blank();
  body.Disc(kBallX, kBallY, kBallR - 0.8);
  constexpr int kSpikes = 20;
  for (int k = 0; k < kSpikes; ++k) {
    const double a = (k + step) * 2 * kPi / kSpikes;
    const double r0 = kBallR - 2.5;
    body.Polygon({{kBallX + r0 * Cos(a - 0.16), kBallY + r0 * Sin(a - 0.16)},
                  {kBallX + kSpikeR * Cos(a), kBallY + kSpikeR * Sin(a)},
                  {kBallX + r0 * Cos(a + 0.16), kBallY + r0 * Sin(a + 0.16)}});
  }
  body &= box;
  c.Paint(body, kBlack);

  // Quills radiating from the centre: tapered wedges in rings, each ring set half a
  // spacing off the next. Lit as a sphere from the upper left: brown in the light,
  // dark brown at the turn, thin dark-brown quill tips in the shadow at the lower right.
  const Shape inner = body - body.Border();
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 33; ++x) {
      if (!inner.Get(x, y)) continue;
      const double dx = x - kBallX, dy = y - kBallY;
      const double r = std::sqrt(dx * dx + dy * dy);
      const double nz2 = 1 - (r * r) / (kBallR * kBallR);
      const double nz = nz2 > 0 ? std::sqrt(nz2) : 0;
      const double light = (-0.6 * dx - 0.65 * dy) / kBallR + 0.3 * nz;
      for (int k = 0; k < 4; ++k) {
        const Ring& g = kRings[k];
        const double t = (r - g.root) / g.len;  // 0 at the root, 1 at the tip
        if (t < 0 || t >= 1) continue;
        const double s = Frac(TurnOf(dx, dy) * g.count - step + 0.5 * (k % 2));
        // The wedge's half width, in spacings: a little wider in the light, thinner
        // at the turn into the shadow and thinner again in the shadow, where only
        // the quills' outer parts show, so the lower right is dark but not a hole.
        double half = 0.24 * (1 - t) + 0.06;
        const bool lit = light > 0.42, turn = light > -0.05;
        if (lit) half *= 1.2;
        if (!turn) half *= light > -0.45 ? 0.75 : 0.45;
        if (s > half && s < 1 - half) continue;
        if (lit)
          c.Set(x, y, kBrown);
        else if (turn || t > 0.2)
          c.Set(x, y, kDarkBrown);
        break;
      }
    }
  // A lone coloured pixel in the black reads as a speck of dirt, not a quill.
  const Canvas drawn = c;
  auto quill = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 33 && y < 33 && drawn.Opaque(x, y) &&
           !(drawn.Get(x, y) == kBlack);
  };
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 33; ++x) {
      if (!quill(x, y)) continue;
      bool alone = true;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) alone = alone && ((i == 0 && j == 0) || !quill(x + i, y + j));
      if (alone) c.Set(x, y, kBlack);
    }
  return c;
}

Canvas WalkingHedgehog() {
  Canvas c(74, 28);
  // Below the belly: a curve, lowest under the middle of the body and rising towards
  // the legs, levelling off under the tail and the chest.
  auto bellyY = [](double x) {
    const double d = (x < 33 ? 33 - x : x - 33) / 9.5;
    return std::max(21.2, 24.8 - 0.8 * d * std::sqrt(d));
  };
  Shape ground(74, 28);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 74; ++x)
      if (y > bellyY(x)) ground.Set(x, y);
  // The body: a dome on a rounded belly.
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
  head.Ellipse(62.8, 16.2, 5.0, 4.4);  // a rounded brow
  head.Polygon({{60, 12.6},
                {64, 13.6},
                {71.5, 17.6},
                {73.6, 19},
                {73.6, 21.6},
                {71, 23.6},
                {64, 25},
                {58, 25.4}});
  head -= Shape(74, 28).Rect(0, 25, 74, 3);
  // Four short legs in mid stride: in each pair one foot reaches forward and one
  // pushes back, and one foot of each pair is lifted off the ground. The far legs are
  // in shade; the near ones catch the light on their front.
  struct Leg {
    int top, foot, footY;  // the leg's column under the belly, its foot's, the foot's row
    bool near;
  };
  const Leg kLegs[] = {
      {15, 13, 27, false}, {21, 23, 26, true}, {43, 45, 26, false}, {50, 49, 27, true}};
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
  for (const Leg& l : kLegs) {
    // From the belly line down to the foot, sliding from its top towards the foot.
    const int y0 = static_cast<int>(bellyY(l.top));
    for (int y = y0; y < l.footY; ++y) {
      const int x = l.top + (l.foot - l.top) * (y - y0) / (l.footY - y0);
      c.Set(x, y, l.near && y > y0 + 1 ? kBrown : kDarkBrown);
      c.Set(x + 1, y, kDarkBrown);
      if (y <= y0 + 1) c.Set(x + 2, y, kDarkBrown);  // the haunch
    }
    // The foot points forward; the claws at its tip catch the light.
    for (int x = l.foot - 1; x <= l.foot + 1; ++x) c.Set(x, l.footY, kDarkBrown);
    c.Set(l.foot + 2, l.footY, kTan);
  }

  // A spine tip that touches the rest only at a corner reads as a stray pixel.
  {
    const Shape on = c.Coverage();
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 74; ++x)
        if (on.Get(x, y) && !on.Get(x - 1, y) && !on.Get(x + 1, y) && !on.Get(x, y - 1) &&
            !on.Get(x, y + 1))
          c.Clear(x, y);
  }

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
