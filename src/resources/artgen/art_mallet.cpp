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

// Heads and beaks where the pose table puts them. Each row: the neck's curve (four
// points), the head's centre, the beak's base, bend and tip, the eye.
// clang-format off
const NeckPose kNecks[quorla::kPoseCount] = {
    // 0: raised in a high arc to the upper left, beak to the left and down.
    {{68, 52}, {44, 58}, {50, 14}, {28, 8}, {24, 6.5}, {18, 7}, {12, 6}, {8.5, 12}, {24, 4}},
    // 1: swung down to the left, head on the ground, beak down.
    {{66, 56}, {42, 60}, {18, 70}, {12, 97}, {10, 102.5}, {10, 108.5}, {9.5, 113}, {12, 118}, {12, 101}},
    // 2: hanging straight down, head at the bottom, beak to the right.
    {{67, 60}, {62, 82}, {67, 108}, {66, 127}, {68.5, 131}, {75.5, 130.5}, {81, 130}, {86, 133}, {70, 129}},
    // 3: swung down to the right, head low beside the feet, beak to the left.
    {{68, 60}, {70, 102}, {100, 119}, {120, 111}, {122.5, 107.5}, {117.5, 108.5}, {113, 108}, {111, 114}, {122, 105}},
    // 4: straight up, head at the top, beak to the right.
    {{67, 52}, {58, 40}, {55, 26}, {57, 14}, {58, 9.5}, {64, 9.5}, {69, 9}, {74.5, 12.5}, {59, 7}},
};
// clang-format on

void DrawNeckAndHead(Canvas& c, const NeckPose& n) {
  Shape neck = c.Blank();
  neck.Stroke(Bezier(n.a, n.b, n.c, n.d), 3.3, 2.3);
  Shape head = c.Blank();
  head.Ellipse(n.head.x, n.head.y, 4.8, 4.4);
  const Shape all = neck | head;
  c.Paint(all, kPink);
  // Shade the side away from the light (which comes from the upper left).
  c.Paint(all - all.Shifted(1, 1).Shifted(1, 1), kPink);
  c.Paint(all - all.Shifted(-2, -2), kCrimson);
  c.Paint(all.Border(), kBlack);
  // The beak: thick and orange where it leaves the head, bent, with a black tip.
  Shape beak = c.Blank();
  const auto path = Bezier(n.beakBase, n.beakBend, n.beakBend, n.beakTip, 24);
  beak.Stroke(path, 2.1, 0.9);
  beak -= head;
  Shape tip = c.Blank();
  tip.Stroke({path.begin() + 15, path.end()}, 1.6, 0.9);
  tip &= beak;
  c.Paint(beak, kOrange);
  c.Paint(tip, kBlack);
  // The eye: a black dot with a light ring behind it.
  const int ex = static_cast<int>(n.eye.x), ey = static_cast<int>(n.eye.y);
  c.Set(ex, ey, kBlack), c.Set(ex + 1, ey, kBlack), c.Set(ex, ey + 1, kBlack),
      c.Set(ex + 1, ey + 1, kBlack);
  c.Set(ex, ey, kWhite);
}

