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

// Pip centres for the pip cards, column x and row y, in the usual layouts: the 2 and
// the 3 in the middle column, the 4 and the 5 in the corners, the 6 and the 7 in two
// columns of three, the 10 in two columns of four with a pip between each end pair.
// The top row stands a little below the corner index's rank; pips on the lower half
// are turned. The flamingo's body lies across the card above its middle line, wholly
// covering rows 36-48 in every pose and nothing of rows 0-32 and 54-95 at the pips'
// columns. A pip the body half covers reads as a broken shape, so the pips that
// belong on the middle line (the 3's and the 5's centre pip, the middle pair of the 6
// and the 7) and the 10's upper inner pair sit wholly under it, hidden in play as on
// a card held against a body, a few rows above where a half turn would lay them; the
// rank reads from the corner indexes. Every pip that shows in play has its partner
// under a half turn but for the 10's lower inner pair, whose partners the body hides.
struct PipAt {
  int x, y;
  bool turned;
};
std::vector<PipAt> PipLayout(int rank) {
  constexpr int L = 21, C = 35, R = 49;
  constexpr int kTop = 14, kBottom = 95 - kTop;  // the end rows
  constexpr int kMid = 43;                       // the middle row, under the body (rows 38-48)
  constexpr int kInner = 41;                     // the 10's upper inner row, under the body (36-46)
  constexpr int kLowerInner = 59;                // and its lower, a third of the way up (54-64)
  constexpr int kBetween = 27;                   // the 7's and the 10's upper centre pip (22-32)
  constexpr int kLowerBetween = 95 - kBetween;
  const PipAt top[] = {{L, kTop, false}, {R, kTop, false}};
  const PipAt bottom[] = {{L, kBottom, true}, {R, kBottom, true}};
  std::vector<PipAt> out;
  auto ends = [&] { out.insert(out.end(), {top[0], top[1], bottom[0], bottom[1]}); };
  switch (rank) {
    case 2:
      return {{C, kTop, false}, {C, kBottom, true}};
    case 3:
      return {{C, kTop, false}, {C, kMid, false}, {C, kBottom, true}};
    case 4:
      ends();
      break;
    case 5:
      ends();
      out.push_back({C, kMid, false});
      break;
    case 6:
    case 7:
      ends();
      out.insert(out.end(), {{L, kMid, false}, {R, kMid, false}});
      if (rank == 7) out.push_back({C, kBetween, false});
      break;
    default:  // 10
      ends();
      out.insert(out.end(), {{L, kInner, false},
                             {R, kInner, false},
                             {L, kLowerInner, true},
                             {R, kLowerInner, true},
                             {C, kBetween, false},
                             {C, kLowerBetween, true}});
      break;
  }
  return out;
}

void DrawIndex(Canvas& card, quorla::Suit s, int rank, Color col) {
  Canvas idx(kW, kH);
  const int rankX = rank == 10 ? 2 : 3;
  idx.Grid(rankX, 4, RankGlyph(rank), "#", {col});
  idx.Draw(Pip(s, false, col), 3, 15);
  card.Draw(idx, 0, 0);
  card.Draw(idx.Rotated180(), 0, 0);
}

// A court figure's fist round what it holds: a white glove in a black outline over
// the staff, a crease across the fingers.
void Fist(Canvas& c, int x0, int y0) {
  Shape fist = c.Blank();
  fist.Rect(x0, y0, 6, 5);
  fist.Set(x0, y0, false), fist.Set(x0 + 5, y0, false);
  fist.Set(x0, y0 + 4, false), fist.Set(x0 + 5, y0 + 4, false);
  c.Paint(fist, kWhite);
  c.Paint(fist.Border(), kBlack);
  for (int x = x0 + 1; x <= x0 + 3; ++x) c.Set(x, y0 + 2, kBlack);
}

// A hand laid flat on the chest, the thumb up, the fingers toward the middle.
void FlatHand(Canvas& c, int x0, int y0) {
  Shape hand = c.Blank();
  hand.Rect(x0, y0, 6, 4).Rect(x0 + 1, y0 - 2, 3, 2);
  hand.Set(x0 + 5, y0, false), hand.Set(x0 + 5, y0 + 3, false);
  c.Paint(hand, kWhite);
  c.Paint(hand.Border(), kBlack);
  for (int x = x0 + 2; x <= x0 + 4; ++x) c.Set(x, y0 + 2, kBlack);
}

// Every other pixel of a shape in a second tone: the shade of a fold or an underside.
void Shade(Canvas& c, const Shape& where, Color col) {
  for (int y = 0; y < where.H(); ++y)
    for (int x = 0; x < where.W(); ++x)
      if (where.Get(x, y) && (x + y) % 2 == 0) c.Set(x, y, col);
}

