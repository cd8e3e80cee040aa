// The flamingo mallet in its five poses. Everything is drawn in the coordinates of
// the 145 x 141 player composite: the body, the arm and the legs once, the same in
// every pose, and only the neck and head per pose; each pose's bitmap is then cut
// out of the composite at the pose's offset.
#include "artgen/art.h"
#include "resources/catalogue.h"

#include <cmath>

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

// Four to five pixels across, outline included, from the breast to the head.
constexpr double kNeckRadius = 2.4;
// How many points of a neck's path (a Bezier of 48 steps) flare into the breast.
constexpr int kRootPoints = 10;
// The crown, narrow enough to sit left of the hanging legs in the back-swing.
constexpr double kHeadRadius = 5.0;

struct NeckPose {
  std::vector<P> path;  // the neck's centre line from the chest to the head
  P head;               // the head's centre
  int billX, billY;     // the top-left of the bill's box
  enum Dir { kLeft, kLeftDown, kRight, kDown } dir;
  int x0, y0, x1, y1;  // the window the whole bill keeps to
};

// Heads and bills where the pose table puts them. Every neck is one width and one
// shading; one that crosses the card keeps to the margins and rows that carry no pip
// and to the corner indexes' boxes' outside, so that it never hides one.
const NeckPose& Neck(int q) {
  static const NeckPose kNecks[quorla::kPoseCount] = {
      // 0: raised in a high arc to the upper left, bill to the left and down.
      {Bezier({68, 53}, {44, 58}, {54, 13}, {29.5, 9}),
       {24.5, 7.5},
       7,
       4,
       NeckPose::kLeftDown,
       7,
       2,
       19,
       14},
      // 1: swung down to the left, head on the ground, bill down.
      {Bezier({66, 57}, {42, 60}, {16, 70}, {13, 96}),
       {10, 101},
       6,
       107,
       NeckPose::kDown,
       6,
       107,
       14,
       119},
      // 2: hanging down in front of the card's left half in one curve that bends forward
      // into the head, at the very bottom, left of the bill, so that at the strike the
      // head shows beside a ball that lies against the bill.
      {Bezier({67, 60}, {58, 84}, {52, 114}, {61.5, 131}),
       {63.5, 133.5},
       74,
       127,
       NeckPose::kRight,
       74,
       126,
       86,
       133},
      // 3: swung back to the right, the mirror of pose 1: out of the breast where every
      // neck leaves it, back under the belly and down the card's right half left of its
      // index, turning at the foot into the head
      // from above its bill, low at the card's corner left of the legs, looking back left.
      {Join({Bezier({66, 57}, {64, 64.8}, {74, 64.8}, {88, 64.8}),
             Bezier({88, 64.8}, {104, 64.8}, {110.5, 64.6}, {113.2, 67.6}, 16),
             Bezier({113.2, 67.6}, {115.3, 70}, {115.2, 73.5}, {114.4, 77}, 16),
             Bezier({114.4, 77}, {113.6, 80.5}, {112.4, 84.5}, {111.9, 88}, 16),
             Bezier({111.9, 88}, {111.7, 91}, {111.7, 94}, {111.7, 97}, 16),
             Bezier({111.7, 97}, {111.2, 105}, {113, 108.5}, {118, 109}, 16)}),
       {122.5, 112.5},
       110,
       112,
       NeckPose::kLeft,
       110,
       106,
       119,
       118},
      // 4: straight up over the card's top-left, between the corner index and the pips,
      // curving back at the top into the head above the card, bill right.
      {Join({Bezier({67, 53}, {68.5, 44}, {68.5, 30}, {68.5, 22}),
             Bezier({68.5, 22}, {69.5, 16}, {69.5, 13}, {66, 11.5}),
             Bezier({66, 11.5}, {64, 10.5}, {62, 10}, {60, 9})}),
       {57.5, 8.5},
       63,
       6,
       NeckPose::kRight,
       63,
       6,
       75,
       14},
  };
  return kNecks[q];
}