void DrawSharedParts(Canvas& c) {
  // Legs first: two thin black legs from under the tail, out past the card's right
  // edge and hanging down beside it to below the card, each with a knobbly joint
  // and a webbed crimson foot, toes to the right.
  struct Leg {
    P hip, knee, ankle;
  };
  const Leg legs[2] = {{{99, 64}, {130, 85}, {130.5, 111}}, {{104, 63}, {136, 73}, {137, 107.5}}};
  for (const Leg& l : legs) {
    Shape leg = c.Blank();
    leg.Stroke(Bezier(l.hip, {l.hip.x + 12, l.hip.y + 4}, {l.knee.x - 4, l.knee.y - 6}, l.knee, 32),
               0.7, 0.55);
    leg.Stroke(
        Bezier(l.knee, {l.knee.x + 1.5, l.knee.y + 10}, {l.ankle.x, l.ankle.y - 10}, l.ankle, 32),
        0.55, 0.55);
    leg.Rect(static_cast<int>(l.knee.x), static_cast<int>(l.knee.y), 2, 2);
    c.Paint(leg, kBlack);
    // The foot: a crimson web spread down and to the right, the toes' tips dark.
    const P f = l.ankle;
    Shape foot = c.Blank();
    foot.Polygon({{f.x - 1.4, f.y - 0.6},
                  {f.x + 1.2, f.y - 0.6},
                  {f.x + 7.6, f.y + 2.4},
                  {f.x + 7.6, f.y + 5.4},
                  {f.x - 0.6, f.y + 3.4}});
    c.Paint(foot, kCrimson);
    c.Set(static_cast<int>(f.x + 7), static_cast<int>(f.y + 3), kBlack);
    c.Set(static_cast<int>(f.x + 7), static_cast<int>(f.y + 5), kBlack);
    c.Set(static_cast<int>(f.x), static_cast<int>(f.y + 3), kBlack);
    c.Set(static_cast<int>(f.x) + 3, static_cast<int>(f.y + 2), kDeepPink);
  }

  // The body: a plump oval with a pointed tail to the right.
  Shape body = c.Blank();
  body.Ellipse(84, 56, 19.5, 8.8);
  body.Polygon({{96, 49}, {111, 51}, {104, 57}, {96, 61}});
  c.Paint(body, kPink);
  // A soft highlight along the back, the belly in shadow.
  Shape sheen = (body - body.Shifted(0, 2)).Shifted(0, 1) & body;
  sheen &= Shape(kW, kH).Rect(68, 0, 22, kH);
  c.Paint(sheen, kBlush);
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

  // The arm: a white sleeve out of the card's right edge above the body, its elbow
  // out to the right, back in to the white glove that clamps the body's back.
  // Every shared part keeps to rows 45-118 and columns 60-144, which all five pose
  // boxes cover.
  Shape sleeve = c.Blank();
  sleeve.Polygon({{124, 44.6},
                  {131, 46.2},
                  {137.5, 48.6},
                  {141.2, 51.6},
                  {141.4, 54.8},
                  {138.5, 57.6},
                  {131, 59.2},
                  {124, 60.2}});
  c.Paint(sleeve, kWhite);
  c.Paint(sleeve - sleeve.Shifted(0, -2), kGloveShade);
  // The crook of the elbow: a fold between the upper arm and the forearm.
  Shape fold = c.Blank();
  fold.Line({125, 51.5}, {137.5, 53}, 0.55);
  c.Paint(fold & sleeve, kBlack);
  c.Paint(fold.Shifted(0, 1) & sleeve, kGloveShade);
  c.Paint(sleeve.Border(), kBlack);
  Shape palm = c.Blank();
  palm.Ellipse(112, 53.5, 6.2, 5.2);
  // Three fingers curled over the back, the thumb under it.
  Shape fingers = c.Blank();
  fingers.Ellipse(106.5, 49.8, 2.6, 1.9)
      .Ellipse(105.3, 53.2, 2.6, 1.9)
      .Ellipse(106.2, 56.6, 2.6, 1.9);
  Shape thumb = c.Blank();
  thumb.Ellipse(111, 59.2, 3.2, 1.8);
  Shape cuff = c.Blank();
  cuff.Polygon({{116.6, 49.2}, {124.4, 48.4}, {124.4, 60}, {116.6, 58.8}});
  const Shape glove = palm | fingers | thumb;
  c.Paint(glove, kWhite);
  c.Paint(glove - glove.Shifted(0, -3), kGloveShade);
  c.Paint(glove.Border(), kBlack);
  c.Paint(fingers.Border() & palm, kBlack);
  c.Paint(thumb.Border() & palm, kBlack);
  c.Paint(cuff, kWhite);
  c.Paint(cuff - cuff.Shifted(0, -2), kGloveShade);
  c.Paint(cuff.Border(), kBlack);
  for (int y = 50; y <= 59; ++y) c.Set(121, y, kGloveShade);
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
