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

  // The face, tucked in at the ball's upper right where the hedgehog curls round:
  // a small brown head in a dark-brown edge, its snout pointing down along the curl
  // into a dark-brown shade with the black nose at its tip, the black eye towards
  // the outside. The quills keep a ring of black clear about it, so that it reads as
  // the one smooth patch on the ball.
  Canvas faceArt(33, 33);
  faceArt.Grid(20, 9,
               {"..dddd.",  //
                ".dbbbbd",  //
                "dbbbbbd",  //
                "dbbbkbd",  //
                "dbbbbbd",  //
                ".dbbbd.",  //
                ".dbbbd.",  //
                "..dbd..",  //
                "..ddd..",  //
                "..dd...",  //
                "..k...."},
               "dbk", {kDarkBrown, kBrown, kBlack});
  const Shape face = faceArt.Coverage();

  // Only what is joined side by side to the ball: a spike tip that touches it at a
  // corner alone reads as a stray pixel.
  body = Filled(SideJoined(body | face, {static_cast<int>(kBallX), static_cast<int>(kBallY)}));
  c.Paint(body, kBlack);
  const Shape clear = face.Grown(true);
  const Shape inner = body - body.Border() - clear;

  // Quills as on the walking hedgehog: fine streaks a pixel wide, each pointing out
  // from the middle and swept a little back against the roll, dark along the shaft
  // and lit at the tip, dropped at random and kept only where a pixel of black parts
  // them from every streak before, so that they lie in no rings, spokes or swirls.
  Rng rng(77);
  Shape taken = clear;
  for (int k = 0; k < 4000; ++k) {
    const double a = rng.Unit() * 2 * kPi, r = (kBallR - 2.0) * std::sqrt(rng.Unit());
    const double x = kBallX + r * Cos(a), y = kBallY + r * Sin(a);
    const double jitter = (rng.Unit() - 0.5) * 0.4;
    const double len = 2.8 + 0.15 * r + 1.6 * rng.Unit();
    // Out from the middle; near the middle, any way.
    const double dir = (r > 2.5 ? a - 0.3 : 2 * kPi * rng.Unit()) + jitter;
    const double ux = Cos(dir), uy = Sin(dir);
    const P b{x - ux * len / 2, y - uy * len / 2}, e{x + ux * len / 2, y + uy * len / 2};
    const P m{x + ux * len * 0.05, y + uy * len * 0.05};
    Shape root = c.Blank(), tipPart = c.Blank();
    root.Line(b, m, 0.55);
    tipPart.Line(m, e, 0.5);
    const Shape quill = (root | tipPart) & inner;
    if (quill.Count() < 3 || !(quill.Grown(true) & taken).Empty()) continue;
    taken |= quill;
    c.Paint(quill - tipPart, kQuillRoot);
    c.Paint(quill & tipPart, kQuillTip);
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
  // The body: a low dome, its rump rounded off at the cell's left edge, a few
  // pixels inside the outline so that the spines over it make the silhouette.
  constexpr double cx = 31, cy = 25.5, rx = 29.5, ry = 22.2;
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
  // The back's outline is a saw of narrow spine points, each leaning back towards
  // the tail, with a notch down to the dome between them: spiky, not a smooth dome.
  Shape spines = c.Blank();
  Rng spikeRng(9);
  for (double a = kPi * 1.0; a < kPi * 1.80; a += 0.12 + 0.04 * spikeRng.Unit()) {
    const P base = on(a, 1.6);
    P nu, tail;
    frame(base.x, base.y, nu, tail);
    const double len = 5.0 + 2.2 * spikeRng.Unit();
    spines.Polygon(
        {{base.x - tail.x * 1.3, base.y - tail.y * 1.3},
         {base.x + nu.x * len + tail.x * len * 0.7, base.y + nu.y * len + tail.y * len * 0.7},
         {base.x + nu.x * len + tail.x * (len * 0.7 + 0.9),
          base.y + nu.y * len + tail.y * (len * 0.7 + 0.9)},
         {base.x + tail.x * 1.5, base.y + tail.y * 1.5}});
  }
  spines &= Shape(74, 28).Rect(0, 0, 74, 21);
  const Shape back = dome | spines;
  c.Paint(back, kBlack);
  // Quills in rows that follow the back, each a stroke slanting back to the tail,
  // dark brown along its shaft and brown at its tip where the light falls on the top
  // of the back; every row is set half a step on from the one above, and a pixel of
  // black parts each stroke from the rest.
  const Shape inner = dome - ground.Shifted(0, -3);
  Shape taken = c.Blank();
  Rng rng(5);
  for (int row = 0; row < 7; ++row) {
    const double inset = 0.3 + 2.8 * row;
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
  // Four legs in mid stride, black against the grass: the hind pair reaching back,
  // the fore pair forward, each a shank two pixels wide on a slant ending in a
  // dark-brown foot that points forward.
  struct Leg {
    double top, foot;  // the leg's column under the belly, its foot's
  };
  constexpr Leg kLegs[] = {{11, 7.0}, {20, 17.5}, {43, 46.0}, {51, 55.0}};
  for (const Leg& l : kLegs) {
    const double y0 = bellyY(l.top) - 1;
    Shape leg = c.Blank();
    leg.Polygon({{l.top - 1.1, y0}, {l.top + 1.1, y0}, {l.foot + 1.0, 26.4}, {l.foot - 1.0, 26.4}});
    leg -= back;
    c.Paint(leg, kBlack);
    Shape foot = c.Blank();
    foot.Rect(static_cast<int>(std::floor(l.foot)) - 1, 26, 4, 2);
    foot.Set(static_cast<int>(std::floor(l.foot)) - 1, 26, false);
    foot.Set(static_cast<int>(std::floor(l.foot)) + 2, 26, false);
    c.Paint(foot, kDarkBrown);
  }
  // Where the spines meet the belly, a paler fringe of tufts two or three pixels
  // wide, of uneven length and spacing, hanging over the tops of the legs.
  {
    Rng tuftRng(7);
    for (double x = 2.0; x < 56;) {
      const int w = 2 + static_cast<int>(tuftRng.Unit() * 1.99);
      const int len = 1 + static_cast<int>(tuftRng.Unit() * 1.99);
      const int xi = static_cast<int>(x), yb = static_cast<int>(std::floor(bellyY(x + w / 2.0)));
      const int hang = tuftRng.Unit() < 0.4 ? 1 : 0;  // some hang a row lower
      Shape tuft = c.Blank();
      for (int k = 0; k < w; ++k) {
        // Longest at the back: each tuft points down and back like the spines.
        const int bottom = yb + hang - (k * 2 >= w ? 1 : 0);
        for (int y = yb - len + 1; y <= bottom; ++y) tuft.Set(xi + k, y);
      }
      tuft -= taken;
      tuft &= back | ground;
      // Dark brown at the root, brown at the hanging tips.
      c.Paint(tuft, kDarkBrown);
      c.Paint(tuft - tuft.Shifted(0, -1), kBrown);
      x += w + 1 + static_cast<int>(tuftRng.Unit() * 2.99);
    }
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
  // The face in profile: a dark-brown head with a rounded ear before the spines, a
  // brown ring round the black eye, and a lighter brown muzzle along the last few
  // pixels of the snout with a one-pixel black nose at its point.
  c.Grid(52, 10,
         {"......dd..............",  //
          ".....dbbd.............",  //
          ".....ddkd.............",  //
          "....kddddd............",  //
          "...kdddddddd..........",  //
          "..kddddbbbddddd.......",  //
          "..kdddbkkbddddddd.....",  //
          "..kdddbkkddddddddbb...",  //
          "..kddddddddddddbbbbbbk",  //
          "..kddddddddddbbbbbbbd.",  //
          "..kdddddddddddddddd...",  //
          "...kddddddddddd.......",  //
          "....kdddddddd.........",  //
          ".....kdddd............"},
         "kdb", {kBlack, kDarkBrown, kBrown});
  return c;
}

}  // namespace artgen
