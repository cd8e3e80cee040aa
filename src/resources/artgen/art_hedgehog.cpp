// The curled ball frames and the walking hedgehog.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "artgen/art.h"

namespace artgen {

namespace {

// The ball: a hedgehog curled up on the cell's bottom, a round body of black
// bristling with spikes, its quills in coarse clumps that point out from the middle,
// and the tucked-in face, the one patch of plain brown, showing where it curls round.
// Frame 1 is drawn; each later frame is that picture turned a further quarter turn
// clockwise about the ball's centre, exactly, pixel for pixel, so that the face and
// every clump travel round as it rolls to the right. Only the light, from the upper
// left, does not turn: the quills are lit after turning.
constexpr double kBallX = 15.5, kBallY = 18.5, kBallR = 13.4;

// Mark frame 1's quill tips and roots before they are lit.
constexpr Color kQuillTip{32, 0, 0};
constexpr Color kQuillRoot{64, 0, 0};

// The pixels of s joined to `from` through side neighbours, corners not counting.
Shape SideJoined(const Shape& s, std::pair<int, int> from) {
  Shape out(s.W(), s.H());
  std::vector<std::pair<int, int>> todo{from};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (!s.Get(x, y) || out.Get(x, y)) continue;
    out.Set(x, y);
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return out;
}

Canvas BallPicture() {
  Canvas c(33, 33);
  // A square about the centre, so that every quarter turn stays inside the cell.
  Shape box = c.Blank();
  box.Rect(2, 5, 28, 28);
  auto at = [&](double turn, double r) {
    const double a = turn * 2 * kPi;
    return P{kBallX + r * Cos(a), kBallY + r * Sin(a)};
  };

  // A black ball bristling with spikes all round its outline, each a narrow point
  // two or three pixels proud of the ball, four of them reaching the cell's square
  // on each side so that every quarter turn still rests on the bottom row.
  Shape body = c.Blank();
  body.Disc(kBallX, kBallY, kBallR - 2.0);
  Rng spikeRng(31);
  constexpr int kSpikes = 26;
  for (int k = 0; k < kSpikes; ++k) {
    const double t = (k + 0.4 * spikeRng.Unit()) / kSpikes;
    const double reach = kBallR + 0.2 + 1.6 * spikeRng.Unit() + (k % 13 == 0 ? 1.5 : 0.0);
    const double r0 = kBallR - 3.5;
    body.Polygon(
        {at(t - 0.018, r0), at(t + 0.006, reach), at(t + 0.012, reach), at(t + 0.036, r0)});
  }
  body &= box;

  // The face, tucked in on the right where the hedgehog curls round, seen from the
  // front with its snout pointing down along the curl: plain brown, two black eyes
  // set wide, a long snout tapering to a black nose, the spines' fringe over the
  // brow. The quills keep a ring of black clear about it, so that it reads as the
  // one smooth patch on the ball.
  Canvas faceArt(33, 33);
  faceArt.Grid(19, 11,
               {"..d.d.d..",  //
                ".dbbbbbd.",  //
                "dbbbbbbbd",  //
                "dbkbbbkbd",  //
                "dbbbbbbbd",  //
                ".dbbbbbd.",  //
                "..dbbbd..",  //
                "...bkb...",  //
                "...dkd..."},
               "dbk", {kDarkBrown, kBrown, kBlack});
  const Shape face = faceArt.Coverage();

  // Only what is joined side by side to the ball: a spike tip that touches it at a
  // corner alone reads as a stray pixel.
  body = SideJoined(body | face, {static_cast<int>(kBallX), static_cast<int>(kBallY)});
  c.Paint(body, kBlack);
  const Shape clear = face.Grown(true);
  const Shape inner = body - body.Border() - clear;

  // Quills in coarse clumps: short tapering strokes, each pointing out from the
  // middle with a lean of its own, dropped at random and kept only where a pixel of
  // black parts them from every clump before, so that they lie in no rings, spokes
  // or swirls and none run together; the tip lit, the root darker.
  Rng rng(77);
  Shape taken = clear;
  for (int k = 0; k < 3000; ++k) {
    const double a = rng.Unit() * 2 * kPi, r = (kBallR - 2.0) * std::sqrt(rng.Unit());
    const double x = kBallX + r * Cos(a), y = kBallY + r * Sin(a);
    const double jitter = (rng.Unit() - 0.5) * 0.9;
    const double len = 2.8 + 0.25 * r + 1.2 * rng.Unit(), w = 1.2 + 0.3 * rng.Unit();
    // Out from the middle; near the middle, any way.
    const double dir = (r > 2.5 ? a : 2 * kPi * rng.Unit()) + jitter;
    const double ux = Cos(dir), uy = Sin(dir);
    const P b{x - ux * len / 2, y - uy * len / 2}, e{x + ux * len / 2, y + uy * len / 2};
    const P m{x + ux * len * 0.1, y + uy * len * 0.1};
    Shape root = c.Blank(), tipPart = c.Blank();
    root.Stroke({b, m}, w, w * 0.85);
    tipPart.Stroke({m, e}, w * 0.8, 0.45);
    const Shape clump = (root | tipPart) & inner;
    if (clump.Count() < 5 || !(clump.Grown(true) & taken).Empty()) continue;
    taken |= clump;
    c.Paint(clump - tipPart, kQuillRoot);
    c.Paint(clump & tipPart, kQuillTip);
  }

  c.Draw(faceArt, 0, 0);
  return c;
}

// Turns a picture about the ball's centre by q quarter turns clockwise.
Canvas Turned(const Canvas& src, int q) {
  Canvas out(src.W(), src.H());
  for (int y = 0; y < src.H(); ++y)
    for (int x = 0; x < src.W(); ++x) {
      if (!src.Opaque(x, y)) continue;
      int dx2 = 2 * x + 1 - static_cast<int>(2 * kBallX + 1);  // twice the offset
      int dy2 = 2 * y + 1 - static_cast<int>(2 * kBallY + 1);
      for (int k = 0; k < q; ++k) {
        const int t = dx2;
        dx2 = -dy2, dy2 = t;
      }
      out.Set((dx2 + static_cast<int>(2 * kBallX + 1) - 1) / 2,
              (dy2 + static_cast<int>(2 * kBallY + 1) - 1) / 2, src.Get(x, y));
    }
  return out;
}

}  // namespace

Canvas BallFrame(int frame) {
  Canvas c = Turned(BallPicture(), frame - 1);
  // Lit as a sphere from the upper left: in the light the tips brown and the roots
  // dark brown, at the turn the tips dark brown, in the shadow at the lower right
  // only the tips, dark brown.
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 33; ++x) {
      if (!c.Opaque(x, y)) continue;
      const bool tip = c.Get(x, y) == kQuillTip, root = c.Get(x, y) == kQuillRoot;
      if (!tip && !root) continue;
      const double dx = x - kBallX, dy = y - kBallY;
      const double r2 = (dx * dx + dy * dy) / (kBallR * kBallR);
      const double nz = r2 < 1 ? std::sqrt(1 - r2) : 0;
      const double l = (-0.6 * dx - 0.65 * dy) / kBallR + 0.3 * nz;
      if (tip)
        c.Set(x, y, l > -0.05 ? kBrown : kDarkBrown);
      else
        c.Set(x, y, l > -0.35 ? kDarkBrown : kBlack);
    }
  return c;
}

