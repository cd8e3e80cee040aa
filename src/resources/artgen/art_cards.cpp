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
// row the bird would hide is pulled into the bands: the 6's left pip up, its right
// one down, which keeps the half turn; an odd rank's middle pip stands just below
// the bird.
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
  hand.Ellipse(at.x, at.y + 0.5, 3.1, 2.6);
  hand.Ellipse(at.x - 2.5, at.y - 1.5, 1.2, 1.6);
  c.Paint(hand, kWhite);
  c.Paint(hand.Border(), kBlack);
}

// One half of a court figure, drawn into the upper half of the frame; the card
// turns it for the lower half. The flamingo lies across rows 33-51, so the head,
// the shoulders and both arms are kept above row 33 where they read around the bird.
void DrawCourtHalf(Canvas& c, quorla::Suit s, int rank) {
  const bool red = IsRed(s);
  // Each suit dresses its court in its own way, all in red, yellow, black and white:
  // a robe with a patterned front panel, trimmed at the collar and the cuffs.
  // A court card keeps to red, yellow, black and white, so the sleeves take the
  // robe's colour outlined in the other of red and black, to stand off the robe.
  struct Scheme {
    Color robe, fold, panel, motif, trim, line;
  };
  static const Scheme kSchemes[4] = {{kBlack, kRed, kRed, kYellow, kYellow, kRed},
                                     {kRed, kBlack, kBlack, kYellow, kYellow, kBlack},
                                     {kRed, kBlack, kYellow, kRed, kBlack, kBlack},
                                     {kBlack, kRed, kYellow, kBlack, kRed, kRed}};
  const Scheme& sc = kSchemes[s];
  const int cx = 35;

  // Shoulders and robe, from the neck down to the middle line; folds in the cloth.
  Shape robe = c.Blank();
  robe.Polygon({{cx - 4, 24.5},
                {cx + 4, 24.5},
                {cx + 14, 27},
                {cx + 17.5, 31},
                {cx + 17.5, 48},
                {cx - 17.5, 48},
                {cx - 17.5, 31},
                {cx - 14, 27}});
  c.Paint(robe, sc.robe);
  // The cloth hangs in folds from the shoulders: deep ones running down and out,
  // shorter ones between them, and a hem of trim where the robe meets the frame's
  // middle, so the robe reads as draped cloth and not as one block of colour.
  for (int side : {-1, 1}) {
    Shape fold = c.Blank();
    const double folds[][4] = {{6.5, 30, 10, 45}, {11.5, 28, 15.5, 42}, {14.5, 35, 16.5, 45}};
    for (const auto& f : folds)
      fold.Stroke(
          Bezier({cx + side * f[0], f[1]}, {cx + side * (f[0] + 0.5), (2 * f[1] + f[3]) / 3},
                 {cx + side * (f[2] - 0.5), (f[1] + 2 * f[3]) / 3}, {cx + side * f[2], f[3]}),
          0.5, 0.5);
    c.Paint(fold & (robe - robe.Border()), sc.fold);
  }
  Shape hem = c.Blank();
  hem.Rect(cx - 17, 45, 35, 2);
  c.Paint(hem & robe, sc.trim);
  Shape panel = c.Blank();
  panel.Rect(cx - 4, 29, 9, 19);
  c.Paint(panel, sc.panel);
  for (int y = 31; y < 48; y += 4)
    c.Set(cx, y, sc.motif), c.Set(cx - 1, y + 1, sc.motif), c.Set(cx + 1, y + 1, sc.motif),
        c.Set(cx, y + 2, sc.motif);
  c.Paint(panel.Border() - Shape(kW, kH).Rect(0, 47, kW, 1), kBlack);
  c.Paint(robe.Border() - Shape(kW, kH).Rect(0, 48, kW, 1), kBlack);
  // The collar.
  Shape collar = c.Blank();
  collar.Polygon({{cx - 7, 24}, {cx + 7, 24}, {cx + 9, 27}, {cx, 30.5}, {cx - 9, 27}});
  c.Paint(collar, sc.trim);
  c.Paint(collar.Border(), kBlack);

  // The right arm bent up at the elbow, its hand raised beside the face holding what
  // the figure carries; the left hangs down and rests its hand on the belt.
  const int hx = cx + 14;
  struct Arm {
    P shoulder, elbow, hand;
  };
  const Arm arms[2] = {{{cx - 11, 27.5}, {cx - 15, 31.5}, {cx - 8, 31.5}},
                       {{cx + 11, 27.5}, {cx + 16, 29.5}, {hx + 0.5, 22}}};
  // Sleeves in the robe's colour with its outline, a trim cuff at the wrist, and
  // small white mittens outlined in grey, like the player's glove.
  for (const Arm& a : arms) {
    Shape sleeve = c.Blank();
    sleeve.Stroke({a.shoulder, a.elbow, a.hand}, 2.5, 2.1);
    c.Paint(sleeve, sc.robe);
    c.Paint(sleeve.Border(), sc.line);
    Shape cuff = c.Blank();
    cuff.Disc(a.hand.x, a.hand.y + 2.5, 2.2);
    c.Paint(cuff & (sleeve - sleeve.Border()), sc.trim);
    Hand(c, a.hand);
  }

  // The face.
  Shape face = c.Blank();
  face.Ellipse(cx, 19.5, 5, 5.6);
  Shape hair = c.Blank();
  if (rank == 12)
    hair.Ellipse(cx, 18.5, 7.5, 7).Rect(cx - 8, 18, 17, 8);
  else
    hair.Ellipse(cx, 17.5, 6.8, 5.8);
  c.Paint(hair, kYellow);
  c.Paint(hair.Border(), kBlack);
  c.Paint(face, kWhite);
  c.Paint(face.Border(), kBlack);
  // Eyes under level brows, nose, mouth.
  c.Set(cx - 2, 19, kBlack), c.Set(cx + 2, 19, kBlack);
  c.Set(cx - 3, 17, kBlack), c.Set(cx - 2, 17, kBlack), c.Set(cx + 2, 17, kBlack),
      c.Set(cx + 3, 17, kBlack);
  c.Set(cx, 21, kBlack), c.Set(cx - 1, 21, kBlack);
  c.Set(cx - 1, 23, kRed), c.Set(cx, 23, kRed), c.Set(cx + 1, 23, kRed);
  if (rank == 13) {
    // A king's beard and moustache.
    Shape beard = c.Blank();
    beard.Polygon({{cx - 5, 21.5}, {cx + 5, 21.5}, {cx + 3.5, 27}, {cx, 28.5}, {cx - 3.5, 27}});
    c.Paint(beard, kYellow);
    c.Paint(beard.Border(), kBlack);
    c.Set(cx - 1, 23, kRed), c.Set(cx, 23, kRed), c.Set(cx + 1, 23, kRed);
    c.Set(cx - 2, 22, kBlack), c.Set(cx - 1, 22, kBlack), c.Set(cx + 1, 22, kBlack),
        c.Set(cx + 2, 22, kBlack);
  }

  // Headgear.
  if (rank == 13 || rank == 12) {
    const int top = rank == 13 ? 9 : 10;
    Shape crown = c.Blank();
    crown.Polygon({{cx - 7, 15},
                   {cx - 7, top + 0.0},
                   {cx - 4, top + 3.0},
                   {cx, top - 1.0},
                   {cx + 4, top + 3.0},
                   {cx + 7, top + 0.0},
                   {cx + 7, 15}});
    c.Paint(crown, kYellow);
    c.Paint(crown.Border(), kBlack);
    c.Set(cx, top + 3, kRed), c.Set(cx - 4, 13, kRed), c.Set(cx + 4, 13, kRed);
    c.Set(cx, 13, red ? kBlack : kRed);
    for (int x = cx - 6; x <= cx + 6; ++x) c.Set(x, 14, kBlack);
  } else {
    // A jack's cap with a feather.
    Shape cap = c.Blank();
    cap.Ellipse(cx, 15, 7.5, 4.5);
    cap -= Shape(kW, kH).Rect(0, 16, kW, 10);
    cap.Rect(cx - 7, 14, 15, 2);
    c.Paint(cap, sc.robe);
    c.Paint(Shape(kW, kH).Rect(cx - 7, 14, 15, 2), kYellow);
    c.Paint(cap.Border(), kBlack);
    Shape feather = c.Blank();
    feather.Stroke(Bezier({cx + 4.0, 12}, {cx + 8.0, 7}, {cx + 12.0, 8}, {cx + 15.0, 11}), 1.5,
                   0.6);
    c.Paint(feather, red ? kYellow : kRed);
    c.Paint(feather.Border(), kBlack);
  }

  // What the right hand holds: a sceptre for kings, a flower for queens, a halberd
  // for jacks; it stands up from the hand, clear of the bird below.
  if (rank == 13) {
    Shape staff = c.Blank();
    staff.Rect(hx, 14, 2, 34);
    c.Paint(staff.Grown(), kBlack);
    c.Paint(staff, kYellow);
    Shape orb = c.Blank();
    orb.Disc(hx + 0.5, 11.5, 2.8);
    c.Paint(orb, red ? kBlack : kRed);
    c.Paint(orb.Border(), kBlack);
    c.Set(hx, 10, kYellow);
  } else if (rank == 12) {
    Shape stem = c.Blank();
    stem.Line({hx + 0.5, 22}, {hx + 0.5, 17}, 0.6);
    c.Paint(stem, kBlack);
    Shape bloom = c.Blank();
    bloom.Disc(hx + 0.5, 14.5, 3).Disc(hx + 3.5, 12, 2.3).Disc(hx - 2.5, 12, 2.3);
    c.Paint(bloom, kRed);
    c.Paint(bloom.Border(), kBlack);
    c.Set(hx, 14, kYellow), c.Set(hx + 3, 12, kYellow), c.Set(hx - 2, 12, kYellow);
  } else {
    Shape pole = c.Blank();
    pole.Rect(hx, 10, 1, 38);
    c.Paint(pole, kBlack);
    // The blade keeps inside the frame, whose inner edge is row 9 and column 57.
    Shape blade = c.Blank();
    blade.Polygon({{hx + 1.0, 9.5}, {hx + 6.5, 12}, {hx + 6.5, 18}, {hx + 1.0, 16}});
    c.Paint(blade, kWhite);
    c.Paint(blade.Border(), kBlack);
  }
  // Redraw the right hand over the staff, which it grips.
  Hand(c, {hx + 0.5, 22});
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