// The bill, pointing left: a broad pale base at the face, then orange running
// straight for half its length and bent sharply down there into a black far half
// that hooks to the tip, as a flamingo's is. Slanted, mirrored or turned for the
// other ways.
Canvas Bill(NeckPose::Dir dir) {
  constexpr Color kBillShade{192, 64, 0};
  constexpr int w = 12, h = 7;
  Canvas left(w, h);
  left.Grid(0, 0,
            {"....OOOOOPPP",  //
             "..KKOOOOOPPP",  //
             ".KKKOOOOOPPP",  //
             "KKKKoooooPPP",  //
             "KKK......oPP",  //
             "KK..........",  //
             "K..........."},
            "KOPo", {kBlack, kOrange, kBillPale, kBillShade});
  if (dir == NeckPose::kLeft) {
    // Looking back to the left, the head turned towards the viewer foreshortens the
    // bill by a pixel of its straight run.
    Canvas out(w - 1, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (left.Opaque(x, y) && x != 6) out.Set(x < 6 ? x : x - 1, y, left.Get(x, y));
    return out;
  }
  if (dir == NeckPose::kLeftDown) {
    // Each pair of columns further left sits a row lower.
    Canvas out(w, h + 3);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (left.Opaque(x, y)) out.Set(x, y + (w - 1 - x) / 3, left.Get(x, y));
    return out;
  }
  const bool right = dir == NeckPose::kRight;
  Canvas out(right ? w : h, right ? h : w);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (left.Opaque(x, y)) {
        if (right)
          out.Set(w - 1 - x, y, left.Get(x, y));
        else
          out.Set(y, w - 1 - x, left.Get(x, y));
      }
  return out;
}

void DrawNeckAndHead(Canvas& c, const NeckPose& n) {
  // The bill first, so that the face's outline closes over its base; only what lies in
  // the bill's window.
  const Canvas bill = Bill(n.dir);
  for (int y = 0; y < bill.H(); ++y)
    for (int x = 0; x < bill.W(); ++x) {
      const int cx = n.billX + x, cy = n.billY + y;
      if (bill.Opaque(x, y) && cx >= n.x0 && cx <= n.x1 && cy >= n.y0 && cy <= n.y1)
        c.Set(cx, cy, bill.Get(x, y));
    }
  Shape neck = c.Blank();
  neck.Stroke(n.path, kNeckRadius + 0.05, kNeckRadius - 0.2);
  // Where it leaves the breast the neck is broader, flaring into the body.
  const std::vector<P> root(n.path.begin(), n.path.begin() + kRootPoints);
  neck.Stroke(root, kNeckRadius + 1.0, kNeckRadius);
  // One head for every pose, turned towards its bill: a round crown drawn out into a
  // tapering face that meets the bill's pale base.
  P base{n.billX + bill.W() - 2.5, n.billY + 2.5};
  if (n.dir == NeckPose::kRight) base = {n.billX + 1.5, n.billY + 2.5};
  if (n.dir == NeckPose::kDown) base = {n.billX + 2.5, n.billY + 1.5};
  if (n.dir == NeckPose::kLeftDown) base = {n.billX + bill.W() - 2.5, n.billY + 3.5};
  Shape head = c.Blank();
  head.Disc(n.head.x, n.head.y, kHeadRadius);
  // Turned towards the viewer, looking back, the face is foreshortened to the crown.
  if (n.dir != NeckPose::kLeft) head.Stroke({n.head, base}, kHeadRadius, 2.2);
  PaintLit(c, neck | head, kFeathers);
  // The eye: a dark pupil with a glint in a pale ring, towards the bill and above the
  // gape, so that it reads on the pink at a glance.
  const double bx = n.billX + bill.W() / 2.0, by = n.billY + bill.H() / 2.0;
  const double ux = bx - n.head.x, uy = by - n.head.y;
  const int ex = static_cast<int>(n.head.x + ux * 0.22);
  const int ey = static_cast<int>(n.head.y + uy * 0.15 - 1.5);
  for (int j = -1; j <= 2; ++j)
    for (int i = -1; i <= 2; ++i)
      if ((i == -1 || i == 2) != (j == -1 || j == 2)) c.Set(ex + i, ey + j, kFeathers.light);
  c.Set(ex, ey, kBlack), c.Set(ex + 1, ey, kBlack), c.Set(ex, ey + 1, kBlack),
      c.Set(ex + 1, ey + 1, kBlack);
  c.Set(ex + (ux > 0 ? 1 : 0), ey, kWhite);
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
