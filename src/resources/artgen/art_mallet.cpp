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

struct NeckPose {
  std::vector<P> path;  // the neck's centre line from the chest to the head
  P head;               // the head's centre
  int billX, billY;     // the top-left of the bill's box
  enum Dir { kLeft, kLeftDown, kRight, kDown } dir;
  double headEnd = 2.1;  // the neck's radius where it meets the head
};

// Heads and bills where the pose table puts them. A neck that crosses the card keeps
// to the rows and margins that carry no pip, so that it never hides one.
const NeckPose& Neck(int q) {
  static const NeckPose kNecks[quorla::kPoseCount] = {
      // 0: raised in a high arc to the upper left, bill to the left and down.
      {Bezier({68, 53}, {44, 58}, {54, 14}, {31, 10}), {25, 8.5}, 10, 6, NeckPose::kLeftDown},
      // 1: swung down to the left, head on the ground, bill down.
      {Bezier({66, 57}, {42, 60}, {16, 70}, {13, 96}), {10, 101.5}, 6, 106, NeckPose::kDown},
      // 2: hanging down in a long curve, bowed to the left, the head at the bottom
      // held up and back from the bill, so that head and eye still show over a ball
      // that lies against the bill.
      {Bezier({67, 60}, {57, 80}, {55, 106}, {63, 121}), {68.5, 127}, 74, 126, NeckPose::kRight},
      // 3: swung back to the right in one arc: under the belly, out into the card's
      // margin right of the pips above the corner index, back down the gap between
      // them, and round at the bottom to the head, low at the card's corner left of
      // the feet, looking back to the left.
      {Join({Bezier({67, 60}, {80, 66}, {102, 62}, {112, 68}),
             Bezier({112, 68}, {119, 72}, {112.5, 78}, {112.5, 85}),
             Bezier({112.5, 85}, {112.5, 102}, {112, 110}, {118, 110})}),
       {124.5, 112.5},
       109,
       111,
       NeckPose::kLeft,
       1.8},
      // 4: straight up beside the card's left edge, head above its top, bill right.
      {Bezier({67, 53}, {50, 52}, {45, 30}, {53, 11}), {57.5, 8}, 63, 6, NeckPose::kRight},
  };
  return kNecks[q];
}