// The part of a shape more than `half` columns either side of column cx.
Shape Sides(const Shape& s, int cx, int half) {
  Shape out = s;
  for (int y = 0; y < s.H(); ++y)
    for (int x = cx - half; x <= cx + half; ++x) out.Set(x, y, false);
  return out;
}

// How a court figure dresses: its suit sets the cloak's colour and the pattern of the
// light bodice under it, its rank the head and what it holds, so that no two of the
// eight cards look alike.
struct Dress {
  Color cloak, trim;  // mantle and sleeves, their edges and folds
  Color bodice;       // the light front where the bird lies in play
  Color pattern;      // the lozenges, stripes or ermine tails on it
  Color belt;
};
Dress DressOf(quorla::Suit s) {
  switch (s) {
    case quorla::kClubs:
      return {kBlack, kRed, kYellow, kBlack, kRed};
    case quorla::kDiamonds:
      return {kRed, kBlack, kWhite, kBlack, kBlack};
    case quorla::kHearts:
      return {kRed, kYellow, kYellow, kRed, kBlack};
    default:
      return {kBlack, kRed, kWhite, kBlack, kRed};
  }
}

// One half of a court figure, from the crown to the waist, drawn into the upper half
// of the frame; the card turns it for the lower half, so the centre line cuts the
// figure at its belt as on a real court card. In play the flamingo lies across rows
// 33-50, so the head, the shoulders, both hands and what they hold keep above row 33,
// and behind the bird the figure wears a light bodice, yellow or ermine, on which
// the pink bird stands out.
void DrawCourtHalf(Canvas& c, quorla::Suit s, int rank) {
  const bool red = IsRed(s);
  Dress d = DressOf(s);
  // A queen wears the other light colour, so that she is not her king in a crown.
  if (rank == 12) d.bodice = d.bodice == kYellow ? kWhite : kYellow;
  const Color ink = red ? kRed : kBlack;
  const int cx = 35;
  Shape inside = c.Blank();
  inside.Rect(13, 9, 45, 39);
  auto rows = [](int y0, int h) { return Shape(kW, kH).Rect(0, y0, kW, h); };

  // The bodice: broad at the shoulders, narrowing to the waist at the centre line,
  // with the suit's pattern on it: lozenges, stripes or ermine tails.
  Shape bodice = c.Blank();
  bodice.Polygon({{cx - 18.5, 29}, {cx + 18.5, 29}, {cx + 12.5, 48}, {cx - 12.5, 48}});
  bodice &= inside;
  c.Paint(bodice, d.bodice);
  for (int y = 33; y < 44; ++y)
    for (int x = cx - 18; x <= cx + 18; ++x) {
      if (!bodice.Get(x, y)) continue;
      const int u = x - cx + 40, v = y - 33;
      bool on = false;
      switch (s) {
        case quorla::kClubs: {  // small lozenges, every other row of them shifted
          const int k = (v / 4) % 2 * 4, du = (u + 4 - k) % 8 - 4, dv = v % 4 - 1;
          on = (du < 0 ? -du : du) + (dv < 0 ? -dv : dv) <= 1;
          break;
        }
        case quorla::kDiamonds:  // ermine: black tails
        case quorla::kSpades: {
          const int k = (v / 6) % 2 * 4, du = u % 8 - k;
          on = (v % 6 == 1 && du == 0) || (v % 6 == 2 && du >= -1 && du <= 1);
          break;
        }
        default:  // stripes
          on = u % 5 == 0;
          break;
      }
      if (on) c.Set(x, y, d.pattern);
    }
  // The bodice's sides in shade, so that it rounds toward the arms.
  Shade(c, Sides(bodice - bodice.Border(), cx, 12), d.bodice == kYellow ? kRed : kBlack);
  // The belt at the waist, on the centre line, with a yellow buckle.
  Shape belt = bodice & rows(45, 3);
  c.Paint(belt, d.belt);
  Shape buckle = c.Blank();
  buckle.Rect(cx - 2, 45, 5, 3);
  c.Paint(buckle, kYellow);
  c.Paint(buckle.Border() - rows(47, 1), kBlack);
  c.Paint(bodice.Border() - rows(47, 1), kBlack);
  c.Paint((bodice & rows(44, 1)) - buckle, kBlack);

  // The mantle over the shoulders, in the suit's cloak colour, edged and folded in its
  // trim, and the sleeves, bent at the elbow so that both hands come up to the chest.
  Shape mantle = c.Blank();
  mantle.Polygon({{cx - 6, 26},
                  {cx + 6, 26},
                  {cx + 15, 27.5},
                  {cx + 20.5, 31},
                  {cx + 21, 34.5},
                  {cx + 12, 32.5},
                  {cx, 34},
                  {cx - 12, 32.5},
                  {cx - 21, 34.5},
                  {cx - 20.5, 31},
                  {cx - 15, 27.5}});
  mantle &= inside;
  // The right hand is raised to grip what the figure holds beside its head, the fist
  // well above the bird's glove; the left lies on the chest, its elbow bent below
  // the shoulder, where the bird covers it.
  constexpr int hx = cx + 13;  // the held staff's left column
  constexpr int fistY = 23;    // the fist's top row
  Shape sleeves = c.Blank();
  sleeves.Stroke({{cx + 18.5, 31}, {cx + 18.5, 28}, {hx + 2.5, fistY + 3.0}}, 2.3, 1.8);
  sleeves.Stroke({{cx - 18.0, 31}, {cx - 19.5, 36}, {cx - 15.0, 34}}, 2.6, 2.1);
  sleeves &= inside;
  c.Paint(mantle | sleeves, d.cloak);
  // The folds' shade: the mantle's lower edge and the sleeves' undersides.
  const Color shade = d.cloak == kRed ? kBlack : kRed;
  Shade(c, (mantle - mantle.Shifted(0, -2)) - mantle.Border(), shade);
  Shade(c, (sleeves - sleeves.Shifted(0, -2)) - mantle, shade);
  for (int side : {-1, 1}) {
    Shape f = c.Blank();
    for (const double x0 : {5.0, 9.5, 14.0})
      f.Line({cx + side * x0, 28}, {cx + side * (x0 + 1.5), 32}, 0.5);
    c.Paint(f & (mantle - mantle.Border()), d.trim);
  }
  c.Paint((mantle | sleeves).Border(), red ? kBlack : d.trim);
  // The collar: a kings' ermine, a queen's yellow lace, a jack's plain band.
  Shape collar = c.Blank();
  collar.Polygon({{cx - 9, 25.5}, {cx + 9, 25.5}, {cx + 11, 28.5}, {cx, 32}, {cx - 11, 28.5}});
  c.Paint(collar, rank == 12 ? kYellow : kWhite);
  c.Paint(collar.Border(), kBlack);
  for (int x = cx - 7; x <= cx + 7; x += 3) c.Set(x, 28, rank == 13 ? kBlack : ink);

  // The head: large, hair behind and beside the face, headgear above.
  constexpr double fy = 19.5;  // the face's centre row
  Shape hair = c.Blank();
  if (rank == 12)  // a queen's hair falls to the shoulders
    hair.Ellipse(cx, fy, 9.8, 8.6).Rect(cx - 10, static_cast<int>(fy), 21, 8);
  else if (rank == 13)
    hair.Ellipse(cx, fy, 9.2, 8.0);
  else  // a jack's in a bob
    hair.Ellipse(cx, fy - 0.5, 9.2, 7.5).Rect(cx - 9, static_cast<int>(fy), 19, 5);
  hair &= inside;
  if (rank == 12) {
    // A queen's white veil falls from under her crown to her shoulders, behind her hair.
    Shape veil = c.Blank();
    veil.Ellipse(cx, fy - 1, 12, 9.5).Rect(cx - 12, static_cast<int>(fy), 25, 10);
    veil &= inside;
    c.Paint(veil, kWhite);
    c.Paint(veil.Border(), kBlack);
  }
  c.Paint(hair, kYellow);
  if (rank == 12) Shade(c, hair & rows(static_cast<int>(fy) + 2, 10), kRed);  // the locks
  c.Paint(hair.Border(), kBlack);
  Shape face = c.Blank();
  face.Ellipse(cx, fy + 1, 7.0, 7.2);
  c.Paint(face, kWhite);
  c.Paint(face.Border(), kBlack);
  // Each rank its own face: a king's stern brows and shaded beard, a queen's lashes
  // and lips, a jack's open young eyes and smile under his cap's brim.
  for (int side : {-1, 1}) {
    const int ex = cx + side * 3, in = ex - side;
    if (rank == 13) {
      c.Set(in, 18, kBlack), c.Set(ex, 17, kBlack), c.Set(ex + side, 17, kBlack);
      c.Set(ex, 19, kBlack), c.Set(in, 19, kBlack);
    } else if (rank == 12) {
      c.Set(in, 17, kBlack), c.Set(ex, 17, kBlack);
      c.Set(ex, 19, kBlack), c.Set(in, 19, kBlack), c.Set(ex + side, 18, kBlack);
    } else {
      c.Set(ex, 17, kBlack), c.Set(in, 17, kBlack);
      c.Set(ex, 19, kBlack), c.Set(ex, 20, kBlack);
    }
  }
  c.Set(cx, 21, kBlack), c.Set(cx, 22, kBlack), c.Set(cx + 1, 23, kBlack);
  if (rank == 12) {
    for (int x = cx - 1; x <= cx + 1; ++x) c.Set(x, 25, kRed);
    c.Set(cx, 26, kRed);
    c.Set(cx - 5, 23, kRed), c.Set(cx + 5, 23, kRed);  // rouged cheeks
  } else if (rank == 11) {
    c.Set(cx - 2, 24, kRed), c.Set(cx + 2, 24, kRed);
    for (int x = cx - 1; x <= cx + 1; ++x) c.Set(x, 25, kRed);
  }
  if (rank == 13) {
    // A king's forked beard, shaded at its sides, and moustache.
    Shape beard = c.Blank();
    beard.Polygon({{cx - 7, 22}, {cx + 7, 22}, {cx + 5, 28.5}, {cx, 32}, {cx - 5, 28.5}});
    beard -= face.Shifted(0, -2);
    c.Paint(beard, kYellow);
    Shade(c, Sides(beard, cx, 2), kRed);
    c.Paint(beard.Border(), kBlack);
    c.Set(cx, 29, kBlack), c.Set(cx, 30, kBlack);
    for (int x = cx - 3; x <= cx + 3; ++x) c.Set(x, 24, x == cx ? kWhite : kYellow);
    c.Set(cx - 3, 24, kBlack), c.Set(cx + 3, 24, kBlack);
    for (int x = cx - 1; x <= cx + 1; ++x) c.Set(x, 26, kRed);
  }
  if (rank == 13 || rank == 12) {
    // A crown of three points, the king's taller, with jewels.
    const double top = rank == 13 ? 9.5 : 10.5;
    Shape crown = c.Blank();
    crown.Polygon({{cx - 7.5, 15.5},
                   {cx - 7.5, top},
                   {cx - 3.7, top + 3.5},
                   {cx, top - 0.5},
                   {cx + 3.7, top + 3.5},
                   {cx + 7.5, top},
                   {cx + 7.5, 15.5}});
    crown &= inside;
    c.Paint(crown, kYellow);
    c.Paint(crown.Border(), kBlack);
    for (int x = cx - 6; x <= cx + 6; ++x) c.Set(x, 14, kBlack);
    c.Set(cx - 4, 13, kRed), c.Set(cx, 13, red ? kBlack : kRed), c.Set(cx + 4, 13, kRed);
  } else {
    // A jack's cap in his cloak's colour with a yellow band and a feather.
    Shape cap = c.Blank();
    cap.Ellipse(cx, 15.5, 8.5, 5);
    cap -= rows(16, 10);
    cap.Rect(cx - 8, 14, 17, 2);
    c.Paint(cap, d.cloak);
    c.Paint(Shape(kW, kH).Rect(cx - 8, 13, 17, 1), kYellow);
    c.Paint(cap.Border(), red ? kBlack : kRed);
    c.Paint(Shape(kW, kH).Rect(cx - 10, 14, 21, 2), kBlack);  // the brim
    Shape feather = c.Blank();
    feather.Stroke(Bezier({cx - 4.0, 11.5}, {cx - 7.0, 9.5}, {cx - 10.0, 10}, {cx - 12.0, 12.5}),
                   1.4, 0.6);
    feather &= inside;
    c.Paint(feather, red ? kYellow : kRed);
    c.Paint(feather.Border(), kBlack);
  }

  // What the right hand holds, rising beside the head clear of the bird and of the
  // frame's suit symbol in the other corner: kings a sceptre (clubs), an axe
  // (diamonds) or a sword (hearts); queens a tulip (clubs), a rose (hearts) or a
  // sceptre (spades); jacks a halberd (diamonds) or a pike with a pennant (spades).
  // Each keeps inside the frame, whose inner edge is row 9 and columns 13 and 57.
  auto staff = [&](int x, int y0, int y1, Color col) {
    Shape st = c.Blank();
    st.Rect(x, y0, 2, y1 - y0);
    c.Paint(st.Grown() & inside, kBlack);
    c.Paint(st, col);
  };
  if (rank == 13 && s == quorla::kClubs) {
    staff(hx, 14, 35, kYellow);
    Shape orb = c.Blank();
    orb.Disc(hx + 0.5, 12, 2.8);
    c.Paint(orb, ink);
    c.Paint(orb.Border(), kBlack);
    c.Set(hx, 11, kYellow), c.Set(hx + 1, 11, kYellow), c.Set(hx, 10, kYellow);
  } else if (rank == 13 && s == quorla::kDiamonds) {
    staff(hx, 11, 35, kYellow);
    Shape blade = c.Blank();
    blade.Polygon(
        {{hx - 0.5, 11}, {hx - 6.5, 9.5}, {hx - 7.5, 14}, {hx - 6.5, 18.5}, {hx - 0.5, 17}});
    blade &= inside - hair.Grown();
    c.Paint(blade, kWhite);
    c.Paint(blade.Border(), kBlack);
  } else if (rank == 13) {
    // The sword held upright, the fist round its grip under the guard.
    staff(hx, fistY - 1, 35, kYellow);
    Shape blade = c.Blank();
    blade.Polygon({{hx - 1.5, fistY - 2.0},
                   {hx + 2.5, fistY - 2.0},
                   {hx + 2.5, 12},
                   {hx + 0.5, 9.2},
                   {hx - 1.5, 12}});
    blade &= inside;
    c.Paint(blade, kWhite);
    c.Paint(blade.Border(), kBlack);
    Shape guard = c.Blank();
    guard.Rect(hx - 3, fistY - 2, 8, 2);
    c.Paint(guard, kYellow);
    c.Paint(guard.Border(), kBlack);
  } else if (rank == 12 && s != quorla::kSpades) {
    // A flower on its stem: a tulip, its cup round below and three-pointed above, or
    // a round rose.
    Shape stem = c.Blank();
    stem.Line({hx + 0.5, 35}, {hx + 1.5, 16}, 0.6);
    c.Paint(stem, kBlack);
    Shape leaf = c.Blank();
    leaf.Line({hx + 2.5, 31}, {hx + 5.0, 28.5}, 0.7);
    c.Paint(leaf, kBlack);
    Shape bloom = c.Blank();
    const int lx = hx + 1;
    if (s == quorla::kClubs) {
      bloom.Ellipse(lx + 0.5, 14.5, 4.4, 3.6);
      bloom -= rows(0, 14);
      bloom.Polygon({{lx - 3.9, 14.5},
                     {lx - 3.9, 9.2},
                     {lx - 1.4, 12.0},
                     {lx + 0.5, 8.6},
                     {lx + 2.4, 12.0},
                     {lx + 4.9, 9.2},
                     {lx + 4.9, 14.5}});
    } else {
      bloom.Disc(lx + 0.5, 14, 3.8);
    }
    bloom &= inside - hair;
    c.Paint(bloom, red ? kRed : kYellow);
    c.Paint(bloom.Border(), kBlack);
    c.Set(lx, 14, kBlack), c.Set(lx + 1, 13, kBlack);
  } else if (rank == 12) {
    staff(hx, 15, 35, kYellow);
    Shape head = c.Blank();
    head.Disc(hx + 0.5, 13, 2.3);
    head.Rect(hx, 9, 2, 3).Rect(hx - 1, 10, 4, 1);
    head &= inside;
    c.Paint(head, kYellow);
    c.Paint(head.Border(), kBlack);
  } else {
    staff(hx, 11, 35, kBlack);
    Shape blade = c.Blank();
    if (s == quorla::kDiamonds) {
      blade.Polygon({{hx + 2.0, 10.5}, {hx + 7.0, 12.5}, {hx + 7.0, 18}, {hx + 2.0, 16.5}});
      blade.Polygon({{hx, 12}, {hx - 3.5, 14}, {hx, 15.5}});
    } else {
      blade.Polygon({{hx + 2.0, 13}, {hx + 7.5, 15}, {hx + 2.0, 18}});  // a pennant
    }
    blade &= inside;
    c.Paint(blade, s == quorla::kDiamonds ? kWhite : kYellow);
    c.Paint(blade.Border(), kBlack);
    Shape point = c.Blank();
    point.Polygon({{hx - 0.5, 11.5}, {hx + 1, 8.6}, {hx + 2.5, 11.5}});
    c.Paint(point & inside, kBlack);
  }
  Fist(c, hx - 2, fistY);
  FlatHand(c, cx - 17, 30);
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
    const Canvas pip = Pip(face.suit, true, ink), turned = pip.Rotated180();
    for (const PipAt& p : PipLayout(face.rank)) c.Draw(p.turned ? turned : pip, p.x - 5, p.y - 5);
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
