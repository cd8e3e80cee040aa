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
constexpr Ramp kFeathers{{255, 96, 128}, kPink, kCrimson, {96, 0, 64}};
constexpr Ramp kSleeve{{64, 128, 255}, {0, 64, 255}, {0, 32, 128}, {0, 0, 64}};
// The glove's ramp: white, two blue-grey shades, a slate outline.
constexpr Ramp kGlove{{192, 192, 255}, kWhite, {128, 128, 255}, {64, 64, 128}};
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
  P a, b, c, d;  // the neck's curve from the chest to the head
  P head;        // the head's centre
  int billX, billY;
  enum Dir { kLeft, kRight, kDown } dir;
  P e = {}, f = {}, g = {};  // where set, a second curve on from d
};

// Heads and bills where the pose table puts them. Each row: the neck's curve (four
// points), the head's centre, the top-left of the bill's box and its direction.
// A neck that crosses the card keeps to its margins, so that it never cuts a pip
// or an index in half.
// clang-format off
const NeckPose kNecks[quorla::kPoseCount] = {
    // 0: raised in a high arc to the upper left, bill to the left and down.
    {{68, 53}, {44, 58}, {54, 14}, {32, 10}, {26, 8}, 9, 6, NeckPose::kLeft},
    // 1: swung down to the left, head on the ground, bill down.
    {{66, 57}, {42, 60}, {16, 70}, {13, 96}, {10, 101.5}, 6, 106, NeckPose::kDown},
    // 2: hanging straight down, head at the bottom, bill to the right.
    {{67, 60}, {62, 82}, {68, 108}, {66, 125}, {69, 129.5}, 74, 127, NeckPose::kRight},
    // 3: swung back to the right: down the card's left margin, along under the
    // lowest pips and out over the bottom edge to the head, low beside the feet.
    {{67, 60}, {62.5, 72}, {62.5, 92}, {65, 100}, {104, 115}, 108, 113, NeckPose::kRight,
     {69, 106}, {84, 103}, {98, 113}},
    // 4: straight up beside the card's left edge, head above its top, bill right.
    {{67, 53}, {50, 52}, {45, 30}, {53, 11}, {57.5, 8}, 63, 6, NeckPose::kRight},
};
// clang-format on