// The bill, pointing left: a broad pale base at the face, four pixels long and five
// deep, then orange running straight for half its length and bent sharply down to a
// black tip, big enough to read at 1x. Slanted, mirrored or turned for the other ways.
Canvas Bill(NeckPose::Dir dir) {
  constexpr Color kBillShade{192, 64, 0};
  constexpr int w = 12, h = 7;
  Canvas left(w, h);
  left.Grid(0, 0,
            {"....OOOOPPPP",  //
             "..OOOOOOPPPP",  //
             ".KOOOOOOPPPP",  //
             "KKKOOooooPPP",  //
             "KKKo....ooPP",  //
             "KK.........P",  //
             "K..........."},
            "KOPo", {kBlack, kOrange, kBillPale, kBillShade});
  if (dir == NeckPose::kLeft) return left;
  if (dir == NeckPose::kLeftDown) {
    // Each pair of columns further left sits a row lower.
    Canvas out(w, h + 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (left.Opaque(x, y)) out.Set(x, y + (w - 1 - x) / 2 - 1 + (x > 7), left.Get(x, y));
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
  // The bill first, so that the face's outline closes over its base.
  const Canvas bill = Bill(n.dir);
  c.Draw(bill, n.billX, n.billY);
  Shape neck = c.Blank();
  neck.Stroke(n.path, 3.3, n.headEnd);
  Shape head = c.Blank();
  head.Ellipse(n.head.x, n.head.y, 6.0, 5.0);
  PaintLit(c, neck | head, kFeathers);
  // The eye: a dark pupil with a glint, towards the bill and above the gape.
  const double bx = n.billX + bill.W() / 2.0, by = n.billY + bill.H() / 2.0;
  const double ux = bx - n.head.x, uy = by - n.head.y;
  const int ex = static_cast<int>(n.head.x + ux * 0.22);
  const int ey = static_cast<int>(n.head.y + uy * 0.15 - 1.5);
  c.Set(ex, ey, kBlack), c.Set(ex + 1, ey, kBlack), c.Set(ex, ey + 1, kBlack),
      c.Set(ex + 1, ey + 1, kBlack);
  c.Set(ex + (ux > 0 ? 1 : 0), ey, kWhite);
}

void DrawLegs(Canvas& c) {
  // Out of the belly the thin black legs trail back under the tail, cross the card's
  // right edge, bend at the joint and hang loose to webbed crimson feet below the card,
  // toes to the right: the near leg leaning in a little, the far one kinked at the
  // heel and splayed out, so that neither runs beside the other or the card's edge.
  // On the card one pixel of black reads; on the grass it takes two.
  struct Leg {
    P hip, joint, heel, foot;
    double toe;
  };
  const Leg legs[2] = {{{99.5, 61.5}, {135.5, 76}, {135, 94}, {134.5, 111}, 6},
                       {{102.5, 59.5}, {138.5, 68}, {142, 88}, {140.5, 106}, 4}};
  for (const Leg& l : legs) {
    Shape shin = c.Blank();
    shin.Stroke(
        Bezier(l.hip, {l.hip.x + 12, l.hip.y + 6}, {l.joint.x - 10, l.joint.y}, l.joint, 48), 0.55,
        0.55);
    // Down from the joint past the heel, two pixels wide off the card.
    Shape hang = c.Blank();
    for (int y = static_cast<int>(l.joint.y); y <= static_cast<int>(l.foot.y); ++y) {
      const bool upper = y < l.heel.y;
      const P a = upper ? l.joint : l.heel, b = upper ? l.heel : l.foot;
      const double t = (y - a.y) / (b.y - a.y);
      const int x = static_cast<int>(a.x + (b.x - a.x) * t);
      hang.Set(x - 1, y), hang.Set(x, y);
    }
    Shape joint = c.Blank();
    joint.Disc(l.joint.x - 0.5, l.joint.y + 0.5, 1.3);
    c.Paint(shin | hang | joint, kBlack);
    // Where the leg may cross a court figure's robe, up to column 108, it is two
    // pixels deep: the bird's crimson over black, so that it reads on a black robe
    // and on a red one alike.
    const Shape robeSide = Shape(kW, kH).Rect(0, 0, 109, kH);
    const Shape upper = shin & robeSide;
    c.Paint(upper, kCrimson);
    c.Paint((upper.Shifted(0, 1) - upper) & robeSide, kBlack);
    const P f{static_cast<double>(static_cast<int>(l.foot.x)) - 0.5, l.foot.y};
    Shape foot = c.Blank();
    foot.Polygon({{f.x - 1.5, f.y - 0.5},
                  {f.x + 1.5, f.y - 0.5},
                  {f.x + l.toe, f.y + 2.5},
                  {f.x + l.toe, f.y + 4.5},
                  {f.x - 0.5, f.y + 4.0}});
    c.Paint(foot, kCrimson);
    c.Paint(foot.Border() - foot.Shifted(0, 1), kPink);
    c.Paint(foot - foot.Shifted(0, -1), kWebDark);
  }
}

void DrawBody(Canvas& c) {
  // A plump oval with the tail feathers drawn to a point at the right.
  Shape body = c.Blank();
  body.Ellipse(84, 56, 19.5, 8.8);
  body.Polygon({{96, 49}, {111, 51}, {104, 57}, {96, 61}});
  PaintLit(c, body, kFeathers);
  // A broad sheen along the back.
  Shape sheen = c.Blank();
  sheen.Ellipse(80, 52, 11, 2.2);
  c.Paint(sheen & (body - body.Border()), kFeathers.light);
  // The folded wing: crimson coverts with pink feather edges, tapering to a dark
  // point of flight feathers over the tail.
  Shape wing = c.Blank();
  wing.Ellipse(91, 54, 12, 4.6);
  wing.Polygon({{92, 50}, {110, 51.5}, {100, 57.5}});
  wing &= (body - body.Border());
  c.Paint(wing, kCrimson);
  for (int k = 0; k < 4; ++k) {
    Shape feather = c.Blank();
    feather.Line({84.0 + 4 * k, 51.5}, {88.0 + 4 * k, 57}, 0.5);
    c.Paint(feather & wing, kPink);
  }
  c.Paint((wing.Border() & wing.Shifted(0, -1).Inverted()) - body.Border().Grown(),
          kFeathers.light);
  c.Paint(wing.Border() & wing.Shifted(0, 1).Inverted(), kFeathers.line);
  Shape primaries = c.Blank();
  primaries.Polygon({{103, 51}, {110.5, 51.6}, {103, 54.5}});
  c.Paint(primaries & body, kBlack);
  // Where the necks join, the outline is a body colour, so a neck seems to come out
  // of the breast feathers rather than to be cut off by a line.
  Shape chest = c.Blank();
  chest.Rect(60, 48, 10, 16);
  c.Paint(body.Border() & chest, kPink);
}

void DrawArm(Canvas& c) {
  // The card figure's arm, in a gold sleeve of the court's colours: out of the card's
  // right edge below the bird, up and out to an elbow clear of the card, and back in
  // over the tail to the glove on the bird's back, so the bird is held in its crook.
  constexpr Ramp kSleeve{{255, 255, 128}, {255, 192, 64}, {192, 128, 0}, kBlack};
  Shape arm = c.Blank();
  arm.Stroke({{123.5, 66}, {133.5, 59}}, 2.5, 2.4);
  arm.Stroke(Bezier({133.5, 59}, {130, 54}, {118, 52}, {104, 52}, 16), 2.4, 2.2);
  PaintLit(c, arm, kSleeve);
  // The glove: a fist on the bird's back, outlined all round, the back of the hand
  // lit on top, four fingers curled down round the body, parted by creases and shaded
  // grey-blue where they turn under, and a turned-back cuff at the wrist. The outline
  // and the shades hold it apart from the white card.
  constexpr Color kGloveMid{192, 192, 255}, kGloveShade{128, 128, 128}, kGloveDeep{96, 96, 128};
  c.Grid(89, 47,
         {"....ooooooo......",  //
          "..ooWWWWWWWoo....",  //
          ".oWWWWWWWWWWWoooo",  //
          "oWWWWWWWWWWWLoWWo",  //
          "oWWWWWWWWWWLLoWLo",  //
          "oWoWWWoWWoLLsoWLo",  //
          "oLoLLLoLLoLssoLso",  //
          "oLsoLLsoLsosdoooo",  //
          ".osoosooosodo....",  //
          "..o...o...oo....."},
         "oWLsd", {kBlack, kWhite, kGloveMid, kGloveShade, kGloveDeep});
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
