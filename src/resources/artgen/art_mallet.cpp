// The flamingo mallet in its five poses. Everything is drawn in the coordinates of
// the 145 x 141 player composite: the body, the arm and the legs once, the same in
// every pose, and only the neck and head per pose; each pose's bitmap is then cut
// out of the composite at the pose's offset.
#include "artgen/art.h"
#include "resources/catalogue.h"

#include <cmath>
#include <string_view>

namespace artgen {

namespace {

constexpr int kW = 145, kH = 141;

// Colour ramps, lit from the upper left: highlight, body colour, shade, outline.
struct Ramp {
  Color light, mid, shade, line;
};
// The bird is outlined in black, so that its pink stands off red robes and hearts.
constexpr Ramp kFeathers{{255, 96, 128}, kPink, kCrimson, kBlack};
constexpr Color kBillPale{255, 192, 128};
constexpr Color kWebDark{128, 0, 64};

// Paints a shape with a ramp: an outline all round, and just inside it a highlight
// on the sides facing the upper left and a shade on those facing the lower right.
// The side a pixel faces is the sum of the directions to the pixels outside the
// shape around it, so a slanted edge gets one continuous line, not a stair of both.
void PaintLit(Canvas& c, const Shape& s, const Ramp& r, bool outline = true) {
  c.Paint(s, r.mid);
  const Shape in = outline ? s - s.Border() : s;
  const Shape edge = in.Border();
  for (int y = 0; y < c.H(); ++y)
    for (int x = 0; x < c.W(); ++x) {
      if (!edge.Get(x, y)) continue;
      int nx = 0, ny = 0;
      for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i)
          if (!in.Get(x + i, y + j)) nx += i, ny += j;
      const double len = std::sqrt(static_cast<double>(nx * nx + ny * ny));
      if (len == 0) continue;
      // Towards the light (up and left) or away from it; across it stays mid.
      const double facing = -(nx + ny) / (len * 1.41421356);
      if (facing > 0.35) c.Set(x, y, r.light);
      if (facing < -0.35) c.Set(x, y, r.shade);
    }
  if (outline) c.Paint(s.Border(), r.line);
}

// Every neck is drawn with the same brush: five pixels across at the breast, outline
// included, tapering to four at the head. Straight runs lie half-way between pixel
// centres, so that they too show four pixels across, as slanted ones look.
constexpr double kNeckRoot = 2.5, kNeckTip = 2.1;
// Where a neck leaves the breast it widens into the body for this many pixels along
// its path, so that the join is a round curve, not a corner.
constexpr double kRootLength = 9.0;

// The one head of every pose, looking left: a round crown (H) with a crimson underside
// (C) and its eye (E, W), and the bill: a pale base (P) at the face, a level orange
// run with a lit top edge (T), then the whole bill bent down at 45 degrees, then a
// solid black tip (K) two pixels thick that hooks down. The poses only mirror or turn
// it; the crown's back may be cut (NeckPose::crown) where a pose has no room for it.
constexpr int kHeadW = 21, kHeadH = 11;
constexpr int kCrownX = 10;  // the crown's first column, at the face
constexpr const char* kHeadArt[kHeadH] = {
    ".............HHHHH...",  //
    "...........HHHHHHHHH.",  //
    "..........HHHWEHHHHHH",  //
    "......TTTPHHHEEHHHHHH",  //
    ".....TOOOPHHHHHHHHHHH",  //
    "....TOOOOPHHHHHHHHHHH",  //
    "..KKOO....HHHHHHHHHHH",  //
    ".KKKO.....HHHHHHHHHHH",  //
    "KKK........HHHHHHHHH.",  //
    "KK..........HCCCCCH..",  //
    ".............HHHHH...",  //
};

struct NeckPose {
  std::vector<P> path;  // the neck's centre line from inside the breast to the head
  int x, y;             // the top-left of the head's drawing as the pose holds it
  enum Dir { kLeft, kRight, kDown } dir;
  int crown = kHeadW - kCrownX;  // how many of the crown's columns the pose keeps
};

bool InCrown(const NeckPose& n, int hx) {
  return hx < kCrownX + n.crown;
}

// Where the pose holds a pixel (hx, hy) of the head's drawing.
P HeadPixel(const NeckPose& n, double hx, double hy) {
  if (n.dir == NeckPose::kRight) return {n.x + kHeadW - 1 - hx, n.y + hy};
  if (n.dir == NeckPose::kDown) return {n.x + hy, n.y + kHeadW - 1 - hx};
  return {n.x + hx, n.y + hy};
}

// Calls f(key, x, y) for each pixel of the head's drawing the pose keeps, where the
// pose holds it.
template <typename F>
void ForEachHeadPixel(const NeckPose& n, F f) {
  for (int y = 0; y < kHeadH; ++y)
    for (int x = 0; x < kHeadW; ++x)
      if (kHeadArt[y][x] != '.' && InCrown(n, x)) {
        const P p = HeadPixel(n, x, y);
        f(kHeadArt[y][x], static_cast<int>(p.x), static_cast<int>(p.y));
      }
}

// Heads and bills where the pose table puts them. Every neck starts inside the breast
// and leaves it at its front; one that crosses the card keeps to the margins and rows
// that carry no pip and to the corner indexes' boxes' outside, so that it never hides
// one.
const NeckPose& Neck(int q) {
  using D = NeckPose::Dir;
  static const NeckPose kNecks[quorla::kPoseCount] = {
      // 0: raised in a high arc to the upper left, bill to the left.
      {Bezier({69, 55}, {44, 58}, {50, 11}, {24.5, 8.5}), 8, 3, D::kLeft},
      // 1: swung down to the left, head on the ground, bill down.
      {Bezier({69, 57}, {42, 60}, {14, 70}, {8.5, 101.5}), 4, 98, D::kDown},
      // 2: the strike: out of the breast forward and down in front of the card's left
      // half, clear of its border, leaning forward below the pips into the head at the
      // bottom, its bill out to the right as far as it reaches.
      {Join({Bezier({70, 57}, {63.5, 57.5}, {61.5, 60.5}, {61.5, 67}, 16),
             Bezier({61.5, 67}, {61.5, 75}, {61.5, 82}, {61.5, 90}, 16),
             Bezier({61.5, 90}, {61.5, 102}, {65, 116}, {71.5, 129.5}, 24)}),
       66, 124, D::kRight},
      // 3: swung back to the right: out of the breast's lower front in one sweep that
      // runs back under the belly, in its shadow, swings out behind the thighs and back
      // in between the pips and the corner index, down to the head low at the card's
      // corner left of the feet, looking back left.
      {Join({Bezier({70, 58}, {66, 63}, {70, 65.4}, {80, 65.4}, 12),
             Bezier({80, 65.4}, {92, 65.4}, {100, 65}, {110, 65.2}, 12),
             Bezier({110, 65.2}, {113.6, 65.2}, {116.5, 68.1}, {116.5, 71.7}, 12),
             Bezier({116.5, 71.7}, {116.5, 77}, {112.3, 79}, {112.3, 85}, 12),
             Bezier({112.3, 85}, {112.3, 91}, {112.3, 97}, {112.3, 104}, 8),
             Bezier({112.3, 104}, {112.4, 108}, {115, 110.5}, {122.5, 114}, 10)}),
       109, 108, D::kLeft, 8},
      // 4: straight up out of the top of the breast, between the corner index and the
      // pips, curving back at the top into the head above the card, bill right.
      {Join({Bezier({69, 56}, {68.5, 46}, {68.5, 32}, {68.5, 22}),
             Bezier({68.5, 22}, {68.5, 17}, {67.5, 14}, {65, 12.5}),
             Bezier({65, 12.5}, {63, 11.5}, {61.5, 9.5}, {59.5, 8.5})}),
       55, 4, D::kRight},
  };
  return kNecks[q];
}

Shape BodyShape();

void DrawNeckAndHead(Canvas& c, const NeckPose& n) {
  constexpr Color kBillLit{255, 160, 64};
  Shape neck = c.Blank();
  neck.Stroke(n.path, kNeckRoot, kNeckTip);
  // The root: the first stretch of the path, broader where it leaves the breast.
  std::vector<P> root{n.path.front()};
  for (size_t i = 1; i < n.path.size(); ++i) {
    const double dx = n.path[i].x - n.path.front().x, dy = n.path[i].y - n.path.front().y;
    if (dx * dx + dy * dy > kRootLength * kRootLength) break;
    root.push_back(n.path[i]);
  }
  neck.Stroke(root, kNeckRoot + 1.2, kNeckRoot);
  // Neck and crown are one outlined, lit shape; the eye and the bill go over it.
  Shape head = c.Blank();
  ForEachHeadPixel(n, [&](char key, int x, int y) {
    if (std::string_view("HCEW").find(key) != std::string_view::npos) head.Set(x, y);
  });
  PaintLit(c, neck | head, kFeathers);
  // Where a neck runs close under the belly it lies in the body's shadow, so that it
  // reads as passing under the bird rather than as a second tube laid along it.
  const Shape body = BodyShape();
  const Shape shadow = (body.Shifted(0, 1) | body.Shifted(0, 2) | body.Shifted(0, 3)) - body;
  for (int y = 0; y < c.H(); ++y)
    for (int x = 0; x < c.W(); ++x)
      if (neck.Get(x, y) && !head.Get(x, y) && shadow.Get(x, y) && !(c.Get(x, y) == kBlack))
        c.Set(x, y, kFeathers.shade);
  constexpr std::string_view kKeys = "EWKOPTC";
  const Color colours[] = {kBlack, kWhite, kBlack, kOrange, kBillPale, kBillLit, kCrimson};
  ForEachHeadPixel(n, [&](char key, int x, int y) {
    const size_t k = kKeys.find(key);
    if (k == std::string_view::npos) return;
    // The underside only inside the outline, which the neck may have moved.
    if (key == 'C' && c.Get(x, y) == kBlack) return;
    c.Set(x, y, colours[k]);
  });
}

void DrawLegs(Canvas& c) {
  // Out from under the tail the short feathered thighs, side by side as one limb that
  // tapers, slope back down to the knees at the card's right edge; from there
  // the thin black legs hang down beside the edge to below the card, the far one
  // spreading a little, to webbed crimson feet with the toes to the right, near the
  // corner. On the grass a leg is two pixels wide.
  struct Leg {
    P hip, joint, foot;
    double toe;
  };
  const Leg legs[2] = {{{109.5, 61.5}, {130.5, 70}, {130.5, 112}, 7},
                       {{113, 59.5}, {134, 70.5}, {137.5, 107.5}, 7.5}};
  Shape thighs = c.Blank();
  for (const Leg& l : legs) thighs.Stroke({l.hip, l.joint}, 2.6, 1.2);
  // Crimson, a shade darker than the body, so that they read as legs and not as more
  // of the bird.
  PaintLit(c, thighs, {kPink, kCrimson, kWebDark, kBlack});
  for (const Leg& l : legs) {
    Shape hang = c.Blank();
    for (int y = static_cast<int>(l.joint.y); y <= static_cast<int>(l.foot.y); ++y) {
      const double t = (y - l.joint.y) / (l.foot.y - l.joint.y);
      const int x = static_cast<int>(l.joint.x + (l.foot.x - l.joint.x) * t);
      hang.Set(x - 1, y), hang.Set(x, y);
    }
    Shape joint = c.Blank();
    joint.Disc(l.joint.x - 0.5, l.joint.y + 0.5, 1.4);
    joint.Line({legs[0].joint.x - 0.5, legs[0].joint.y}, {legs[1].joint.x - 0.5, legs[1].joint.y},
               1.0);
    c.Paint(hang | joint, kBlack);
    const P f{static_cast<double>(static_cast<int>(l.foot.x)) - 0.5, l.foot.y};
    Shape foot = c.Blank();
    foot.Polygon({{f.x - 1.0, f.y - 0.5},
                  {f.x + 1.5, f.y - 0.5},
                  {f.x + l.toe, f.y + 2.5},
                  {f.x + l.toe, f.y + 4.5},
                  {f.x - 1.0, f.y + 4.0}});
    c.Paint(foot, kCrimson);
    c.Paint(foot.Border() - foot.Shifted(0, 1), kPink);
    c.Paint(foot - foot.Shifted(0, -1), kWebDark);
  }
}

// A flamingo's body: a deep, rounded breast at the front, a back that runs level
// and a belly that rises to a short tail point at the back, below the glove.
Shape BodyShape() {
  Shape body(kW, kH);
  body.Polygon(Join({Bezier({66, 52}, {72, 46.6}, {90, 47.2}, {104, 49.2}, 16),
                     Bezier({104, 49.2}, {111, 50.4}, {114, 53}, {116.5, 57.5}, 8),
                     Bezier({116.5, 57.5}, {112, 59.5}, {109, 61}, {106, 62.2}, 6),
                     Bezier({106, 62}, {95, 63.6}, {80, 63.8}, {71, 62.6}, 16),
                     Bezier({71, 62.6}, {63.5, 61.5}, {62.5, 55}, {66, 52}, 10)}));
  return body;
}

void DrawBody(Canvas& c) {
  const Shape body = BodyShape();
  PaintLit(c, body, kFeathers);
  const Shape inside = body - body.Border();
  // A sheen on the breast.
  Shape sheen = c.Blank();
  sheen.Ellipse(71.5, 54.5, 3.6, 2.0);
  c.Paint(sheen & inside, kFeathers.light);
  // The folded wing on the flank: its lower edge a crimson line from the shoulder
  // back to the tail, two rows of coverts above it, each feather's edge a crimson
  // rounded tip edged pink, laid like tiles, and the flight feathers laid back to the tail
  // point.
  Shape wing = c.Blank();
  wing.Polygon(Join({Bezier({78, 53}, {86, 50}, {100, 50}, {115, 57}, 12),
                     Bezier({115, 57}, {104, 60.5}, {88, 61.5}, {78, 53}, 12)}));
  wing &= inside;
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 5 - row; ++k) {
      const double fx = 83.0 + 5.0 * k + 3.0 * row, fy = 52.6 + 2.2 * row;
      Shape feather = c.Blank();
      feather.Ellipse(fx, fy, 3.0, 1.9);
      feather &= wing;
      c.Paint(feather, kCrimson);
      c.Paint(feather - feather.Shifted(-1, -1), kPink);
    }
  c.Paint((wing - wing.Shifted(0, -1)) & inside, kWebDark);
  // The flight feathers, crossed over the rump in dark crimson, run out past the body
  // into the tail point, which shows below the arm that holds the bird.
  Shape primaries = c.Blank();
  primaries.Polygon({{103, 56.3}, {110, 55.6}, {116, 55.9}, {123.5, 57.9}, {117, 60.1}, {103, 59}});
  const Shape vanes = primaries - primaries.Border();
  c.Paint(primaries.Border() - inside, kBlack);
  c.Paint(primaries.Border() & inside, kWebDark);
  c.Paint(vanes, kCrimson);
  c.Paint(vanes - vanes.Shifted(0, 1), kPink);
  // Where the necks join, the outline is a body colour, so a neck seems to come out
  // of the breast feathers rather than to be cut off by a line.
  Shape chest = c.Blank();
  chest.Rect(60, 48, 10, 16);
  c.Paint(body.Border() & chest, kPink);
}

