// The curled ball frames and the walking hedgehog.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "artgen/art.h"

namespace artgen {

namespace {

constexpr Color kTan{160, 96, 64};
constexpr Color kSnout{192, 128, 64};
constexpr Color kMuzzle{255, 192, 128};
constexpr Color kNoseGlint{96, 96, 128};
constexpr Color kBlush{255, 128, 128};

// The ball: a disc resting on the cell's bottom, with clumps of quills and the
// tucked-in snout drawn round its centre. From one frame to the next all of it turns
// a quarter turn clockwise, so the four frames make one whole turn of a ball rolling
// to the right; the clumps are irregular, so that a quarter turn never looks like
// another quarter turn, and the snout is the mark the eye follows. The light from
// the upper left does not turn.
constexpr double kBallX = 15.5, kBallY = 18.6, kBallR = 13.6;

// A clump of quills: where its root lies (angle in turns, distance from the centre),
// how far it reaches, how wide it is and how far it leans off the radius.
struct Clump {
  double turn, root, len, width, lean;
};

// The clumps, scattered once with a fixed seed: a few rings' worth at uneven angles
// and distances, wide and short near the middle, longer towards the rim.
const std::vector<Clump>& Clumps() {
  static const std::vector<Clump> kClumps = [] {
    std::vector<Clump> out;
    Rng rng(77);
    const struct {
      double root;
      int count;
    } rings[] = {{9.6, 12}, {6.2, 8}, {3.0, 4}};
    for (const auto& g : rings)
      for (int i = 0; i < g.count; ++i) {
        const double turn = (i + 0.2 + 0.6 * rng.Unit()) / g.count;
        out.push_back({turn, g.root + 1.4 * (rng.Unit() - 0.5), 3.0 + 1.6 * rng.Unit(),
                       0.9 + 0.4 * rng.Unit(), 0.5 * (rng.Unit() - 0.5)});
      }
    return out;
  }();
  return kClumps;
}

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

// Where the snout lies in frame 1, in turns from the +x axis (y down, so clockwise).
constexpr double kSnoutTurn = 0.10, kSnoutRoot = 5.6;

}  // namespace

Canvas BallFrame(int frame) {
  Canvas c(33, 33);
  Shape box = c.Blank();
  box.Rect(1, 4, 30, 29);
  const double spin = (frame - 1) * 0.25;  // in turns, clockwise on screen
  auto at = [&](double turn, double r) {
    const double a = (turn + spin) * 2 * kPi;
    return P{kBallX + r * Cos(a), kBallY + r * Sin(a)};
  };

  // A black ball with uneven spikes round its outline, turning with the quills.
  Shape body = c.Blank();
  body.Disc(kBallX, kBallY, kBallR - 0.4);
  Rng spikeRng(31);
  constexpr int kSpikes = 17;
  for (int k = 0; k < kSpikes; ++k) {
    const double t = (k + 0.5 * spikeRng.Unit()) / kSpikes;
    const double reach = kBallR + 0.9 + 1.3 * spikeRng.Unit();
    const double half = 0.018;
    const double r0 = kBallR - 2.0;
    body.Polygon({at(t - half, r0), at(t - 0.012, reach), at(t + 0.004, reach), at(t + half, r0)});
  }
  body &= box;
  // Only what is joined side by side to the ball: a spike tip that touches it at a
  // corner alone reads as a stray pixel.
  body = SideJoined(body, {static_cast<int>(kBallX), static_cast<int>(kBallY)});
  c.Paint(body, kBlack);

  // Lit as a sphere from the upper left: brown in the light, dark brown at the turn
  // and thin dark-brown clumps in the shadow at the lower right.
  auto light = [&](double x, double y) {
    const double dx = x - kBallX, dy = y - kBallY;
    const double r2 = (dx * dx + dy * dy) / (kBallR * kBallR);
    const double nz = r2 < 1 ? std::sqrt(1 - r2) : 0;
    return (-0.6 * dx - 0.65 * dy) / kBallR + 0.3 * nz;
  };
  const Shape inner = body - body.Border();
  for (const Clump& q : Clumps()) {
    const P root = at(q.turn, q.root);
    const P tip = at(q.turn + q.lean / (2 * kPi * (q.root + q.len)), q.root + q.len);
    const double l = light((root.x + tip.x) / 2, (root.y + tip.y) / 2);
    Shape stroke = c.Blank();
    const double w = l > -0.05 ? q.width : q.width * 0.6;
    stroke.Stroke({root, tip}, w, 0.5);
    c.Paint(stroke & inner, l > 0.30 ? kBrown : kDarkBrown);
  }

  // The snout, tucked in against the belly: a tan muzzle tapering to a black nose
  // with a glint, lit on its upper side, in a dark-brown rim that parts it from the
  // quills.
  {
    const P base = at(kSnoutTurn, kSnoutRoot), end = at(kSnoutTurn - 0.045, kSnoutRoot + 4.0);
    Shape snout = c.Blank();
    snout.Stroke({base, end}, 2.4, 1.3);
    snout &= inner;
    c.Paint(snout.Grown() & inner, kBlack);
    c.Paint(snout, kSnout);
    c.Paint(snout - snout.Shifted(1, 1), kMuzzle);
    c.Paint(snout - snout.Shifted(-1, -1), kTan);
    const P nose = at(kSnoutTurn - 0.06, kSnoutRoot + 4.6);
    Shape tipShape = c.Blank();
    tipShape.Disc(nose.x, nose.y, 1.2);
    c.Paint(tipShape & inner, kBlack);
    c.Set(static_cast<int>(nose.x + 0.5), static_cast<int>(nose.y + 0.5), kNoseGlint);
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
    return std::max(21.2, 23.6 - 0.8 * d * std::sqrt(d));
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
  // Quills: short strokes leaning back, scattered over the dome on a jittered grid so
  // that they lie in no rows or arcs; longer and tan along the top of the back, brown
  // on the flank, dark brown low down, where the body turns away from the light.
  Rng rng(5);
  for (double gy = 1; gy < 22; gy += 2.8)
    for (double gx = 3; gx < 58; gx += 2.8) {
      const double x = gx + 2.8 * rng.Unit(), y = gy + 2.8 * rng.Unit();
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      if (u * u + v * v > 0.88 || y > bellyY(x) - 1.5) continue;
      // Out along the outline's normal, leaning back towards the tail.
      const double nl = std::sqrt(u * u / (rx * rx) + v * v / (ry * ry)) + 1e-9;
      const P n{u / rx / nl, v / ry / nl};
      const P dir{n.x - 1.3, n.y};
      const double dl = std::sqrt(dir.x * dir.x + dir.y * dir.y);
      const double len = 2.2 + 2.4 * rng.Unit();
      const P p1{x + dir.x / dl * len, y + dir.y / dl * len};
      Shape q = c.Blank();
      q.Line({x, y}, p1, 0.5);
      const Color col = v < -0.72 ? kTan : v < -0.25 ? kBrown : kDarkBrown;
      c.Paint(q & dome & dome.Shifted(0, 1), col);
    }
  // The dark-brown belly line and the feet.
  Shape belly = dome - dome.Shifted(0, -1);
  c.Paint(belly, kDarkBrown);
  for (const Leg& l : kLegs) {
    // From the belly line down to the foot, sliding from its top towards the foot.
    const int y0 = static_cast<int>(bellyY(l.top));
    for (int y = y0; y < l.footY; ++y) {
      const int x = l.top + (l.foot - l.top) * (y - y0) / (l.footY - y0);
      // Black, so that the leg reads against the grass, the near one lit on its
      // front in brown.
      c.Set(x, y, kBlack);
      c.Set(x + 1, y, kBlack);
      if (l.near && y > y0 && y < l.footY - 1) c.Set(x + 2, y, kDarkBrown);
      if (y <= y0 + 1) c.Set(x + 2, y, kBlack);  // the haunch
    }
    // The foot points forward, pale like the face, its claws catching the light.
    c.Set(l.foot - 1, l.footY, kBlack);
    for (int x = l.foot; x <= l.foot + 1; ++x) c.Set(x, l.footY, kTan);
    c.Set(l.foot + 2, l.footY, kSnout);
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

  // The face, lit from above: a pale ridge along the top of the snout, the cheek in
  // the middle tone, the chin and the underside of the snout in shade; a dark-brown
  // edge, a black eye in a dark socket with a glint, a shiny black nose and a blush,
  // a small ear, and the spines' fringe over the brow.
  c.Paint(head, kSnout);
  c.Paint(head - head.Shifted(0, -3), kTan);
  Shape under = c.Blank();
  under.Polygon({{64, 21.4}, {72, 21.2}, {70.5, 23.2}, {64, 24.2}});
  c.Paint(under & head, kTan);
  Shape ridge = c.Blank();
  ridge.Polygon({{62, 13.6}, {71, 17.4}, {72.2, 18.6}, {67, 17.8}, {62, 15.8}});
  c.Paint(ridge & head, kMuzzle);
  c.Paint(head.Border(), kDarkBrown);
  Shape fringe = c.Blank();
  fringe.Polygon({{50, 8}, {56, 10.4}, {60.5, 12.6}, {62.4, 14.2}, {58, 15.8}, {50, 17.6}});
  c.Paint(fringe & (head | back), kBlack);
  // The ear, just behind the eye below the fringe.
  c.Set(59, 16, kDarkBrown), c.Set(60, 16, kDarkBrown), c.Set(59, 17, kDarkBrown),
      c.Set(60, 17, kTan);
  // The eye: black, two by three, with a glint, in a socket of dark brown.
  for (int y = 15; y <= 18; ++y) c.Set(63, y, kDarkBrown), c.Set(66, y, kDarkBrown);
  c.Set(64, 14, kDarkBrown), c.Set(65, 14, kDarkBrown);
  for (int y = 15; y <= 17; ++y) c.Set(64, y, kBlack), c.Set(65, y, kBlack);
  c.Set(64, 18, kBlack), c.Set(65, 18, kDarkBrown);
  c.Set(65, 15, kWhite);
  // The nose: a round black button on the snout's tip, catching the light.
  for (int y = 18; y <= 21; ++y)
    for (int x = 71; x <= 73; ++x)
      if (!((x == 71 && (y == 18 || y == 21)) || (x == 73 && y == 21))) c.Set(x, y, kBlack);
  c.Set(72, 19, kNoseGlint);
  // The mouth's line under the snout and a blush on the cheek.
  c.Set(68, 22, kDarkBrown), c.Set(69, 22, kDarkBrown), c.Set(70, 22, kDarkBrown);
  c.Set(64, 20, kBlush), c.Set(65, 20, kBlush);
  return c;
}

}  // namespace artgen