Canvas WalkingHedgehog() {
  Canvas c(74, 28);
  // Below the belly: a curve, lowest under the middle of the body and rising towards
  // the legs, levelling off under the tail and the chest.
  auto bellyY = [](double x) {
    const double d = (x < 33 ? 33 - x : x - 33) / 9.5;
    return std::max(19.6, 21.8 - 0.7 * d * std::sqrt(d));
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
  // The rump rounded off low at the back, so no thin wedge of belly trails off
  // behind like a tail.
  dome -= Shape(74, 28).Polygon({{-1, 16.5}, {10, 22.5}, {10, 28}, {-1, 28}});
  // Spines: a row of sharp spikes along the back, leaning towards the tail, from the
  // tail end (column 0) over the top (row 0) to the nape.
  Shape spines = c.Blank();
  constexpr int kSpikes = 22;
  for (int i = 0; i < kSpikes; ++i) {
    // From the rump, a little above the tail end, so that no spike trails flat
    // along the ground like a tail.
    const double a = kPi * (1.1 + 0.7 * i / (kSpikes - 1));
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
  // The rump's quills splay back over the tail end to the cell's first column.
  spines.Polygon({{5, 13.5}, {0, 15.2}, {0, 16.4}, {4.5, 18.5}});
  spines.Polygon({{6, 9.5}, {1, 10.6}, {6.5, 12.8}});
  spines -= ground;
  const Shape back = dome | spines;
  // The head: a round face tapering to a long snout with a button nose at the
  // right end.
  Shape head = c.Blank();
  head.Ellipse(60, 18.8, 7, 6.3);
  head.Ellipse(62.8, 16.2, 5.0, 4.4);  // a rounded brow
  // The snout tapers to a point at the nose.
  head.Polygon({{60, 12.6},
                {64, 13.6},
                {71, 17.8},
                {73.8, 19.6},
                {73.8, 20.6},
                {70, 22.6},
                {64, 25},
                {58, 25.4}});
  head -= Shape(74, 28).Rect(0, 24, 74, 4);
  // Four legs in mid stride, long enough to read on the grass: the near hind leg
  // reaches forward while the far one pushes back, the far foreleg is lifted
  // reaching forward while the near one takes the weight.
  struct Leg {
    double top, foot;  // the leg's column under the belly, its foot's
    int footY;         // the foot's row
    bool near;
  };
  const Leg kLegs[] = {
      {14, 10.5, 27, false}, {45, 48.5, 26, false}, {20, 23.5, 27, true}, {51, 49.5, 27, true}};
  c.Paint(back, kBlack);
  // Quills: short strokes leaning back, scattered over the dome on a jittered grid so
  // that they lie in no rows or arcs; brown along the top of the back and on the
  // flank, dark brown low down, where the body turns away from the light.
  Rng rng(5);
  for (double gy = 1; gy < 22; gy += 2.8)
    for (double gx = 3; gx < 58; gx += 2.8) {
      const double x = gx + 2.8 * rng.Unit(), y = gy + 2.8 * rng.Unit();
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      if (u * u + v * v > 0.88 || y > bellyY(x) - 1.5) continue;
      // Out along the outline's normal, leaning back towards the tail.
      const double nl = std::sqrt(u * u / (rx * rx) + v * v / (ry * ry)) + 1e-9;
      const P n{u / rx / nl, v / ry / nl};
      const P dir{n.x - 0.9 - 0.8 * rng.Unit(), n.y + 0.3 * (rng.Unit() - 0.5)};
      const double dl = std::sqrt(dir.x * dir.x + dir.y * dir.y);
      const double len = 2.2 + 2.4 * rng.Unit();
      const P p1{x + dir.x / dl * len, y + dir.y / dl * len};
      const P mid{x + dir.x / dl * len * 0.55, y + dir.y / dl * len * 0.55};
      // Banded like a real quill: darker at the root, pale towards the tip.
      const Color root = v < -0.72 ? kBrown : kDarkBrown;
      const Color tip = v < -0.25 ? kBrown : kDarkBrown;
      const Shape on = dome & dome.Shifted(0, 1);
      Shape q = c.Blank();
      q.Line({x, y}, mid, 0.5);
      c.Paint(q & on, root);
      Shape t = c.Blank();
      t.Line(mid, p1, 0.5);
      c.Paint(t & on, tip);
    }
  // The dark-brown belly line and the feet.
  Shape belly = dome - dome.Shifted(0, -1);
  c.Paint(belly, kDarkBrown);
  for (const Leg& l : kLegs) {
    // A haunch three pixels wide under the belly line tapering to a two-pixel shank,
    // black so that it stands off the grass, and a black foot pointing forward with
    // brown claws; the near leg catches the light on its front.
    const double y0 = bellyY(l.top) - 1;
    Shape leg = c.Blank();
    leg.Polygon({{l.top - 2.0, y0},
                 {l.top + 2.0, y0},
                 {l.foot + 1.5, l.footY - 1.0},
                 {l.foot - 1.4, l.footY - 1.0}});
    leg.Rect(static_cast<int>(l.foot) - 1, l.footY - 1, 4, 2);
    c.Paint(leg, kBlack);
    if (l.near)
      c.Paint((leg - leg.Shifted(-1, 0)) & Shape(74, 28).Rect(0, 0, 74, l.footY - 1), kDarkBrown);
    c.Set(static_cast<int>(l.foot) + 3, l.footY, kBrown);
    c.Set(static_cast<int>(l.foot) + 2, l.footY, kBrown);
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

  // The face, lit from above: brown, the chin and the underside of the snout in
  // dark-brown shade, a dark-brown edge, a black eye in a dark socket, a black nose,
  // a small ear, and the spines' fringe over the brow.
  c.Paint(head, kBrown);
  Shape under = c.Blank();
  under.Polygon({{58, 21.4}, {72, 21.0}, {70.5, 23.2}, {58, 24.2}});
  c.Paint(under & head, kDarkBrown);
  c.Paint(head.Border(), kDarkBrown);
  Shape fringe = c.Blank();
  fringe.Polygon({{50, 8}, {56, 10.4}, {60.5, 12.6}, {62.4, 14.2}, {58, 15.8}, {50, 17.6}});
  // Its quills lie forward over the brow, the last one's tip above the eye.
  fringe.Polygon({{57, 10.5}, {63.5, 12.6}, {60, 13.8}});
  fringe.Polygon({{58.5, 13}, {65.6, 13.9}, {61, 15.2}});
  c.Paint(fringe & (head | back), kBlack);
  // The ear, just behind the eye below the fringe.
  c.Set(59, 16, kDarkBrown), c.Set(60, 16, kDarkBrown), c.Set(59, 17, kDarkBrown);
  // The eye: black, two by three, in a socket of dark brown.
  for (int y = 15; y <= 18; ++y) c.Set(63, y, kDarkBrown), c.Set(66, y, kDarkBrown);
  c.Set(64, 14, kDarkBrown), c.Set(65, 14, kDarkBrown);
  for (int y = 15; y <= 17; ++y) c.Set(64, y, kBlack), c.Set(65, y, kBlack);
  c.Set(64, 18, kDarkBrown), c.Set(65, 18, kDarkBrown);
  // The nose: a black button at the snout's point.
  for (int y = 19; y <= 20; ++y)
    for (int x = 71; x <= 73; ++x) c.Set(x, y, kBlack);
  // The mouth's line under the snout.
  c.Set(67, 22, kBlack), c.Set(68, 22, kBlack), c.Set(69, 22, kBlack);
  return c;
}

}  // namespace artgen
