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

// How a court figure dresses: its suit sets the robe's colours and the suit's own
// pattern on its front, its rank the head, the mantle and what it holds, so that
// each rank reads by its outline before its colours.
struct Dress {
  Color cloak, trim;  // mantle and sleeves, their edges and fold lines
  Color robe;         // the front of the robe
  Color pattern;      // the suit's motif on it
};
Dress DressOf(quorla::Suit s) {
  switch (s) {
    case quorla::kClubs:
      return {kBlack, kRed, kYellow, kBlack};
    case quorla::kDiamonds:
      return {kRed, kBlack, kWhite, kRed};
    case quorla::kHearts:
      return {kRed, kYellow, kYellow, kRed};
    default:
      return {kBlack, kRed, kWhite, kBlack};
  }
}

// The suit's motif, three by three, repeated over a robe: trefoils, lozenges, hearts
// or spade heads, in flat colour so that it stays still at one pixel to the pixel.
const Rows& Motif(quorla::Suit s) {
  static const Rows kClub = {"#.#", ".#.", "###"};
  static const Rows kDiamond = {".#.", "###", ".#."};
  static const Rows kHeart = {"#.#", "###", ".#."};
  static const Rows kSpade = {".#.", "###", "#.#"};
  switch (s) {
    case quorla::kClubs:
      return kClub;
    case quorla::kDiamonds:
      return kDiamond;
    case quorla::kHearts:
      return kHeart;
    default:
      return kSpade;
  }
}

// A face's features from the brows to the mouth, thirteen columns centred on the
// face: lidded eyes with a pupil, a nose with its foot, a mouth. A king's heavy
// brows (his mouth sits in the beard), a queen's lashes, rouge and full lips, a
// jack's short brows and smile.
const Rows& Features(int rank) {
  static const Rows kKing = {"..####.####..", ".............", "..###...###..", "...#.....#...",
                             "......#......", "......#......", ".....##......"};
  static const Rows kQueen = {"...##...##...", ".............", ".####...####.", "...#.....#...",
                              "......#......", "......#......", ".r...##...r..", ".............",
                              ".....rrr.....", "......r......"};
  static const Rows kJack = {"..##.....##..", ".............", "..###...###..",
                             "...#.....#...", "......#......", "......#......",
                             ".....##......", "....r...r....", ".....rrr....."};
  return rank == 13 ? kKing : rank == 12 ? kQueen : kJack;
}