void DrawArm(Canvas& c) {
  // The card figure's arm, in a court figure's black cloth lit grey, apart from the
  // bird's pinks and crimsons: the shoulder comes out of the card's right border above
  // the bird's back, the upper arm slopes down and forward to an elbow laid on the
  // back, and the forearm lies over the back, in front of the bird, to a white cuff.
  // The bird's tail point shows below the elbow, so the sleeve cannot be taken for
  // tail feathers. Nothing of it lies past the card but the seam at its border.
  constexpr Color kGrey{128, 128, 128}, kDarkGrey{64, 64, 64};
  constexpr Color kGlovePale{192, 192, 255}, kGloveShade{128, 128, 128};
  const P shoulder{131, 47.4}, elbow{108.5, 52.6}, wrist{101.5, 50};
  Shape sleeve = c.Blank();
  sleeve.Stroke({shoulder, elbow}, 4.8, 3.1);
  sleeve.Stroke({elbow, wrist}, 3.0, 2.6);
  // The point of the elbow, rounded out below and behind the bend.
  sleeve.Disc(elbow.x + 0.6, elbow.y + 1.1, 3.2);
  // Lit as if it ran on behind the card, so that the light runs up to the border;
  // then cut off at the seam, and above the top row that every pose box holds.
  PaintLit(c, sleeve, {kGrey, kBlack, kBlack, kBlack});
  Shape held = c.Blank();
  held.Rect(0, 45, 127, kH - 45);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (sleeve.Get(x, y) && !held.Get(x, y)) c.Clear(x, y);
  sleeve &= held;
  // A second, dimmer row under the highlight rounds the cloth.
  const Shape cloth = sleeve - sleeve.Border();
  const Shape below = cloth - (cloth - cloth.Shifted(0, 1));
  c.Paint(below - below.Shifted(0, 1), kDarkGrey);
  // A fold inside the bend, where the light breaks at the elbow.
  Shape fold = c.Blank();
  fold.Line({elbow.x - 0.5, elbow.y - 2.5}, {elbow.x + 1.5, elbow.y - 0.5}, 0.5);
  c.Paint(fold & cloth, kBlack);
  // The card's border runs on across the sleeve, a dark seam where it comes out.
  Shape seam = c.Blank();
  seam.Rect(125, 0, 2, kH);
  c.Paint(seam & sleeve, kBlack);
  // The gloved hand wraps the bird: the thumb over the top of its back, the back of the
  // hand on the flank with a row of knuckles, and the fingers down the flank curling in
  // under the belly, where their palm side, turned from the light, shows lavender.
  c.Grid(83, 47,
         {
             "......ooooooooo..",  //
             ".oooooWWWWWWWWWo.",  //
             "oWWWWWWWWWWWWWWWo",  //
             "oWWWWLoWWWWWWWWLo",  //
             ".ooooo.oWWWWWWWLo",  //
             ".......oWWWWWWWLo",  //
             "......oWWWWWWWWLo",  //
             ".....oWWWWWWWWLLo",  //
             "....oWWLWWWLWWLLo",  //
             "...oWWWoWWWoWWWLo",  //
             "...oWWWoWWWoWWLLo",  //
             "...oWWWoWWWoWWLo.",  //
             "...oWWWoWWWoWWLo.",  //
             "...oWWLoWWLoWLLo.",  //
             "...oWLLoWLLoWLo..",  //
             "...oLLsoLLsoLso..",  //
             "....oLLsoLLsoo...",  //
             ".....oooooooo....",  //
         },
         "oWLs", {kBlack, kWhite, kGlovePale, kGloveShade});
  // The grip squeezes: the feathers dent in crimson along the fingers' edge, where
  // their tips press into the belly.
  for (const auto& [x, y] : {std::pair{85, 59}, {85, 60}, {84, 61}, {85, 61}})
    c.Set(x, y, kCrimson);
  // The cuff: a white ring round the wrist, broader than the sleeve, and
  // apart from the back of the hand.
  Shape cuff = c.Blank();
  cuff.Line({100.4, 48.7}, {100.9, 53.9}, 2.4);
  PaintLit(c, cuff, {kWhite, kWhite, kGlovePale, kBlack});
}

}  // namespace

Canvas MalletComposite(int q) {
  Canvas c(kW, kH);
  DrawNeckAndHead(c, Neck(q));
  DrawLegs(c);
  DrawBody(c);
  DrawArm(c);
  return c;
}

Canvas MalletPose(int q) {
  const quorla::Offset o = quorla::kPoseOffset[static_cast<size_t>(q)];
  const quorla::SpriteDim d = quorla::kSpriteSize[static_cast<size_t>(quorla::PoseSizeIndex(q))];
  return MalletComposite(q).Cut(o.x, o.y, d.w, d.h);
}

}  // namespace artgen
