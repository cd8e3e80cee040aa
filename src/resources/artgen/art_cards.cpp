// The sixteen card faces and the card outline.
#include "artgen/art.h"
#include "resources/catalogue.h"

namespace artgen {

namespace {

constexpr int kW = 71, kH = 96;

using Rows = std::initializer_list<const char*>;

// Suit symbols, drawn from discs and polygons: large pips 11 x 11, small ones 7 x 7
// for the corner index and the court frame.
Shape SuitShape(quorla::Suit s, bool big) {
  Shape sh(big ? 11 : 7, big ? 11 : 7);
  switch (s) {
    case quorla::kClubs:
      if (!big) {
        // The top lobe round and wider than the side lobes, and the notches
        // only where lobes meet, so the glyph cannot be read as a cross.
        sh.Grid(0, 0,
                {"..###..", ".#####.", "#.###.#", "#######", "##.#.##", "...#...", "..###.."});
        break;
      }
      sh.Disc(5, 2.5, 2.75).Disc(2.3, 6.1, 2.75).Disc(7.7, 6.1, 2.75);
      sh.Polygon({{5, 4}, {7.2, 10.6}, {2.8, 10.6}});
      break;
    case quorla::kDiamonds:
      if (!big) {
        sh.Grid(0, 0,
                {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."});
        break;
      }
      sh.Polygon({{5, -0.7}, {9.3, 5}, {5, 10.7}, {0.7, 5}});
      break;
    case quorla::kHearts:
      if (!big) {
        sh.Grid(0, 0,
                {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."});
        break;
      }
      sh.Disc(2.6, 2.9, 2.85).Disc(7.4, 2.9, 2.85);
      sh.Polygon({{-0.45, 3.6}, {10.45, 3.6}, {5, 9.9}});
      break;
    default:
      if (!big) {
        sh.Grid(0, 0,
                {"...#...", "..###..", ".#####.", "#######", "#######", "..###..", ".#####."});
        break;
      }
      sh.Disc(2.75, 6.0, 2.8).Disc(7.25, 6.0, 2.8);
      sh.Polygon({{5, -0.6}, {10.2, 5.6}, {-0.2, 5.6}});
      sh.Polygon({{5, 5}, {7.4, 10.6}, {2.6, 10.6}});
      break;
  }
  return sh;
}

// Rank glyphs 1..13, 6 x 9 (the ten 9 x 9), strokes two pixels wide.
const Rows kRanks[14] = {
    {},
    {"..##..", "..##..", ".####.", ".#..#.", ".#..#.", "##..##", "######", "##..##", "##..##"},
    {".####.", "##..##", "....##", "....##", "...##.", "..##..", ".##...", "##....", "######"},
    {".####.", "##..##", "....##", "....##", "..###.", "....##", "....##", "##..##", ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##."},
    {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "##..##", ".####."},
    {"..###.", ".##...", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", ".####."},
    {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", "..##..", "..##.."},
    {".####.", "##..##", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", ".####."},
    {".####.", "##..##", "##..##", "##..##", ".#####", "....##", "....##", "...##.", ".###.."},
    {".##..###.", "###.##.##", ".##.##.##", ".##.##.##", ".##.##.##", ".##.##.##", ".##.##.##",
     ".##.##.##", ".##..###."},
    {"..####", "....##", "....##", "....##", "....##", "....##", "##..##", "##..##", ".####."},
    {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##.###", "##..##.", ".###.##"},
    {"##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##", "##..##", "##..##"},
};
const Rows& RankGlyph(int rank) {
  return kRanks[rank];
}

bool IsRed(quorla::Suit s) {
  return s == quorla::kDiamonds || s == quorla::kHearts;
}

// A small canvas with one pip, to be turned for the lower half.
Canvas Pip(quorla::Suit s, bool big, Color col) {
  const Shape sh = SuitShape(s, big);
  Canvas c(sh.W(), sh.H());
  c.Paint(sh, col);
  return c;
}

// Pip centres for the pip cards, column x and row y; rows below the middle carry
// turned pips. The flamingo lies across rows 33-53 in every pose and the swung-back
// neck comes down to the right of the right-hand column, so the pips keep to the
// usual three columns and to two rows in each of the bands above and below the bird,
// the lower rows where a half turn lays the upper ones, as on a real card. A middle
// row the bird would hide gives way to the 10's middle pips between the rows, so the
// 6 and the 7 keep the half turn; an odd rank's middle pip stands just below the
// bird.
struct PipAt {
  int x, y;
};
constexpr int kMiddlePipY = 60;
std::vector<PipAt> PipLayout(int rank) {
  constexpr int L = 21, C = 35, R = 49;
  constexpr int A = 10, B = 24, Bt = 95 - B, At = 95 - A, M = kMiddlePipY;
  constexpr int Ab = (A + B) / 2;  // between the rows, as the 10's middle pips
  switch (rank) {
    case 2:
      return {{C, A}, {C, At}};
    case 3:
      return {{C, A}, {C, M}, {C, At}};
    case 4:
      return {{L, A}, {R, A}, {L, At}, {R, At}};
    case 5:
      return {{L, A}, {R, A}, {C, M}, {L, At}, {R, At}};
    case 6:
      return {{L, A}, {R, A}, {C, Ab}, {C, 95 - Ab}, {L, At}, {R, At}};
    case 7:
      return {{L, A}, {R, A}, {C, Ab}, {C, M}, {C, 95 - Ab}, {L, At}, {R, At}};
    default:  // 10
      return {{L, A},  {R, A},  {C, Ab},      {L, B},  {R, B},
              {L, Bt}, {R, Bt}, {C, 95 - Ab}, {L, At}, {R, At}};
  }
}

void DrawIndex(Canvas& card, quorla::Suit s, int rank, Color col) {
  Canvas idx(kW, kH);
  const int rankX = rank == 10 ? 2 : 3;
  idx.Grid(rankX, 4, RankGlyph(rank), "#", {col});
  idx.Draw(Pip(s, false, col), 3, 15);
  card.Draw(idx, 0, 0);
  card.Draw(idx.Rotated180(), 0, 0);
}

// A court figure's mitten: filled white in a black outline, the thumb up.
void Hand(Canvas& c, P at) {
  Shape hand = c.Blank();
  hand.Ellipse(at.x, at.y + 0.5, 2.6, 2.3);
  hand.Ellipse(at.x - 2.2, at.y - 1.2, 1.1, 1.4);
  c.Paint(hand, kWhite);
  c.Paint(hand.Border(), kBlack);
}

// One half of a court figure, drawn into the upper half of the frame; the card
// turns it for the lower half. The flamingo lies across rows 33-53, so the head,
// the shoulders, the raised hand and what it holds keep above row 33, where they
// read around the bird; behind the bird the figure wears a black gown with a yellow
// front under an ermine hem, so the pink bird never lies on red.
void DrawCourtHalf(Canvas& c, quorla::Suit s, int rank) {
  const bool red = IsRed(s);
  // The mantle and sleeves in the suit's colour, their folds in the other of red and
  // black; trim in yellow.
  const Color cloak = red ? kRed : kBlack, fold = red ? kBlack : kRed;
  const Color ink = red ? kRed : kBlack;
  const int cx = 35;
  Shape frameInside = c.Blank();
  frameInside.Rect(13, 9, 45, 39);

  // The gown, from the chest down to the middle line: black for every suit, hanging
  // in folds that spread towards the hem, with a yellow front panel carrying a column
  // of small lozenges in the suit's colour.
  Shape gown = c.Blank();
  gown.Polygon({{cx - 15, 30}, {cx + 15, 30}, {cx + 20, 48}, {cx - 20, 48}});
  gown &= frameInside;
  c.Paint(gown, kBlack);
  for (int side : {-1, 1}) {
    Shape f = c.Blank();
    const double folds[][4] = {{8, 36, 10.5, 47}, {13.5, 35, 17, 47}};
    for (const auto& q : folds)
      f.Stroke(Bezier({cx + side * q[0], q[1]}, {cx + side * (q[0] + 0.3), (2 * q[1] + q[3]) / 3},
                      {cx + side * (q[2] - 0.6), (q[1] + 2 * q[3]) / 3}, {cx + side * q[2], q[3]}),
               0.5, 0.5);
    c.Paint(f & (gown - gown.Border()), kRed);
  }
  Shape panel = c.Blank();
  panel.Rect(cx - 4, 30, 9, 18);
  c.Paint(panel, kYellow);
  for (int y = 38; y < 48; y += 5)
    c.Set(cx, y, ink), c.Set(cx - 1, y + 1, ink), c.Set(cx + 1, y + 1, ink), c.Set(cx, y + 2, ink);
  c.Paint(panel.Border() - Shape(kW, kH).Rect(0, 47, kW, 1), kBlack);

  // The mantle over the shoulders, in the suit's colour with folds of the other, its
  // hem trimmed with ermine: white flecked with black tails.
  Shape mantle = c.Blank();
  mantle.Polygon({{cx - 5, 25.5},
                  {cx + 5, 25.5},
                  {cx + 14, 27.5},
                  {cx + 19.5, 30.5},
                  {cx + 20, 33},
                  {cx, 34.5},
                  {cx - 20, 33},
                  {cx - 19.5, 30.5},
                  {cx - 14, 27.5}});
  mantle &= frameInside;
  c.Paint(mantle, cloak);
  for (int side : {-1, 1}) {
    Shape f = c.Blank();
    for (const double x0 : {8.0, 12.5, 16.5})
      f.Line({cx + side * x0, 28.5}, {cx + side * (x0 + 1.5), 32}, 0.5);
    c.Paint(f & (mantle - mantle.Border()), fold);
  }
  Shape ermine = c.Blank();
  for (int x = cx - 20; x <= cx + 20; ++x) {
    const double t = static_cast<double>(x - cx) / 20;
    const int y = static_cast<int>(33 + 1.5 * (1 - t * t) - 0.5);
    ermine.Rect(x, y - 1, 1, 5);
  }
  ermine &= frameInside;
  c.Paint(ermine, kWhite);
  for (int x = cx - 17; x <= cx + 17; x += 5) {
    const double t = static_cast<double>(x - cx) / 20;
    const int y = static_cast<int>(33 + 1.5 * (1 - t * t) - 0.5);
    c.Set(x, y + 1, kBlack), c.Set(x, y + 2, kBlack), c.Set(x - 1, y + 2, kBlack),
        c.Set(x + 1, y + 2, kBlack);
  }
  c.Paint((mantle | ermine).Border(), kBlack);
  c.Paint(gown.Border() - Shape(kW, kH).Rect(0, 47, kW, 1) - mantle - ermine, kBlack);

  // The collar: a broad yellow ruff with a black edge.
  Shape collar = c.Blank();
  collar.Polygon({{cx - 8, 26}, {cx + 8, 26}, {cx + 10, 28.5}, {cx, 32.5}, {cx - 10, 28.5}});
  c.Paint(collar, kYellow);
  c.Paint(collar.Border(), kBlack);
  for (int x = cx - 6; x <= cx + 6; x += 3) c.Set(x, 28, kBlack);

  // The arms: the left hangs down, its hand on the gown; the right is bent up at
  // the elbow, its hand raised beside the face holding what the figure carries.
  // Sleeves in the mantle's colour with a yellow cuff.
  const int hx = cx + 14;
  struct Arm {
    P shoulder, elbow, hand;
  };
  const Arm arms[2] = {{{cx - 13, 30}, {cx - 15, 36}, {cx - 13, 42}},
                       {{cx + 12, 29}, {cx + 17, 31}, {hx + 0.5, 25}}};
  for (const Arm& a : arms) {
    Shape sleeve = c.Blank();
    sleeve.Stroke({a.shoulder, a.elbow, a.hand}, 2.6, 2.0);
    sleeve &= frameInside;
    // The hanging arm comes out from under the mantle.
    const bool hangs = a.hand.y > a.elbow.y;
    if (hangs) sleeve -= mantle | ermine;
    c.Paint(sleeve, cloak);
    Shape cuff = c.Blank();
    cuff.Disc(a.hand.x, a.hand.y + (a.hand.y < a.elbow.y ? 2.5 : -2.5), 2.0);
    c.Paint(cuff & sleeve, kYellow);
    // A black sleeve hanging on the black gown needs no edge: its cuff and hand
    // show where it ends.
    if (red || !hangs) c.Paint(sleeve.Border() - cuff, red ? kBlack : kRed);
    c.Paint(cuff.Border() & sleeve, kBlack);
  }

  // The head: hair, a large face, headgear.
  Shape hair = c.Blank();
  if (rank == 12)  // the queen's hair falls to the shoulders
    hair.Ellipse(cx, 19, 8.5, 8).Rect(cx - 9, 19, 19, 8);
  else if (rank == 13)
    hair.Ellipse(cx, 19, 8, 7);
  else  // the jack's in a bob
    hair.Ellipse(cx, 18.5, 8, 6.5).Rect(cx - 8, 18, 17, 5);
  hair &= frameInside;
  c.Paint(hair, kYellow);
  c.Paint(hair.Border(), kBlack);
  Shape face = c.Blank();
  face.Ellipse(cx, 20.5, 6.2, 6.6);
  c.Paint(face, kWhite);
  c.Paint(face.Border(), kBlack);
  // Eyes under level brows, a nose, a red mouth.
  for (int side : {-1, 1}) {
    const int ex = cx + side * 3;
    c.Set(ex, 19, kBlack), c.Set(ex - side, 19, kBlack);
    c.Set(ex, 20, kBlack), c.Set(ex - side, 20, kBlack);
    c.Set(ex, 17, kBlack), c.Set(ex + side, 17, kBlack), c.Set(ex - side, 17, kBlack);
  }
  c.Set(cx, 21, kBlack), c.Set(cx, 22, kBlack), c.Set(cx + 1, 23, kBlack);
  c.Set(cx - 1, 25, kRed), c.Set(cx, 25, kRed), c.Set(cx + 1, 25, kRed);
  if (rank == 13) {
    // A king's forked beard and moustache.
    Shape beard = c.Blank();
    beard.Polygon({{cx - 6, 21.5}, {cx + 6, 21.5}, {cx + 4.5, 28}, {cx, 31.5}, {cx - 4.5, 28}});
    c.Paint(beard - face.Shifted(0, -2), kYellow);
    c.Paint(beard.Border() - face.Shifted(0, -2), kBlack);
    c.Set(cx, 29, kBlack), c.Set(cx, 30, kBlack);
    for (int x = cx - 3; x <= cx + 3; ++x) c.Set(x, 24, x == cx ? kWhite : kYellow);
    c.Set(cx - 3, 24, kBlack), c.Set(cx + 3, 24, kBlack);
    c.Set(cx - 1, 25, kRed), c.Set(cx, 25, kRed), c.Set(cx + 1, 25, kRed);
  }

  if (rank == 13 || rank == 12) {
    // A crown of three points, the king's taller, with jewels.
    const int top = rank == 13 ? 9 : 10;
    Shape crown = c.Blank();
    crown.Polygon({{cx - 7, 15.5},
                   {cx - 7, top + 0.0},
                   {cx - 3.5, top + 3.5},
                   {cx, top - 0.5},
                   {cx + 3.5, top + 3.5},
                   {cx + 7, top + 0.0},
                   {cx + 7, 15.5}});
    c.Paint(crown, kYellow);
    c.Paint(crown.Border(), kBlack);
    for (int x = cx - 6; x <= cx + 6; ++x) c.Set(x, 14, kBlack);
    c.Set(cx - 4, 13, kRed), c.Set(cx, 13, red ? kBlack : kRed), c.Set(cx + 4, 13, kRed);
  } else {
    // A jack's cap with a feather.
    Shape cap = c.Blank();
    cap.Ellipse(cx, 15.5, 8, 4.5);
    cap -= Shape(kW, kH).Rect(0, 16, kW, 10);
    cap.Rect(cx - 8, 14, 17, 2);
    c.Paint(cap, cloak);
    c.Paint(Shape(kW, kH).Rect(cx - 8, 14, 17, 2), kYellow);
    c.Paint(cap.Border(), kBlack);
    Shape feather = c.Blank();
    feather.Stroke(Bezier({cx - 4.0, 12}, {cx - 7.0, 9.5}, {cx - 10.0, 10}, {cx - 12.0, 12.5}), 1.4,
                   0.6);
    feather &= frameInside;
    c.Paint(feather, red ? kYellow : kRed);
    c.Paint(feather.Border(), kBlack);
  }

  // What the right hand holds, standing up from the hand clear of the bird: a
  // sceptre for kings, a flower for queens, a halberd for jacks, each in the suit's
  // colour where it has one.
  if (rank == 13) {
    Shape staff = c.Blank();
    staff.Rect(hx, 14, 2, 14);
    c.Paint(staff.Grown(), kBlack);
    c.Paint(staff, kYellow);
    Shape orb = c.Blank();
    orb.Disc(hx + 0.5, 12, 2.8);
    c.Paint(orb, ink);
    c.Paint(orb.Border(), kBlack);
    c.Set(hx, 11, kYellow), c.Set(hx + 1, 11, kYellow), c.Set(hx, 10, kYellow),
        c.Set(hx + 1, 12, kYellow);
  } else if (rank == 12) {
    // A tulip on a stem, its cup round below and three-pointed above,
    // so it cannot be taken for a heart: red on the red suits, yellow on the black.
    Shape stem = c.Blank();
    stem.Line({hx + 0.5, 24}, {hx + 0.5, 17}, 0.6);
    c.Paint(stem, kBlack);
    Shape bloom = c.Blank();
    bloom.Ellipse(hx + 0.5, 14.5, 4.4, 3.6);
    bloom -= Shape(kW, kH).Rect(0, 0, kW, 14);
    bloom.Polygon({{hx - 3.9, 14.5},
                   {hx - 3.9, 9.2},
                   {hx - 1.4, 12.0},
                   {hx + 0.5, 8.6},
                   {hx + 2.4, 12.0},
                   {hx + 4.9, 9.2},
                   {hx + 4.9, 14.5}});
    bloom &= frameInside;
    c.Paint(bloom, red ? kRed : kYellow);
    c.Paint(bloom.Border(), kBlack);
    // The inner petal's edges.
    c.Set(hx - 1, 14, kBlack), c.Set(hx + 2, 14, kBlack), c.Set(hx - 1, 15, kBlack),
        c.Set(hx + 2, 15, kBlack);
  } else {
    Shape pole = c.Blank();
    pole.Rect(hx, 11, 1, 37);
    c.Paint(pole, kBlack);
    // The blade keeps inside the frame, whose inner edge is row 9 and column 57.
    Shape blade = c.Blank();
    blade.Polygon({{hx + 1.0, 10.5}, {hx + 6.5, 12.5}, {hx + 6.5, 18}, {hx + 1.0, 16.5}});
    blade.Polygon({{hx, 12}, {hx - 3.5, 14}, {hx, 15.5}});
    blade &= frameInside;
    c.Paint(blade, kWhite);
    c.Paint(blade.Border(), kBlack);
    c.Set(hx, 10, kBlack);
  }
  // Redraw the right hand over the staff, which it grips.
  Hand(c, {hx + 0.5, 25});
  Hand(c, arms[0].hand);
}

}  // namespace

Canvas CardOutline() {
  Canvas c(kW, kH);
  Shape all = c.Blank();
  all.Rect(0, 0, kW, kH);
  for (int cxn = 0; cxn < 2; ++cxn)
    for (int cyn = 0; cyn < 2; ++cyn) {
      const int x = cxn ? kW - 1 : 0, y = cyn ? kH - 1 : 0;
      const int sx = cxn ? -1 : 1, sy = cyn ? -1 : 1;
      all.Set(x, y, false), all.Set(x + sx, y, false), all.Set(x, y + sy, false);
    }
  c.Paint(all, kBlack);
  return c;
}

Canvas CardFaceFor(int slot) {
  const quorla::CardFace face = quorla::FaceOfCardSlot(slot);
  const Color ink = IsRed(face.suit) ? kRed : kBlack;
  Canvas c(kW, kH);
  Shape all = c.Blank();
  all.Rect(0, 0, kW, kH);
  c.Paint(all, kWhite);
  Shape border = all.Border();
  border.Set(1, 1), border.Set(kW - 2, 1), border.Set(1, kH - 2), border.Set(kW - 2, kH - 2);
  c.Paint(border, kBlack);

  DrawIndex(c, face.suit, face.rank, ink);

  if (face.rank <= 10) {
    for (const PipAt& p : PipLayout(face.rank)) {
      const Canvas pip = Pip(face.suit, true, ink);
      // Pips on the lower half are turned; the middle one stays upright.
      const bool lower = p.y > kMiddlePipY;
      const Canvas& g = lower ? pip.Rotated180() : pip;
      c.Draw(g, p.x - 5, p.y - 5);
    }
    return c;
  }

  // Court card: a frame, the figure's upper half, and the same turned.
  constexpr int fx = 12, fy = 8, fw = kW - 2 * fx, fh = kH - 2 * fy;
  Canvas half(kW, kH);
  DrawCourtHalf(half, face.suit, face.rank);
  // A suit symbol in the frame's upper-left corner.
  half.Draw(Pip(face.suit, false, ink), fx + 2, fy + 2);
  Canvas figure(kW, kH);
  figure.Draw(half.Cut(0, 0, kW, 48), 0, 0);
  figure.Draw(figure.Rotated180(), 0, 0);
  c.Draw(figure, 0, 0);
  Shape frame = c.Blank();
  frame.Rect(fx, fy, fw, fh);
  c.Paint(frame.Border(), kBlack);
  // The line between the two halves.
  for (int x = fx; x < fx + fw; ++x) c.Set(x, 47, kBlack);
  return c;
}

}  // namespace artgen
