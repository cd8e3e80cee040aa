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
                "dbkkbbd.",  //
                "dbkkbbd.",  //
                ".dbbbbd.",  //
                ".ddbbbd.",  //
                "..dbbbd.",  //
                "..dbbd..",  //
                "..dbbd..",  //
                "..bkkd..",  //
                "...dd..."},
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
    const double jitter = (rng.Unit() - 0.5) * 0.5;
    const double len = 3.2 + 0.25 * r + 1.2 * rng.Unit(), w = 1.4 + 0.35 * rng.Unit();
    // Out from the middle and swept back against the roll; near the middle, any way.
    const double dir = (r > 2.5 ? a - 0.45 : 2 * kPi * rng.Unit()) + jitter;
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
  // The line where the spines end over the belly: a little lower under the middle
  // of the body than under the rump and the chest. Below it the legs show three to
  // five rows against the grass.
  auto bellyY = [](double x) {
    const double d = (x < 30 ? 30 - x : x - 30) / 10.0;
    return std::max(20.4, 22.2 - 0.45 * d * std::sqrt(d));
  };
  Shape ground(74, 28);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 74; ++x)
      if (y > bellyY(x)) ground.Set(x, y);
  // The body: a low dome, its rump rounded off at the cell's left edge.
  constexpr double cx = 31, cy = 25.5, rx = 30, ry = 24;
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
  auto on = [&](double a, double inset) {
    return P{cx + (rx - inset) * Cos(a), cy + (ry - inset) * Sin(a)};
  };
  // The back's outline is a saw of spine points, each leaning back towards the tail.
  Shape spines = c.Blank();
  Rng spikeRng(9);
  for (double a = kPi * 1.03; a < kPi * 1.80; a += 0.125 + 0.025 * spikeRng.Unit()) {
    const P base = on(a, 0.6);
    P nu, tail;
    frame(base.x, base.y, nu, tail);
    const double len = 3.2 + 1.2 * spikeRng.Unit();
    spines.Polygon(
        {{base.x - tail.x * 1.2, base.y - tail.y * 1.2},
         {base.x + nu.x * len + tail.x * len * 0.9, base.y + nu.y * len + tail.y * len * 0.9},
         {base.x + tail.x * 1.6, base.y + tail.y * 1.6}});
  }
  spines &= Shape(74, 28).Rect(0, 0, 74, 24);
  const Shape back = dome | spines;
  c.Paint(back, kBlack);
  // Quills in rows that follow the back, each a stroke slanting back to the tail,
  // dark brown along its shaft and brown at its tip where the light falls on the top
  // of the back; every row is set half a step on from the one above, and a pixel of
  // black parts each stroke from the rest.
  const Shape inner = back - ground.Shifted(0, -3);
  Shape taken = c.Blank();
  Rng rng(5);
  for (int row = 0; row < 7; ++row) {
    const double inset = 0.3 + 2.9 * row;
    const double stepA = 3.7 / (rx - inset);
    for (double a = kPi * 1.0 + stepA * (row % 2 ? 0.5 : 0.0); a < kPi * 1.86; a += stepA) {
      const P p0 = on(a + stepA * 0.25 * (rng.Unit() - 0.5), inset);
      P nu, tail;
      frame(p0.x, p0.y, nu, tail);
      const double lean = 0.55 + 0.25 * rng.Unit();
      P dir{tail.x + lean * nu.x - 0.5, tail.y + lean * nu.y};
      const double dl = std::sqrt(dir.x * dir.x + dir.y * dir.y);
      dir = {dir.x / dl, dir.y / dl};
      const double len = (row == 0 ? 3.6 : 4.6) + 1.2 * rng.Unit();
      const P p1{p0.x + dir.x * len, p0.y + dir.y * len};
      const P mid{p0.x + dir.x * len * 0.55, p0.y + dir.y * len * 0.55};
      Shape shaft = c.Blank(), tip = c.Blank();
      shaft.Line(p0, mid, 0.55);
      tip.Line(mid, p1, 0.55);
      const Shape quill = (shaft | tip) & inner;
      if (quill.Count() < 3 || !(quill.Grown(true) & taken).Empty()) continue;
      taken |= quill;
      const double v = (p0.y - cy) / ry;
      c.Paint(quill, kDarkBrown);
      c.Paint((tip & quill) - shaft, v < -0.2 ? kBrown : kDarkBrown);
    }
  }
  // Where the spines meet the belly, a paler fringe of short points hanging down and
  // back over the tops of the legs, the last thing before the legs and the grass.
  for (double x = 3.0; x < 55; x += 2.6) {
    const double y = bellyY(x);
    Shape point = c.Blank();
    point.Line({x + 1.6, y - 2.8}, {x - 0.4, y + 0.2}, 0.6);
    point &= back;
    point -= taken;
    c.Paint(point, kDarkBrown);
    c.Paint(point & ground.Shifted(0, -2), kBrown);
  }
  // Four legs in mid stride, black against the grass: a shank two or three pixels
  // wide, a foot pointing forward and brown claws at its front.
  struct Leg {
    double top, foot;  // the leg's column under the belly, its foot's
    int footY;         // the foot's row
  };
  const Leg kLegs[] = {{10, 7.5, 27}, {19, 21.0, 27}, {44, 46.5, 27}, {52, 52.0, 26}};
  for (const Leg& l : kLegs) {
    const double y0 = bellyY(l.top) - 1;
    Shape leg = c.Blank();
    leg.Polygon({{l.top - 1.5, y0},
                 {l.top + 1.5, y0},
                 {l.foot + 1.3, l.footY - 0.6},
                 {l.foot - 1.2, l.footY - 0.6}});
    leg.Rect(static_cast<int>(l.foot) - 1, l.footY - 1, 4, 2);
    leg -= back;
    c.Paint(leg, kBlack);
    c.Set(static_cast<int>(l.foot) + 3, l.footY, kBrown);
    c.Set(static_cast<int>(l.foot) + 2, l.footY, kBrown);
  }
  // A spine tip that touches the rest only at a corner reads as a stray pixel.
  {
    const Shape cov = c.Coverage();
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 74; ++x)
        if (cov.Get(x, y) && !cov.Get(x - 1, y) && !cov.Get(x + 1, y) && !cov.Get(x, y - 1) &&
            !cov.Get(x, y + 1))
          c.Clear(x, y);
  }
  c.Paint(Filled(c.Coverage()) - c.Coverage(), kBlack);
  // The face in profile: a dark-brown brow and snout, a paler brown cheek round the
  // eye running forward under the snout, a rounded ear before the spines, the black
  // eye in the brown, the black nose at the point and the mouth's line under it.
  c.Grid(52, 10,
         {"......dd.............",   //
          ".....dbbd............",   //
          ".....dbkd............",   //
          "....kddddd...........",   //
          "...kdddddddd.........",   //
          "..kddddbbbddddd......",   //
          "..kdddbbkkbbddddd....",   //
          "..kddbbbkkbbbbdddddd.",   //
          "..kdbbbbbbbbbbbbbbddkk",  //
          "..kdbbbbbbbbbbbbbbbbkk",  //
          "..kddbbbbbbbbbkkkdd...",  //
          "...kddbbbbbdddd.......",  //
          "....kdddddddd.........",  //
          ".....kdddd............"},
         "kdb", {kBlack, kDarkBrown, kBrown});
  return c;
}

}  // namespace artgen