// One half of a court figure, from the headgear to the waist, drawn into the upper
// half of the frame; the card turns it for the lower half, so the centre line cuts
// the figure at its waist as on a real court card. In play the flamingo lies across
// rows 33-50, so the head, the hands and what they hold keep above row 33. Kings are
// bearded under a broad crown and hold a sceptre or a sword; queens wear a veil
// under a narrow crown and hold a flower; jacks are young and beardless under a
// feathered cap and hold a halberd or a leaf.
void DrawCourtHalf(Canvas& c, quorla::Suit s, int rank) {
  const bool red = IsRed(s);
  const bool king = rank == 13, queen = rank == 12, jack = rank == 11;
  Dress d = DressOf(s);
  // A queen wears the other light colour, so that she is not her king in a veil; the
  // queen of clubs a dark gown under a yellow mantle, so that she is not the queen of
  // hearts in other colours.
  if (queen) d.robe = d.robe == kYellow ? kWhite : kYellow;
  if (queen && s == quorla::kClubs) d = {kYellow, kBlack, kBlack, kYellow};
  const Color ink = red ? kRed : kBlack;
  const int cx = 35;
  Shape inside = c.Blank();
  inside.Rect(13, 9, 45, 39);
  auto rows = [](int y0, int h) { return Shape(kW, kH).Rect(0, y0, kW, h); };
  auto outlined = [&](const Shape& sh, Color col) {
    c.Paint(sh, col);
    c.Paint(sh.Border(), kBlack);
  };

  // The robe: a queen's gown narrow at the waist, a king's broad, a jack's tunic
  // straight, each sprinkled with its suit's motif in rows that alternate.
  const double waist = queen ? 10.5 : king ? 14.5 : 13.0;
  Shape robe = c.Blank();
  robe.Polygon({{cx - 18.5, 28}, {cx + 18.5, 28}, {cx + waist, 48}, {cx - waist, 48}});
  robe &= inside;
  c.Paint(robe, d.robe);
  const Rows& motif = Motif(s);
  // The motif keeps off the robe's edge and off the front's bands, lacing or seam.
  Shape field = robe - robe.Border();
  field -= Shape(kW, kH).Rect(cx - (king ? 7 : queen ? 4 : 1), 0, king ? 15 : queen ? 9 : 3, kH);
  for (int j = 0; j < 4; ++j)
    for (int i = -3; i <= 3; ++i) {
      const int mx = cx - 1 + i * 6 + (j % 2) * 3, my = 31 + j * 4;
      Canvas m(kW, kH);
      m.Grid(mx, my, motif, "#", {d.pattern});
      for (int y = my; y < my + 3; ++y)
        for (int x = mx; x < mx + 3; ++x)
          if (m.Opaque(x, y) && field.Get(x, y)) c.Set(x, y, d.pattern);
    }
  // Down the front: a king's ermine bands, a queen's lacing, a jack's buttoned seam.
  if (king) {
    for (int side : {-1, 1}) {
      Shape band = c.Blank();
      band.Rect(side < 0 ? cx - 6 : cx + 4, 29, 3, 19);
      band &= robe;
      c.Paint(band, kWhite);
      for (int y = 31; y < 48; y += 4)
        c.Set(cx + side * 5, y, kBlack), c.Set(cx + side * 5, y + 1, kBlack);
      for (int y = 29; y < 48; ++y) c.Set(side < 0 ? cx - 7 : cx + 7, y, kBlack);
    }
  } else if (queen) {
    const Color lace = d.robe == kBlack ? kYellow : kBlack;
    for (int y = 30; y < 47; ++y) c.Set(cx - 2, y, lace), c.Set(cx + 2, y, lace);
    for (int y = 32; y < 46; y += 3)
      c.Set(cx - 1, y, kRed), c.Set(cx, y, kRed), c.Set(cx + 1, y, kRed);
  } else {
    for (int y = 29; y < 48; ++y) c.Set(cx, y, kBlack);
    for (int y = 31; y < 46; y += 4) c.Set(cx - 1, y, kYellow), c.Set(cx + 1, y, kYellow);
  }
  c.Paint(robe.Border() - rows(47, 1), kBlack);
  // A belt at the waist, where the bird lies in play.
  Shape belt = robe & rows(45, 3);
  c.Paint(belt, jack ? d.cloak : queen ? d.pattern : kBlack);
  c.Paint(belt & Shape(kW, kH).Rect(cx - 2, 45, 5, 3), kYellow);
  c.Paint(robe & rows(44, 1), kBlack);

  // The mantle over the shoulders: a king's broad and square, a queen's sloping
  // under her veil, a jack's short cape with a scalloped hem; the sleeves bent so
  // that the right fist comes up beside the head and the left hand lies on the chest.
  const double sw = king ? 22.0 : queen ? 18.5 : 20.5;
  Shape mantle = c.Blank();
  mantle.Polygon({{cx - 7, 26},
                  {cx + 7, 26},
                  {cx + sw - 4, king ? 26.5 : 28.0},
                  {cx + sw, 31},
                  {cx + sw, 35},
                  {cx + 10, 33},
                  {cx - 10, 33},
                  {cx - sw, 35},
                  {cx - sw, 31},
                  {cx - sw + 4, king ? 26.5 : 28.0}});
  if (jack)
    for (int k = -3; k <= 3; ++k) mantle.Disc(cx + k * 5.5, 33, 2.0);
  mantle &= inside;
  constexpr int hx = cx + 13;  // the held staff's left column
  constexpr int fistY = 23;    // the fist's top row
  Shape sleeves = c.Blank();
  sleeves.Stroke({{cx + sw - 2, 31}, {cx + sw - 1.5, 28}, {hx + 2.5, fistY + 3.0}}, 2.3, 1.8);
  sleeves.Stroke({{cx - sw + 2, 31}, {cx - 19.5, 36}, {cx - 15.0, 34}}, 2.6, 2.1);
  sleeves &= inside;
  c.Paint(mantle | sleeves, d.cloak);
  // Fold lines in the trim colour, solid, fanning from the neck.
  for (int side : {-1, 1}) {
    Shape f = c.Blank();
    for (const double x0 : {9.0, 14.0})
      f.Line({cx + side * x0, 28}, {cx + side * (x0 + 2), 32}, 0.5);
    c.Paint(f & (mantle - mantle.Border()), d.trim);
  }
  c.Paint((mantle | sleeves).Border(), red ? kBlack : d.trim);
  if (king) {
    // The king's ermine cape: a broad white collar flecked with black tails.
    Shape ermine = c.Blank();
    ermine.Polygon({{cx - 14, 26}, {cx + 14, 26}, {cx + 16, 29.5}, {cx - 16, 29.5}});
    ermine &= mantle;
    outlined(ermine, kWhite);
    for (int x = cx - 12; x <= cx + 12; x += 4) c.Set(x, 28, kBlack);
  } else if (jack) {
    Shape collar = c.Blank();
    collar.Polygon({{cx - 7, 25.5}, {cx + 7, 25.5}, {cx + 8, 28.5}, {cx, 30.5}, {cx - 8, 28.5}});
    outlined(collar, kWhite);
  }

  // The head: hair behind the face, a queen's veil behind that.
  constexpr double fy = 20.0;  // the face's centre row
  if (queen) {
    Shape veil = c.Blank();
    veil.Ellipse(cx, fy - 1, 10.5, 9.5);
    veil.Polygon({{cx - 10.5, fy}, {cx + 10.5, fy}, {cx + 14, 32}, {cx - 14, 32}});
    veil &= inside;
    outlined(veil, kWhite);
    // Its folds, two lines either side.
    for (int side : {-1, 1}) {
      Shape fold = c.Blank();
      fold.Line({cx + side * 9.5, 24}, {cx + side * 11.5, 31}, 0.5);
      c.Paint(fold & (veil - veil.Border()), kBlack);
    }
  }
  Shape hair = c.Blank();
  if (king)
    hair.Ellipse(cx, fy, 8.6, 7.8);
  else if (queen)
    hair.Ellipse(cx, fy - 0.5, 8.4, 7.9).Ellipse(cx, fy + 3, 8.6, 4.5);
  else  // a jack's long page-boy hair, squared off at the jaw
    hair.Ellipse(cx, fy - 0.5, 9.0, 7.5).Rect(cx - 9, static_cast<int>(fy), 19, 7);
  hair &= inside;
  outlined(hair, kYellow);
  if (jack)
    for (int side : {-1, 1})
      c.Paint(Shape(kW, kH).Rect(cx + side * 8 - (side < 0), 21, 1, 5), kBlack);
  Shape face = c.Blank();
  face.Ellipse(cx, fy + 0.5, 6.6, 7.0);
  outlined(face, kWhite);
  c.Grid(cx - 6, 15, Features(rank), "#r", {kBlack, kRed});

  if (king) {
    // A full beard and moustache, the strands in solid lines.
    Shape beard = c.Blank();
    beard.Polygon(
        {{cx - 7, 22}, {cx + 7, 22}, {cx + 6.5, 28}, {cx + 2, 33}, {cx - 2, 33}, {cx - 6.5, 28}});
    beard -= rows(0, 23);
    beard &= inside;
    outlined(beard, kYellow);
    for (int side : {-1, 1}) {
      Shape strand = c.Blank();
      strand.Line({cx + side * 3.5, 27}, {cx + side * 1.5, 31}, 0.5);
      c.Paint(strand, kBlack);
    }
    for (int x = cx - 4; x <= cx + 4; ++x)
      if (x != cx) c.Set(x, x < cx ? 23 + (cx - x) / 3 : 23 + (x - cx) / 3, kBlack);
    for (int x = cx - 1; x <= cx + 1; ++x) c.Set(x, 26, kRed);
  }

  if (king || queen) {
    // A crown: a king's broad band of five points, a queen's narrow coronet of three.
    const double hw = king ? 9.5 : 5.5, top = king ? 9.5 : 9.8, dip = king ? 12.5 : 12.0;
    Shape crown = c.Blank();
    std::vector<P> pts = {{cx - hw, 15.5}};
    const int points = king ? 5 : 3;
    for (int k = 0; k < points; ++k) {
      const double x = cx - hw + 2 * hw * k / (points - 1);
      if (k) pts.push_back({x - hw / (points - 1), dip});
      pts.push_back({x, top});
    }
    pts.push_back({cx + hw, 15.5});
    crown.Polygon(pts);
    crown &= inside;
    outlined(crown, kYellow);
    for (int x = static_cast<int>(cx - hw) + 1; x < cx + hw; ++x) c.Set(x, 13, kBlack);
    if (king)
      for (int k = -2; k <= 2; k += 2) c.Set(cx + k * 3, 14, kRed);
    else
      c.Set(cx, 14, kRed);
  } else {
    // A jack's cap in his cloak's colour, a yellow band, a brim, a plume sweeping back.
    Shape cap = c.Blank();
    cap.Ellipse(cx + 1, 14.5, 9.0, 4.5);
    cap -= rows(15, 10);
    c.Paint(cap, d.cloak);
    c.Paint(cap.Border(), red ? kBlack : kRed);
    Shape brim = c.Blank();
    brim.Rect(cx - 10, 14, 21, 2);
    c.Paint(brim, kYellow);
    c.Paint(brim.Border(), kBlack);
    Shape feather = c.Blank();
    feather.Stroke(Bezier({cx - 3.0, 11.5}, {cx - 5.0, 8.8}, {cx - 9.0, 9.2}, {cx - 10.0, 12.5}),
                   1.6, 0.6);
    feather &= inside;
    outlined(feather, red ? kYellow : kWhite);
  }

  // What the right hand holds, rising beside the head clear of the frame's suit
  // symbol in the other corner. The frame's inner edge is row 9 and columns 13 and 57.
  auto staff = [&](int x, int y0, int y1, Color col) {
    Shape st = c.Blank();
    st.Rect(x, y0, 2, y1 - y0);
    c.Paint(st.Grown() & inside, kBlack);
    c.Paint(st, col);
  };
  if (king && s == quorla::kClubs) {  // a sceptre with an orb and cross
    staff(hx, 14, 35, kYellow);
    Shape orb = c.Blank();
    orb.Disc(hx + 0.5, 12.5, 2.6);
    outlined(orb, ink);
    c.Set(hx, 10, kYellow), c.Set(hx + 1, 10, kYellow);
  } else if (king && s == quorla::kDiamonds) {  // a sceptre topped with a lozenge
    staff(hx, 16, 35, kYellow);
    Shape head = c.Blank();
    head.Polygon({{hx + 0.5, 9.0}, {hx + 4.6, 13.5}, {hx + 0.5, 18.0}, {hx - 3.6, 13.5}});
    head &= inside;
    outlined(head, kYellow);
    c.Set(hx, 13, kRed), c.Set(hx + 1, 13, kRed), c.Set(hx, 14, kRed), c.Set(hx + 1, 14, kRed);
  } else if (king) {  // a sword held upright, the fist round its grip under the guard
    staff(hx, fistY - 1, 35, kYellow);
    Shape blade = c.Blank();
    blade.Polygon({{hx - 1.5, fistY - 2.0},
                   {hx + 2.5, fistY - 2.0},
                   {hx + 2.5, 12},
                   {hx + 0.5, 9.2},
                   {hx - 1.5, 12}});
    blade &= inside;
    outlined(blade, kWhite);
    Shape guard = c.Blank();
    guard.Rect(hx - 3, fistY - 2, 8, 2);
    outlined(guard, kYellow);
  } else if (queen) {
    // A flower on its stem, with a leaf: a tulip, a rose or a daisy.
    Shape stem = c.Blank();
    stem.Line({hx + 0.5, 35}, {hx + 1.5, 16}, 0.6);
    c.Paint(stem, kBlack);
    Shape leaf = c.Blank();
    leaf.Ellipse(hx + 4.5, 29, 2.5, 1.3);
    outlined(leaf & inside, red ? kYellow : kWhite);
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
      bloom.Disc(lx + 0.5, 14, 3.9);
    }
    bloom &= inside - hair;
    outlined(bloom, s == quorla::kSpades ? kWhite : red ? kRed : kYellow);
    if (s == quorla::kSpades) {
      // A daisy: petals between black spokes round a yellow heart.
      for (const auto& [dx, dy] : {std::pair{0, -3}, {3, 0}, {0, 3}, {-3, 0}})
        c.Set(lx + (dx > 0) + dx / 3 * 2, 14 + dy / 3 * 2, kBlack);
      c.Paint(Shape(kW, kH).Rect(lx, 13, 2, 2), kYellow);
    } else if (s == quorla::kHearts) {
      c.Set(lx, 14, kBlack), c.Set(lx + 1, 13, kBlack), c.Set(lx - 1, 13, kBlack),
          c.Set(lx + 2, 15, kBlack);
    } else {
      c.Set(lx, 13, kBlack);
    }
  } else if (s == quorla::kDiamonds) {  // a halberd
    staff(hx, 11, 35, kBlack);
    Shape blade = c.Blank();
    blade.Polygon({{hx + 2.0, 10.5}, {hx + 7.0, 12.5}, {hx + 7.0, 18}, {hx + 2.0, 16.5}});
    blade.Polygon({{hx, 12}, {hx - 3.5, 14}, {hx, 15.5}});
    blade &= inside;
    outlined(blade, kWhite);
    Shape point = c.Blank();
    point.Polygon({{hx - 0.5, 11.5}, {hx + 1, 8.6}, {hx + 2.5, 11.5}});
    c.Paint(point & inside, kBlack);
  } else {  // a broad leaf on its stalk, its veins in black
    Shape stalk = c.Blank();
    stalk.Line({hx + 0.5, 35}, {hx + 1.0, 20}, 0.6);
    c.Paint(stalk, kBlack);
    Shape leaf = c.Blank();
    leaf.Stroke(Bezier({hx + 1.0, 21}, {hx - 1.0, 16}, {hx + 1.5, 12}, {hx + 3.5, 9.5}), 3.2, 0.6);
    leaf &= inside;
    outlined(leaf, kYellow);
    Shape vein = c.Blank();
    vein.Stroke(Bezier({hx + 1.0, 21}, {hx + 0.0, 17}, {hx + 1.5, 13}, {hx + 3.0, 10.5}), 0.5, 0.5);
    c.Paint(vein & leaf, kBlack);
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
