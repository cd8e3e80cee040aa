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

// s with every pixel it shuts in, those not joined to the edge through side
// neighbours outside s: a pinhole would show a fleck of grass through the body.
Shape Filled(const Shape& s) {
  Shape open(s.W(), s.H());
  std::vector<std::pair<int, int>> todo;
  for (int x = 0; x < s.W(); ++x) todo.insert(todo.end(), {{x, 0}, {x, s.H() - 1}});
  for (int y = 0; y < s.H(); ++y) todo.insert(todo.end(), {{0, y}, {s.W() - 1, y}});
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= s.W() || y >= s.H() || s.Get(x, y) || open.Get(x, y)) continue;
    open.Set(x, y);
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return open.Inverted();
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

  // The face, tucked in on the right where the hedgehog curls round: the walking
  // hedgehog's head in profile turned to point down along the curl, a round crown
  // tapering to a pointed snout with a black nose at its tip, the black eye in the
  // brown towards the outside, the chin in shade, plain brown in a dark-brown edge. The quills keep
  // a ring of black clear about it, so that it reads as the one smooth patch on the ball.
  Canvas faceArt(33, 33);
  faceArt.Grid(20, 9,
               {".dddd...",  //
                "dbbbbd..",  //
                "dbbbbbd.",  //
                "dbbbbbd.",  //
                "dbbkkbd.",  //
                ".dbkkbd.",  //
                ".ddbbbd.",  //
                "..dbbbd.",  //
                "..ddbbd.",  //
                "...dbd..",  //
                "...dkkd.",  //
                "....dd.."},
               "dbk", {kDarkBrown, kBrown, kBlack});
  const Shape face = faceArt.Coverage();

  // Only what is joined side by side to the ball: a spike tip that touches it at a
  // corner alone reads as a stray pixel.
  body = Filled(SideJoined(body | face, {static_cast<int>(kBallX), static_cast<int>(kBallY)}));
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
  // The belly's underside: lowest under the middle of the body, a little higher under
  // the rump and the chest. The legs below it are short, as a hedgehog's are: most of
  // each hides under the skirt of spines, and three or four rows show.
  auto bellyY = [](double x) {
    const double d = (x < 33 ? 33 - x : x - 33) / 10.0;
    return std::max(21.6, 23.4 - 0.5 * d * std::sqrt(d));
  };
  Shape ground(74, 28);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 74; ++x)
      if (y > bellyY(x)) ground.Set(x, y);
  // The body: a low dome, its rump rounded off at the cell's left edge.
  constexpr double cx = 32, cy = 27, rx = 31, ry = 24.5;
  Shape dome = c.Blank();
  dome.Ellipse(cx, cy, rx, ry);
  dome -= ground;
  // The outline's unit normal and the way along it towards the tail, at (x, y).
  auto frame = [&](double x, double y, P& nu, P& tail) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    const P n{u / rx, v / ry};
    const double nl = std::sqrt(n.x * n.x + n.y * n.y) + 1e-9;
    nu = {n.x / nl, n.y / nl};
    tail = {nu.y, -nu.x};  // left along the top, down over the rump
  };
  // Spines: short sharp points all along the back, from the rump over the top to the
  // nape, lying back towards the tail as a hedgehog's do when it walks.
  Shape spines = c.Blank();
  constexpr int kSpikes = 24;
  Rng spikeRng(9);
  for (int i = 0; i < kSpikes; ++i) {
    const double a = kPi * (1.08 + 0.66 * i / (kSpikes - 1));
    const P base{cx + (rx - 1.5) * Cos(a), cy + (ry - 1.5) * Sin(a)};
    P nu, tail;
    frame(base.x, base.y, nu, tail);
    const double len = (i % 2 ? 3.6 : 6.4) + 0.8 * spikeRng.Unit();
    const P tip{base.x + nu.x * len * 0.8 + tail.x * len * 0.6,
                base.y + nu.y * len * 0.8 + tail.y * len * 0.6};
    spines.Polygon({{base.x - tail.x * 2.0, base.y - tail.y * 2.0},
                    tip,
                    {base.x + tail.x * 2.0, base.y + tail.y * 2.0}});
  }
  // Over the rump the last spines lie back and down to the cell's left edge, short,
  // so none trails off behind like a tail.
  spines.Polygon({{4.5, 15.5}, {0, 18.2}, {0, 19.2}, {5.0, 19.0}});
  spines.Polygon({{4.0, 19.5}, {0, 21.8}, {4.6, 22.4}});
  // A skirt of spines hangs from the flank over the tops of the legs, pointing down
  // and back.
  for (double x = 5; x < 56; x += 3.4) {
    const double y = bellyY(x) - 1.2;
    spines.Polygon({{x - 1.8, y - 0.5}, {x + 2.0, y - 0.5}, {x - 1.4, y + 3.6}});
  }
  spines &= Shape(74, 28).Rect(0, 0, 74, 25);
  const Shape back = dome | spines;
  // The head: a round face tapering to a pointed snout, the black nose its tip.
  Shape head = c.Blank();
  head.Ellipse(59.5, 19.2, 6.8, 5.6);
  head.Polygon({{57, 13.8},
                {62, 14.2},
                {67, 16.4},
                {71, 18.6},
                {73.8, 19.6},
                {73.8, 20.6},
                {71, 21.6},
                {66, 23.2},
                {60, 24.6},
                {56, 24.4}});
  head -= Shape(74, 28).Rect(0, 25, 74, 3);
  c.Paint(back, kBlack);
  // Quills: short strokes lying back along the body towards the tail, each a little
  // proud of the outline, dropped on a jittered grid and kept only where a pixel of
  // black parts them from the rest, so they form no rows, arcs or cross-hatching.
  // Dark brown at the root and brown at the tip along the lit top of the back; dark
  // brown only low on the flank, where the body turns from the light.
  Rng rng(5);
  const Shape inner = dome - dome.Border() - ground.Shifted(0, -2);
  Shape taken = c.Blank();
  for (double gy = 2; gy < 22; gy += 2.0)
    for (double gx = 2; gx < 60; gx += 2.0) {
      const double x = gx + 2.0 * rng.Unit(), y = gy + 2.0 * rng.Unit();
      P nu, tail;
      frame(x, y, nu, tail);
      const double lean = 0.8 + 0.4 * rng.Unit();
      P dir{tail.x + lean * nu.x, tail.y + lean * nu.y};
      const double dl = std::sqrt(dir.x * dir.x + dir.y * dir.y);
      dir = {dir.x / dl, dir.y / dl};
      const double len = 3.0 + 2.0 * rng.Unit();
      const P p0{x, y}, p1{x + dir.x * len, y + dir.y * len};
      const P mid{x + dir.x * len * 0.45, y + dir.y * len * 0.45};
      Shape rootPart = c.Blank(), tipPart = c.Blank();
      rootPart.Line(p0, mid, 0.5);
      tipPart.Line(mid, p1, 0.5);
      const Shape quill = (rootPart | tipPart) & inner;
      if (quill.Count() < 3 || !(quill.Grown(true) & taken).Empty()) continue;
      taken |= quill;
      const double v = (y - cy) / ry;
      c.Paint(rootPart & quill, v < -0.6 ? kDarkBrown : kBlack);
      c.Paint(tipPart & quill - rootPart, v < -0.3 ? kBrown : kDarkBrown);
    }
  // The dark-brown belly line, just above the skirt.
  c.Paint(dome - dome.Shifted(0, -1) - Shape(74, 28).Rect(52, 0, 22, 28), kDarkBrown);
  // Four legs in mid stride, a short black shank with a foot pointing forward and
  // brown claws: the near hind leg reaching forward, the far one pushing back, the
  // near foreleg taking the weight, the far one lifted.
  struct Leg {
    double top, foot;  // the leg's column under the belly, its foot's
    int footY;         // the foot's row
    bool near;
  };
  const Leg kLegs[] = {
      {12, 9.5, 27, false}, {45, 47.5, 26, false}, {21, 23.5, 27, true}, {54, 54.0, 27, true}};
  for (const Leg& l : kLegs) {
    const double y0 = bellyY(l.top) - 1;
    Shape leg = c.Blank();
    leg.Polygon({{l.top - 1.8, y0},
                 {l.top + 1.8, y0},
                 {l.foot + 1.4, l.footY - 1.0},
                 {l.foot - 1.3, l.footY - 1.0}});
    leg.Rect(static_cast<int>(l.foot) - 1, l.footY - 1, 4, 2);
    leg -= back;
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
  c.Paint(Filled(c.Coverage()) - c.Coverage(), kBlack);
  // The face, lit from above: brown, the chin and the underside of the snout in
  // dark-brown shade, a dark-brown edge, the spines' fringe over the brow, a black eye
  // and the black nose at the snout's tip.
  c.Paint(head, kBrown);
  Shape under = c.Blank();
  under.Polygon({{56, 21.6}, {72, 21.0}, {70, 23.0}, {56, 25}});
  c.Paint(under & head, kDarkBrown);
  c.Paint(head.Border(), kDarkBrown);
  Shape fringe = c.Blank();
  fringe.Polygon({{50, 9}, {56, 11.2}, {60.5, 13.2}, {61.6, 14.8}, {57, 16.4}, {50, 18.4}});
  fringe.Polygon({{56.5, 11.5}, {63.4, 13.6}, {59.5, 14.6}});
  c.Paint(fringe & (head | back), kBlack);
  // The eye: black, two by two, under a dark-brown lid.
  for (int y = 17; y <= 18; ++y) c.Set(64, y, kBlack), c.Set(65, y, kBlack);
  c.Set(64, 16, kDarkBrown), c.Set(65, 16, kDarkBrown), c.Set(66, 17, kDarkBrown);
  // The nose: black, the snout's last two columns.
  for (int y = 19; y <= 21; ++y)
    for (int x = 72; x <= 73; ++x)
      if (head.Get(x, y)) c.Set(x, y, kBlack);
  // The mouth's line under the snout.
  c.Set(67, 22, kBlack), c.Set(68, 22, kBlack), c.Set(69, 22, kBlack);
  return c;
}

}  // namespace artgen
