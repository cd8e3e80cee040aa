// The flamingo mallet in its five poses. Everything is drawn in the coordinates of
// the 145 x 141 player composite: the body, the arm and the legs once, the same in
// every pose, and only the neck and head per pose; each pose's bitmap is then cut
// out of the composite at the pose's offset.
#include "artgen/art.h"
#include "resources/catalogue.h"

namespace artgen {

namespace {

constexpr int kW = 145, kH = 141;
constexpr Color kDeepPink{255, 64, 128};
constexpr Color kBlush{255, 96, 128};
constexpr Color kGloveShade{192, 192, 255};

struct NeckPose {
  P a, b, c, d;  // the neck's curve from the chest to the head
  P head;        // the head's centre
  P beakBase, beakBend, beakTip;
  P eye;
};

// Heads and beaks where the pose table puts them.
const NeckPose kNecks[quorla::kPoseCount] = {
    // 0: raised in a high arc to the upper left, beak to the left and down.
    {{68, 52}, {44, 58}, {50, 14}, {28, 8}, {24, 6.5}, {18, 7}, {12, 6}, {8.5, 12}, {24, 4}},
    // 1: swung down to the left, head on the ground, beak down.
    {{66, 56},
     {42, 60},
     {18, 70},
     {12, 96},
     {10, 101.5},
     {10, 108},
     {9.5, 113},
     {12, 118},
     {12, 100}},
    // 2: hanging straight down, head at the bottom, beak to the right.
    {{67, 60},
     {62, 82},
     {67, 108},
     {66, 127},
     {68.5, 131},
     {75.5, 130.5},
     {81, 130},
     {86, 133},
     {70, 129}},
    // 3: swung down to the right, head low beside the feet, beak to the left.
    {{68, 60},
     {70, 102},
     {100, 119},
     {120, 111},
     {122.5, 107.5},
     {117.5, 108.5},
     {113, 108},
     {111, 114},
     {122, 105}},
    // 4: straight up, head at the top, beak to the right.
    {{67, 52}, {58, 40}, {55, 26}, {57, 14}, {58, 9.5}, {64, 9.5}, {69, 9}, {74.5, 12.5}, {59, 7}},
};

void DrawNeckAndHead(Canvas& c, const NeckPose& n) {
  Shape neck = c.Blank();
  neck.Stroke(Bezier(n.a, n.b, n.c, n.d), 3.3, 2.3);
  Shape head = c.Blank();
  head.Ellipse(n.head.x, n.head.y, 4.3, 4.3);
  const Shape all = neck | head;
  c.Paint(all, kPink);
  // Shade the side away from the light (which comes from the upper left).
  c.Paint(all - all.Shifted(1, 1).Shifted(1, 1), kPink);
  c.Paint(all - all.Shifted(-2, -2), kCrimson);
  c.Paint(all.Border(), kBlack);
  // The beak: thick and orange at the base, bent, with a black tip.
  Shape beak = c.Blank();
  const auto path = Bezier(n.beakBase, n.beakBend, n.beakBend, n.beakTip, 24);
  beak.Stroke(path, 1.6, 0.9);
  Shape tip = c.Blank();
  tip.Stroke({path.begin() + 16, path.end()}, 1.4, 0.9);
  tip &= beak;
  c.Paint(beak, kOrange);
  c.Paint(tip, kBlack);
  // The eye, with a light ring.
  const int ex = static_cast<int>(n.eye.x), ey = static_cast<int>(n.eye.y);
  c.Set(ex, ey, kBlack);
  c.Set(ex + 1, ey, kBlack);
  c.Set(ex, ey - 1, kBlush);
}

void DrawSharedParts(Canvas& c) {
  // Legs first: they hang from under the body, the far one behind the near one.
  const P legs[2][4] = {{{93, 62}, {110, 78}, {124, 92}, {129, 110}},
                        {{99, 61}, {116, 76}, {130, 88}, {134, 105}}};
  for (int i = 0; i < 2; ++i) {
    Shape leg = c.Blank();
    leg.Stroke(Bezier(legs[i][0], legs[i][1], legs[i][2], legs[i][3]), 0.8, 0.7);
    c.Paint(leg, kBlack);
    // The backward-bending joint.
    Shape knee = c.Blank();
    knee.Disc(legs[i][2].x - 0.5 * i, legs[i][2].y, 1.2);
    c.Paint(knee, kBlack);
    // A webbed foot, toes to the right and down.
    const P f = legs[i][3];
    Shape foot = c.Blank();
    foot.Polygon(
        {{f.x - 1, f.y - 1.5}, {f.x + 11, f.y + 2.5}, {f.x + 9, f.y + 6.3}, {f.x - 1.5, f.y + 2}});
    c.Paint(foot, kCrimson);
    c.Paint(foot.Border(), kBlack);
    c.Set(static_cast<int>(f.x + 5), static_cast<int>(f.y + 3), kBlack);
    c.Set(static_cast<int>(f.x + 6), static_cast<int>(f.y + 4), kBlack);
  }

  // The body: a plump oval with a pointed tail to the right.
  Shape body = c.Blank();
  body.Ellipse(84, 56, 19.5, 8.8);
  body.Polygon({{96, 49}, {111, 51}, {104, 57}, {96, 61}});
  c.Paint(body, kPink);
  c.Paint(body - body.Shifted(0, -3), kCrimson);
  c.Paint(body - body.Shifted(0, -3) - (body - body.Shifted(0, -2)), kDeepPink);
  // The wing over the body: crimson coverts, black flight feathers at the back.
  Shape wing = c.Blank();
  wing.Ellipse(90, 53.5, 13, 5.2);
  wing.Polygon({{92, 49}, {112, 50}, {108, 54}, {98, 58}});
  wing &= body;
  c.Paint(wing, kCrimson);
  for (int k = 0; k < 4; ++k) {
    Shape feather = c.Blank();
    feather.Line({82.0 + 4 * k, 51.5}, {86.0 + 4 * k, 57}, 0.5);
    c.Paint(feather & wing, kDeepPink);
  }
  Shape primaries = c.Blank();
  primaries.Polygon({{99, 50}, {112, 50.5}, {106, 55}, {99, 56}});
  primaries &= body;
  c.Paint(primaries, kBlack);
  c.Paint(body.Border(), kBlack);
  // Where the necks join, the outline is crimson, so a neck seems to come out of
  // the breast feathers rather than to be cut off by a line.
  Shape chest = c.Blank();
  chest.Rect(60, 46, 12, 20);
  c.Paint(body.Border() & chest, kCrimson);
  c.Set(66, 55, kCrimson), c.Set(67, 53, kPink);

  // The arm: a thin black arm out of the card's right edge, its elbow out to the
  // right, the white glove clamping the body's back.
  Shape arm = c.Blank();
  arm.Stroke(Join({Bezier({125, 72}, {133, 70}, {139, 68}, {141, 64}, 16),
                   Bezier({141, 64}, {141, 58}, {130, 55}, {119, 54}, 16)}),
             1.1, 1.1);
  c.Paint(arm, kBlack);
  Shape glove = c.Blank();
  glove.Ellipse(110, 53, 7.2, 5.6);
  glove.Polygon({{114, 49}, {121, 50}, {121, 58}, {114, 57}});  // the cuff
  Shape thumb = c.Blank();
  thumb.Ellipse(103.5, 56.5, 2.6, 2.2);
  glove |= thumb;
  Shape cuff = c.Blank();
  cuff.Polygon({{115, 48}, {122, 47.5}, {122, 59.5}, {115, 58}});
  c.Paint(glove, kWhite);
  c.Paint(glove - glove.Shifted(-1, -2), kGloveShade);
  c.Paint(cuff, kWhite);
  c.Paint(cuff - cuff.Shifted(0, -2), kGloveShade);
  // Fingers curled over the body, one line between each.
  for (int k = 0; k < 3; ++k) {
    Shape f = c.Blank();
    f.Line({104.0 + 3 * k, 50.0}, {106.0 + 3 * k, 56.5}, 0.45);
    c.Paint(f & glove, kBlack);
  }
  c.Paint((glove | cuff).Border(), kBlack);
  c.Paint(cuff.Border() & glove, kBlack);
}

}  // namespace

Canvas MalletComposite(int q) {
  Canvas c(kW, kH);
  DrawNeckAndHead(c, kNecks[q]);
  DrawSharedParts(c);
  return c;
}

Canvas MalletPose(int q) {
  const quorla::Offset o = quorla::kPoseOffset[static_cast<size_t>(q)];
  const quorla::SpriteDim d = quorla::kSpriteSize[static_cast<size_t>(quorla::PoseSizeIndex(q))];
  return MalletComposite(q).Cut(o.x, o.y, d.w, d.h);
}

}  // namespace artgen