// The bill, pointing left: pale at the face, orange, then bent down to a black
// hooked tip. Mirrored for the right, turned for down.
Canvas Bill(NeckPose::Dir dir) {
  constexpr Color kBillShade{192, 64, 0};
  constexpr int w = 12, h = 7;
  Canvas left(w, h);
  left.Grid(0, 0,
            {"....OOOOOPPP",  //
             "...KOOOOOOPP",  //
             "..KKKOOOOOPP",  //
             ".KKKKKooooPP",  //
             "KKKKK.......",  //
             "KKK.........",  //
             "K..........."},
            "KOPo", {kBlack, kOrange, kBillPale, kBillShade});
  if (dir == NeckPose::kLeft) return left;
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
  if (n.g.x > 0)
    neck.Stroke(Join({Bezier(n.a, n.b, n.c, n.d), Bezier(n.d, n.e, n.f, n.g)}), 3.3, 2.1);
  else
    neck.Stroke(Bezier(n.a, n.b, n.c, n.d), 3.3, 2.1);
  Shape head = c.Blank();
  head.Ellipse(n.head.x, n.head.y, 6, 4.8);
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
  // Out of the belly feathers, a short steep thigh to the backward knee, then a thin
  // shin trailing back under the tail, out past the card's right edge and hanging
  // down beside it to a webbed crimson foot, toes to the right. Keeping the shins
  // high on the card leaves its lower half to the pips. The far foot is a little
  // shorter, so that its toes end inside the pose boxes.
  struct Leg {
    P hip, knee, bend, ankle;
    double toe;
  };
  const Leg legs[2] = {{{94, 62}, {95.5, 70}, {128, 79}, {133, 108}, 7.5},
                       {{101, 61}, {103, 68}, {133, 74}, {137, 104}, 6.5}};
  for (const Leg& l : legs) {
    Shape thigh = c.Blank();
    thigh.Line(l.hip, l.knee, 1.1);
    Shape shin = c.Blank();
    shin.Stroke(
        Bezier(l.knee, {l.knee.x + 12, l.knee.y + 5}, {l.bend.x - 8, l.bend.y - 2}, l.bend, 32),
        0.6, 0.55);
    shin.Stroke(
        Bezier(l.bend, {l.bend.x + 4, l.bend.y + 1}, {l.ankle.x, l.ankle.y - 20}, l.ankle, 32),
        0.55, 0.55);
    // Pink legs in the bird's own dark shade, not black pen lines. The thigh's front
    // is lit in one line down to the knee, where it runs into the thin shin.
    c.Paint(thigh | shin, kWebDark);
    c.Paint(thigh - thigh.Shifted(1, 0) - shin, kCrimson);
    const P f = l.ankle;
    Shape foot = c.Blank();
    foot.Polygon({{f.x - 1.5, f.y - 0.5},
                  {f.x + 1.5, f.y - 0.5},
                  {f.x + l.toe, f.y + 2.5},
                  {f.x + l.toe, f.y + 4.5},
                  {f.x - 0.5, f.y + 3.5}});
    c.Paint(foot, kCrimson);
    c.Paint(foot.Border() - foot.Shifted(0, 1), kPink);
    c.Paint(foot - foot.Shifted(0, -1), kWebDark);
    c.Set(static_cast<int>(f.x), static_cast<int>(f.y), kWebDark);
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
  // The sleeve comes out of the card's right edge below the bird, bends up at an
  // elbow well clear of the card, and the forearm comes back over the tail to the
  // glove that clamps the bird's back. Grass shows between the two. Everything right
  // of the card keeps to rows 45-118, which every pose box covers.
  Shape upper = c.Blank();
  upper.Stroke({{124, 66}, {138.5, 54}}, 3.1, 2.7);
  upper -= Shape(kW, kH).Rect(0, 0, 125, kH);
  Shape sleeve = upper;
  sleeve.Stroke({{138.5, 53}, {121, 50}}, 2.8, 2.6);
  // Under 3.6, so that the elbow's outer edge is round, with no point at (143, 54).
  sleeve.Disc(139.4, 54, 3.55);
  sleeve -= Shape(kW, kH).Rect(0, 0, kW, 46);
  PaintLit(c, sleeve, kSleeve);
  // The glove: a big fist, its three fingers curled down over the back, the thumb
  // lying along the top with its shadow under it (the top row is the box edge of
  // poses 1-3, so it cannot stand up), and a flared cuff the sleeve goes into.
  c.Grid(101, 45,
         {".....oooooooooooooooo.",  //
          "...ooWWWWWWWWWWoWWWWlo",  //
          "..oWoWWWWWWWWWloWWWWlo",  //
          ".oWWoWWWWWWWWlloWWWWlo",  //
          "oWWWloooooooolsoWWWWlo",  //
          "ooooosllllssslsoWWWWlo",  //
          "oWWWWoWWWWWWWlsoWWWWlo",  //
          "oWWWWWWWWWWWWlsoWWWWlo",  //
          "oooooWWWWWWWllsoWWWWlo",  //
          "oWWWWoWWWWWllssoWWWWlo",  //
          "oWWWlllWWWlllssoWWWWlo",  //
          ".ollllsllllllssoWWWllo",  //
          "..oossssssssssoolllso.",  //
          "...oooooooooooo.oooo.."},
         "oWls", {kGlove.line, kWhite, kGlove.light, kGlove.shade});
  // Close the gap between the belly's outline and the glove's.
  c.Set(103, 58, kFeathers.line);
}

}  // namespace

Canvas MalletComposite(int q) {
  Canvas c(kW, kH);
  DrawNeckAndHead(c, kNecks[q]);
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
