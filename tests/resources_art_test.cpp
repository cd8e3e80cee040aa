// The art's binding geometry: the hoop, the card outline and faces, the balls, the
// walking hedgehog and the five mallet poses in the player composite.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "resources_test_util.h"

namespace quorla {
namespace {

using testing::DecodedSlot;
using testing::InSquare;
using testing::Rgb24;
using testing::SlotSurface;

bool Black(const DecodedBitmap& d, int x, int y) {
  return Rgb24(d.pixels[static_cast<size_t>(y) * d.width + x]) == 0;
}

TEST(Wicket, HoopGeometry) {
  const DecodedBitmap w = DecodedSlot(kWicketSlot);
  ASSERT_EQ(w.width, 40);
  ASSERT_EQ(w.height, 34);
  // The crown on row 0, columns 14-25 and nothing else.
  for (int x = 0; x < 40; ++x) EXPECT_EQ(Black(w, x, 0), x >= 14 && x <= 25) << x;
  // Where the arch meets the posts and below, only the posts: columns 0-1 and 38-39.
  for (int y = 19; y < 34; ++y)
    for (int x = 0; x < 40; ++x) EXPECT_EQ(Black(w, x, y), x <= 1 || x >= 38) << x << "," << y;
  // The arch: each column of its top a run of two or three pixels, each row of its
  // sides two runs of two or three, no stray pixel below the line.
  for (int x = 12; x <= 27; ++x) {
    int top = -1, n = 0;
    for (int y = 0; y < 19; ++y)
      if (Black(w, x, y)) {
        if (top < 0) top = y;
        EXPECT_EQ(y, top + n) << "gap in column " << x;
        ++n;
      }
    EXPECT_GE(n, 2) << x;
    EXPECT_LE(n, 3) << x;
  }
  for (int y = 9; y < 19; ++y) {
    std::vector<int> runs;
    for (int x = 0; x < 40; ++x)
      if (Black(w, x, y)) {
        if (x == 0 || !Black(w, x - 1, y)) runs.push_back(0);
        ++runs.back();
      }
    ASSERT_EQ(runs.size(), 2u) << y;
    for (int r : runs) {
      EXPECT_GE(r, 2) << y;
      EXPECT_LE(r, 3) << y;
    }
  }
}

// The lawn is painted edge to edge over the whole screen, so any broad patch of the
// tile repeats as a grid across it, and any seam shows as lines.
TEST(Lawn, EvenMottledGreensWithoutSeams) {
  const DecodedBitmap g = DecodedSlot(kGrassSlot);
  ASSERT_EQ(g.width, 80);
  ASSERT_EQ(g.height, 60);
  std::map<uint32_t, int> shades;
  for (uint32_t p : g.pixels) ++shades[Rgb24(p)];
  // About two dozen greens, mid green the commonest, a few teal specks.
  EXPECT_GE(shades.size(), 18u);
  EXPECT_LE(shades.size(), 30u);
  const auto commonest = std::max_element(shades.begin(), shades.end(),
                                          [](auto& a, auto& b) { return a.second < b.second; });
  EXPECT_EQ(commonest->first, 0x008000u);
  EXPECT_GE(shades[0x008080u], 1);
  EXPECT_LE(shades[0x008080u], 20);
  for (const auto& [rgb, n] : shades)
    EXPECT_GT((rgb >> 8) & 0xFF, std::max(rgb >> 16, rgb & 0xFF) / 2 + 32) << std::hex << rgb;

  auto green = [&](int x, int y) {
    x = (x % 80 + 80) % 80, y = (y % 60 + 60) % 60;
    return static_cast<double>((Rgb24(g.pixels[static_cast<size_t>(y) * 80 + x]) >> 8) & 0xFF);
  };
  // Across the wrap the step between neighbours is no bigger than inside the tile.
  double inX = 0, seamX = 0, inY = 0, seamY = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 78; ++x) inX += std::abs(green(x + 1, y) - green(x, y)) / 78;
    seamX += std::abs(green(0, y) - green(79, y));
  }
  for (int x = 0; x < 80; ++x) {
    for (int y = 0; y < 58; ++y) inY += std::abs(green(x, y + 1) - green(x, y)) / 58;
    seamY += std::abs(green(x, 0) - green(x, 59));
  }
  EXPECT_LT(seamX, inX * 1.5);
  EXPECT_LT(seamY, inY * 1.5);
  // The tile repeats every 60 rows, so a swell of light or shade along its rows
  // repeats as stripes across the whole field: the row means, smoothed over nine
  // rows, keep within a level of their mean.
  double row[60], mean = 0;
  for (int y = 0; y < 60; ++y) {
    row[y] = 0;
    for (int x = 0; x < 80; ++x) row[y] += green(x, y) / 80;
    mean += row[y] / 60;
  }
  for (int y = 0; y < 60; ++y) {
    double s = 0;
    for (int j = -4; j <= 4; ++j) s += row[(y + j + 60) % 60] / 9;
    EXPECT_LT(std::abs(s - mean), 1.0) << "rows about " << y;
  }
  // No patch of nine by nine pixels stands out from the rest, so clumps do not add up
  // to blobs that would repeat as a grid.
  double worst = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      double patch = 0;
      for (int j = -4; j <= 4; ++j)
        for (int i = -4; i <= 4; ++i) patch += green(x + i, y + j) / 81;
      worst = std::max(worst, std::abs(patch - mean));
    }
  EXPECT_LT(worst, 6.0);
}

TEST(Cards, OutlineMaskRoundsExactlyThreePixelsPerCorner) {
  const DecodedBitmap m = DecodedSlot(kCardMaskSlot);
  auto corner = [](int x, int y) {
    const int cx = x < 35 ? x : 70 - x, cy = y < 48 ? y : 95 - y;
    return cx + cy <= 1;
  };
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 71; ++x) EXPECT_EQ(!Black(m, x, y), corner(x, y)) << x << "," << y;
}

bool IsRed(Suit s) {
  return s == kDiamonds || s == kHearts;
}

TEST(Cards, FacesHaveBorderIndexAndSuitColours) {
  for (int slot = kFirstCardSlot; slot <= kLastCardSlot; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const DecodedBitmap f = DecodedSlot(slot);
    const CardFace face = FaceOfCardSlot(slot);
    // The one-pixel border, black on every edge pixel (the corners included), white
    // just inside it.
    for (int x = 0; x < 71; ++x) EXPECT_TRUE(Black(f, x, 0) && Black(f, x, 95)) << x;
    for (int y = 0; y < 96; ++y) EXPECT_TRUE(Black(f, 0, y) && Black(f, 70, y)) << y;
    EXPECT_EQ(Rgb24(f.pixels[2 * 71 + 2]), 0xFFFFFFu);
    // The corner index is turned half a turn in the bottom-right.
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 12; ++x)
        EXPECT_EQ(f.pixels[static_cast<size_t>(y) * 71 + x],
                  f.pixels[static_cast<size_t>(95 - y) * 71 + (70 - x)])
            << x << "," << y;
    // The index is red (255, 0, 0) on diamonds and hearts and black on the others.
    int red = 0, black = 0;
    for (int y = 3; y < 23; ++y)
      for (int x = 2; x < 11; ++x) {
        const uint32_t p = Rgb24(f.pixels[static_cast<size_t>(y) * 71 + x]);
        red += p == 0xFF0000u;
        black += p == 0;
      }
    if (IsRed(face.suit)) {
      EXPECT_GT(red, 20);
      EXPECT_EQ(black, 0);
    } else {
      EXPECT_EQ(red, 0);
      EXPECT_GT(black, 20);
    }
    // Pip cards: only white, black and, on red suits, the red of the pips.
    if (face.rank <= 10) {
      int pipRed = 0;
      for (uint32_t p : f.pixels) {
        p = Rgb24(p);
        if (p == 0xFF0000u)
          ++pipRed;
        else
          EXPECT_TRUE(p == 0 || p == 0xFFFFFFu) << std::hex << p;
      }
      if (IsRed(face.suit))
        EXPECT_GT(pipRed, 60 * face.rank);
      else
        EXPECT_EQ(pipRed, 0);
    } else {
      // The court figure keeps inside its frame (columns 12-58, rows 8-87): beyond
      // it lie only the border, its rounded corners and the two indices.
      for (int y = 1; y < 95; ++y)
        for (int x = 1; x < 70; ++x) {
          const bool frame = x >= 12 && x <= 58 && y >= 8 && y <= 87;
          const bool index = (x <= 11 && y <= 24) || (x >= 59 && y >= 71);
          const bool corner = (x == 1 || x == 69) && (y == 1 || y == 94);
          if (!frame && !index && !corner) {
            EXPECT_EQ(Rgb24(f.pixels[static_cast<size_t>(y) * 71 + x]), 0xFFFFFFu)
                << "outside the frame at " << x << "," << y;
          }
        }
      // Court cards are red, yellow, black and white.
      std::set<uint32_t> colours;
      for (uint32_t p : f.pixels) colours.insert(Rgb24(p));
      EXPECT_EQ(colours, (std::set<uint32_t>{0, 0xFF0000u, 0xFFFF00u, 0xFFFFFFu}));
    }
  }
}

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  void Add(int x, int y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};
Box OpaqueBox(const DecodedBitmap& mask) {
  Box b;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (Black(mask, x, y)) b.Add(x, y);
  return b;
}

TEST(Hedgehogs, BallFramesRestOnTheBottomInsideTheirBox) {
  std::set<std::vector<uint32_t>> frames;
  for (int f = 1; f <= 4; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const DecodedBitmap m = DecodedSlot(HogMaskSlot(static_cast<float>(f)));
    const Box b = OpaqueBox(m);
    EXPECT_GE(b.x0, 1);
    EXPECT_LE(b.x1, 30);
    EXPECT_GE(b.y0, 4);
    EXPECT_EQ(b.y1, 32);             // resting on the bottom row
    EXPECT_GE(b.x1 - b.x0 + 1, 27);  // about 28 across
    EXPECT_GE(b.y1 - b.y0 + 1, 27);
    const DecodedBitmap im = DecodedSlot(HogImageSlot(static_cast<float>(f)));
    int brown = 0, dark = 0;
    for (uint32_t p : im.pixels) {
      brown += Rgb24(p) == 0x804000u;
      dark += Rgb24(p) == 0x602000u;
    }
    EXPECT_GT(brown, 20);
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(frames.insert(im.pixels).second) << "same as an earlier frame";
    // A spike tip that touches the ball only at a corner reads as a stray pixel: the
    // outline is one piece through side neighbours.
    std::vector<char> seen(33 * 33, 0);
    std::vector<std::pair<int, int>> todo{{15, 18}};
    int joined = 0, opaque = 0;
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      if (x < 0 || y < 0 || x >= 33 || y >= 33 || seen[y * 33 + x] || !Black(m, x, y)) continue;
      seen[y * 33 + x] = 1;
      ++joined;
      todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 33; ++x) opaque += Black(m, x, y);
    EXPECT_EQ(joined, opaque);
  }
}

// Shown in the order 1, 2, 3, 4, 1 the frames must turn the ball one way. The eye
// follows a ring of alike quills by the smallest step that lays one frame onto the
// next, so that step must be the same way round at every distance from the centre:
// a ring whose quills land on their neighbours' places stands still, and one that
// moves three quarters of its spacing seems to run back, and the roll shimmers.
TEST(Hedgehogs, BallFramesTurnOneWayAtEveryRadius) {
  constexpr double cx = 15.5, cy = 18.6, kTurn = 2 * 3.14159265358979;
  constexpr int kBins = 360;
  // How many coloured (quill) pixels lie round the centre in each degree, in a band.
  auto profile = [&](const DecodedBitmap& im, double r0, double r1) {
    std::vector<double> p(kBins, 0.0);
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 33; ++x) {
        const double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
        if (r < r0 || r >= r1 || Rgb24(im.pixels[static_cast<size_t>(y) * 33 + x]) == 0) continue;
        const double a = std::atan2(dy, dx) / kTurn;
        const int b = static_cast<int>((a < 0 ? a + 1 : a) * kBins) % kBins;
        const int spread = static_cast<int>(kBins / (kTurn * r) / 2);  // the pixel's width
        for (int k = -spread; k <= spread; ++k) p[(b + k + kBins) % kBins] += 1;
      }
    return p;
  };
  // The smallest turn, in degrees, that lays profile a onto b about as well as any.
  auto step = [&](const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> score(kBins, 0.0);
    for (int sh = 0; sh < kBins; ++sh)
      for (int i = 0; i < kBins; ++i) score[sh] += a[i] * b[(i + sh) % kBins];
    const double best = *std::max_element(score.begin(), score.end());
    for (int d = 0; d <= kBins / 2; ++d)
      for (int sh : {d, -d})
        if (score[(sh + kBins) % kBins] >= 0.97 * best) return sh;
    return 0;
  };
  std::vector<DecodedBitmap> frames;
  for (int f = 1; f <= 4; ++f) frames.push_back(DecodedSlot(HogImageSlot(static_cast<float>(f))));
  int sense = 0;
  for (const auto& [r0, r1] : {std::pair{3.0, 6.0}, {6.5, 9.0}, {9.5, 12.5}})
    for (int f = 0; f < 4; ++f) {
      SCOPED_TRACE("radius " + std::to_string(r0) + ", frame " + std::to_string(f + 1));
      const int sh = step(profile(frames[f], r0, r1), profile(frames[(f + 1) % 4], r0, r1));
      EXPECT_NE(sh, 0) << "stands still";
      if (sense == 0) sense = sh > 0 ? 1 : -1;
      EXPECT_EQ(sh > 0 ? 1 : -1, sense) << "turns back by " << sh << " degrees";
    }
}

TEST(Hedgehogs, WalkingHedgehogFillsItsCellFacingRight) {
  const DecodedBitmap m = DecodedSlot(39);
  const Box b = OpaqueBox(m);
  EXPECT_EQ(b.x0, 0);
  EXPECT_EQ(b.y0, 0);
  EXPECT_EQ(b.x1, 73);
  EXPECT_EQ(b.y1, 27);
  // The snout at the right end sits low; the spines at the top are further back.
  for (int y = 0; y < 12; ++y) EXPECT_FALSE(Black(m, 73, y)) << y;
  int topRight = 0;
  for (int x = 60; x < 74; ++x) topRight += Black(m, x, 0) || Black(m, x, 1);
  EXPECT_EQ(topRight, 0);
}

// At 1x a black leg that runs straight up into the black body is lost: each of the
// four legs shows in black for a few rows under a paler fringe of the body.
TEST(Hedgehogs, WalkingLegsShowUnderAPaleFringe) {
  const DecodedBitmap m = DecodedSlot(39), im = DecodedSlot(38);
  auto dark = [&](int x, int y) { return Rgb24(im.pixels[static_cast<size_t>(y) * 74 + x]) == 0; };
  constexpr int kRow = 25;
  int legs = 0;
  for (int x = 0; x < 74; ++x) {
    if (!Black(m, x, kRow) || Black(m, x - 1, kRow)) continue;
    int end = x;
    while (Black(m, end + 1, kRow)) ++end;
    if (end - x + 1 > 4) continue;  // the chin, not a leg
    ++legs;
    SCOPED_TRACE("leg at column " + std::to_string(x));
    bool fringe = false;
    int y = kRow;
    for (; y > kRow - 7 && !fringe; --y)
      for (int c = x; c <= end; ++c) fringe |= Black(m, c, y) && !dark(c, y);
    EXPECT_TRUE(fringe) << "black from row " << kRow << " up into the body";
    EXPECT_GE(kRow - y, 3) << "leg too short to see";
    x = end;
  }
  EXPECT_EQ(legs, 4);
}

// The composite of pose q with card slot `card`, built as ComposePlayer builds it.
struct Composite {
  Surface image, mask;
};
Composite Compose(int q, int card) {
  Composite c{Surface(145, 141, kBlack), Surface(145, 141, kWhite)};
  const Surface cardMask = SlotSurface(kCardMaskSlot), face = SlotSurface(card);
  BitBlt(c.image, kCardOffset.x, kCardOffset.y, 71, 96, cardMask, 0, 0, Rop::SrcAnd);
  BitBlt(c.image, kCardOffset.x, kCardOffset.y, 71, 96, face, 0, 0, Rop::SrcPaint);
  BitBlt(c.mask, kCardOffset.x, kCardOffset.y, 71, 96, cardMask, 0, 0, Rop::SrcAnd);
  const Surface pm = SlotSurface(PoseMaskSlot(q)), pi = SlotSurface(PoseImageSlot(q));
  const Offset o = kPoseOffset[q];
  const SpriteDim d = kSpriteSize[PoseSizeIndex(q)];
  BitBlt(c.image, o.x, o.y, d.w, d.h, pm, 0, 0, Rop::SrcAnd);
  BitBlt(c.image, o.x, o.y, d.w, d.h, pi, 0, 0, Rop::SrcPaint);
  BitBlt(c.mask, o.x, o.y, d.w, d.h, pm, 0, 0, Rop::SrcAnd);
  return c;
}

// Pose q's flamingo in composite coordinates: whether (x, y) is opaque.
bool PoseOpaque(int q, const Surface& poseMask, int x, int y) {
  const int u = x - kPoseOffset[q].x, v = y - kPoseOffset[q].y;
  return u >= 0 && v >= 0 && u < poseMask.Width() && v < poseMask.Height() &&
         Rgb24(poseMask.At(u, v)) == 0;
}

// The five pose masks, and whether a composite pixel is opaque in every pose: the
// body, arm and legs they share.
struct PoseMasks {
  std::vector<Surface> masks;
  PoseMasks() {
    for (int q = 0; q < kPoseCount; ++q) masks.push_back(SlotSurface(PoseMaskSlot(q)));
  }
  bool Shared(int x, int y) const {
    for (int q = 0; q < kPoseCount; ++q)
      if (!PoseOpaque(q, masks[q], x, y)) return false;
    return true;
  }
};

TEST(Mallet, BodyArmAndLegsAreTheSamePixelsInEveryPose) {
  std::vector<Composite> comps;
  std::vector<Surface> masks;
  for (int q = 0; q < kPoseCount; ++q) {
    comps.push_back(Compose(q, CardSlot(kHearts, 3)));
    masks.push_back(SlotSurface(PoseMaskSlot(q)));
  }
  // The part opaque in all five poses is the shared body, arm and legs.
  int shared = 0, inBody = 0, rightmost = 0, lowest = 0;
  for (int y = 0; y < 141; ++y)
    for (int x = 0; x < 145; ++x) {
      bool all = true;
      for (int q = 0; q < kPoseCount; ++q) all = all && PoseOpaque(q, masks[q], x, y);
      if (!all) continue;
      ++shared;
      inBody += x >= 65 && x <= 103 && y >= 47 && y <= 64;
      rightmost = std::max(rightmost, x);
      lowest = std::max(lowest, y);
      for (int q = 1; q < kPoseCount; ++q) {
        ASSERT_EQ(comps[q].image.At(x, y), comps[0].image.At(x, y))
            << "pose " << q << " at " << x << "," << y;
        ASSERT_EQ(comps[q].mask.At(x, y), comps[0].mask.At(x, y));
      }
    }
  // What the two tall poses share right of the breast, where neither neck goes, is
  // body, arm or legs: every pose's box must hold it, or that pose lacks it.
  for (int y = 0; y < 141; ++y)
    for (int x = 72; x < 145; ++x) {
      if (!PoseOpaque(0, masks[0], x, y) || !PoseOpaque(4, masks[4], x, y)) continue;
      for (int q = 1; q < 4; ++q) {
        EXPECT_TRUE(PoseOpaque(q, masks[q], x, y)) << "pose " << q << " lacks " << x << "," << y;
      }
    }
  // The body fills most of its box; the arm reaches out to the right; the feet hang
  // below the card.
  EXPECT_GT(inBody, 450);
  EXPECT_GE(rightmost, 140);
  EXPECT_GT(lowest, 110);
  EXPECT_GT(shared, 800);
}

// Right of the card only the arm and the legs are drawn, and they must lie where every
// pose box reaches (rows 45-118), or some pose would cut them off.
TEST(Mallet, ArmAndLegsRightOfTheCardLieInsideEveryPoseBox) {
  for (int q = 0; q < kPoseCount; ++q) {
    SCOPED_TRACE("pose " + std::to_string(q));
    const Surface m = SlotSurface(PoseMaskSlot(q));
    for (int y = 0; y < m.Height(); ++y)
      for (int x = 0; x < m.Width(); ++x) {
        const int cx = x + kPoseOffset[q].x, cy = y + kPoseOffset[q].y;
        if (cx >= 126 && Rgb24(m.At(x, y)) == 0) {
          EXPECT_TRUE(cy >= 45 && cy <= 118) << cx << "," << cy;
        }
      }
  }
}

// The pixels of a picture with `on`, split into 8-connected pieces.
template <typename On>
std::vector<std::vector<std::pair<int, int>>> Pieces(int w, int h, On on) {
  std::vector<std::vector<std::pair<int, int>>> out;
  std::vector<char> seen(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!on(x, y) || seen[static_cast<size_t>(y) * w + x]) continue;
      out.emplace_back();
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[static_cast<size_t>(y) * w + x] = 1;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        out.back().push_back({px, py});
        for (const auto& [qx, qy] : {std::pair{px + 1, py},
                                     {px - 1, py},
                                     {px, py + 1},
                                     {px, py - 1},
                                     {px + 1, py + 1},
                                     {px - 1, py - 1},
                                     {px + 1, py - 1},
                                     {px - 1, py + 1}}) {
          if (qx < 0 || qy < 0 || qx >= w || qy >= h || seen[static_cast<size_t>(qy) * w + qx] ||
              !on(qx, qy))
            continue;
          seen[static_cast<size_t>(qy) * w + qx] = 1;
          todo.push_back({qx, qy});
        }
      }
    }
  return out;
}

// A leg or a bill that does not touch the bird hangs in the air, and a pinhole in a
// mask shows grass through the bird: each pose's opaque area is one piece, and every
// gap enclosed by it (the crook of the elbow) is more than a few pixels.
TEST(Mallet, EveryPoseIsOnePieceWithoutPinholes) {
  for (int q = 0; q < kPoseCount; ++q) {
    SCOPED_TRACE("pose " + std::to_string(q));
    const Surface m = SlotSurface(PoseMaskSlot(q));
    const int w = m.Width(), h = m.Height();
    auto opaque = [&](int x, int y) { return Rgb24(m.At(x, y)) == 0; };
    EXPECT_EQ(Pieces(w, h, opaque).size(), 1u);
    for (const auto& gap : Pieces(w, h, [&](int x, int y) { return !opaque(x, y); })) {
      bool open = false;
      for (const auto& [x, y] : gap) open = open || x == 0 || y == 0 || x == w - 1 || y == h - 1;
      EXPECT_TRUE(open || gap.size() > 6) << "pinhole at " << gap[0].first + kPoseOffset[q].x << ","
                                          << gap[0].second + kPoseOffset[q].y;
    }
  }
}

// A neck, a head or a toe that runs into its pose box's edge is cut off flat there:
// no pose is opaque in the first or the last column or the last row of its box.
TEST(Mallet, NoPoseIsCutByItsBoxsSideOrBottomEdge) {
  for (int q = 0; q < kPoseCount; ++q) {
    SCOPED_TRACE("pose " + std::to_string(q));
    const Surface m = SlotSurface(PoseMaskSlot(q));
    const int w = m.Width(), h = m.Height();
    for (int y = 0; y < h; ++y)
      for (const int x : {0, w - 1}) {
        EXPECT_NE(Rgb24(m.At(x, y)), 0u)
            << "at " << x + kPoseOffset[q].x << "," << y + kPoseOffset[q].y;
      }
    for (int x = 0; x < w; ++x) {
      EXPECT_NE(Rgb24(m.At(x, h - 1)), 0u)
          << "at " << x + kPoseOffset[q].x << "," << h - 1 + kPoseOffset[q].y;
    }
  }
}

// A pip or an index glyph that the bird half covers reads as a broken shape: in
// every pose, each piece of ink on a pip card's face is wholly under the bird (body,
// arm, legs and that pose's neck and head) or wholly clear of it.
TEST(Mallet, PipsAreWhollyUnderTheBirdOrClearOfIt) {
  for (int q = 0; q < kPoseCount; ++q) {
    const Surface mask = SlotSurface(PoseMaskSlot(q));
    for (int slot = kFirstCardSlot; slot <= kLastCardSlot; ++slot) {
      if (FaceOfCardSlot(slot).rank > 10) continue;
      SCOPED_TRACE("pose " + std::to_string(q) + ", slot " + std::to_string(slot));
      const DecodedBitmap f = DecodedSlot(slot);
      // The ink of the face inside the border.
      auto ink = [&](int x, int y) {
        if (x < 1 || y < 1 || x > 69 || y > 94) return false;
        return Rgb24(f.pixels[static_cast<size_t>(y) * 71 + x]) != 0xFFFFFFu;
      };
      for (const auto& pip : Pieces(71, 96, ink)) {
        int hidden = 0;
        int vx = 0, vy = 0;
        for (const auto& [x, y] : pip) {
          const bool h = PoseOpaque(q, mask, x + kCardOffset.x, y + kCardOffset.y);
          hidden += h;
          if (!h) vx = x, vy = y;
        }
        EXPECT_TRUE(hidden == 0 || hidden == static_cast<int>(pip.size()))
            << "pip at " << pip[0].first << "," << pip[0].second << ": " << hidden << " of "
            << pip.size() << " pixels under the bird, " << vx << "," << vy << " not";
      }
    }
  }
}

// Each pose's beak box in composite coordinates.
constexpr struct {
  int x0, x1, y0, y1;
} kBeak[kPoseCount] = {
    {7, 19, 2, 14}, {6, 14, 107, 119}, {74, 86, 126, 133}, {110, 119, 106, 118}, {63, 75, 6, 14}};

// The bill's colours: its orange, its pale base and its lit top edge and gape.
bool BillColour(uint32_t p) {
  return p == 0xFF8040u || p == 0xFFC080u || p == 0xFFA040u;
}

TEST(Mallet, EachPoseReachesTheRightEdgeAndKeepsItsBeakInPlace) {
  for (int q = 0; q < kPoseCount; ++q) {
    SCOPED_TRACE("pose " + std::to_string(q));
    const Surface m = SlotSurface(PoseMaskSlot(q)), im = SlotSurface(PoseImageSlot(q));
    int maxX = -1, orange = 0, pink = 0, crimson = 0;
    for (int y = 0; y < m.Height(); ++y)
      for (int x = 0; x < m.Width(); ++x) {
        if (Rgb24(m.At(x, y)) != 0) continue;
        const int cx = x + kPoseOffset[q].x, cy = y + kPoseOffset[q].y;
        maxX = std::max(maxX, cx);
        const uint32_t p = Rgb24(im.At(x, y));
        pink += p == 0xFF0080u;
        crimson += p == 0xC00040u;
        orange += p == 0xFF8040u;
        // The whole bill keeps to the window: its orange, its pale base and its shade.
        if (BillColour(p)) {
          EXPECT_TRUE(cx >= kBeak[q].x0 && cx <= kBeak[q].x1 && cy >= kBeak[q].y0 &&
                      cy <= kBeak[q].y1)
              << "beak pixel at " << cx << "," << cy;
        }
      }
    EXPECT_TRUE(maxX == 143 || maxX == 144) << maxX;
    EXPECT_GE(orange, 8);
    EXPECT_GT(pink, 250);
    EXPECT_GT(crimson, 100);
  }
}

// The big pips of a pip card's face: the pieces of ink outside the two corner
// indices. An index piece is small; a pip is an 11-pixel symbol.
std::vector<std::vector<std::pair<int, int>>> FacePips(const DecodedBitmap& f) {
  auto ink = [&](int x, int y) {
    if (x < 1 || y < 1 || x > 69 || y > 94) return false;
    return Rgb24(f.pixels[static_cast<size_t>(y) * 71 + x]) != 0xFFFFFFu;
  };
  std::vector<std::vector<std::pair<int, int>>> pips;
  for (auto& piece : Pieces(71, 96, ink))
    if (piece.size() >= 40) pips.push_back(std::move(piece));
  return pips;
}

// A court card's frame carries its suit symbol in the upper-left corner (columns
// 14-20, rows 10-16), alone: nothing the figure holds or wears comes within two
// pixels of it, so that it never merges with a flower or a weapon into one blot.
TEST(Cards, CourtSuitSymbolStandsClearInItsCorner) {
  for (int slot = kFirstCardSlot; slot <= kLastCardSlot; ++slot) {
    const CardFace face = FaceOfCardSlot(slot);
    if (face.rank <= 10) continue;
    const DecodedBitmap f = DecodedSlot(slot);
    const uint32_t ink = IsRed(face.suit) ? 0xFF0000u : 0;
    int symbol = 0;
    for (int y = 9; y <= 18; ++y)
      for (int x = 13; x <= 22; ++x) {
        const uint32_t p = Rgb24(f.pixels[static_cast<size_t>(y) * 71 + x]);
        const bool box = x >= 14 && x <= 20 && y >= 10 && y <= 16;
        symbol += box && p == ink;
        EXPECT_TRUE(p == 0xFFFFFFu || (box && p == ink))
            << "slot " << slot << " at " << x << "," << y << ": " << std::hex << p;
      }
    EXPECT_GE(symbol, 25) << "slot " << slot;
  }
}

// In play the bird lies over the middle of the card, as a body over a card held
// against it, and the card is read by its corner indexes: both show whole, every
// pixel of the box round their ink as on the bare face, on every card in every pose.
TEST(Cards, BothCornerIndexesShowWholeInEveryPose) {
  for (int slot = kFirstCardSlot; slot <= kLastCardSlot; ++slot) {
    const DecodedBitmap f = DecodedSlot(slot);
    auto face = [&](int x, int y) { return Rgb24(f.pixels[static_cast<size_t>(y) * 71 + x]); };
    // The top-left index's ink inside the border, and the same box turned.
    Box b;
    for (int y = 2; y < 25; ++y)
      for (int x = 2; x < 12; ++x)
        if (face(x, y) != 0xFFFFFFu) b.Add(x, y);
    ASSERT_GE(b.y1 - b.y0, 14) << "slot " << slot << ": rank and suit";
    for (int q = 0; q < kPoseCount; ++q) {
      const Composite c = Compose(q, slot);
      int hidden = 0;
      for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
          for (const auto& [u, v] : {std::pair{x, y}, {70 - x, 95 - y}})
            hidden += Rgb24(c.image.At(u + kCardOffset.x, v + kCardOffset.y)) != face(u, v);
      EXPECT_EQ(hidden, 0) << "slot " << slot << ", pose " << q;
    }
  }
}

// The usual layouts: pips in a middle column and two side columns, as many in each
// as a card player expects, each side column's pips on rows of their own and the two
// side columns on the same rows; the end rows turn into each other under a half turn,
// and the top row stands below the corner index's rank. (The middle pips lie under
// the bird's body, a few rows above where a half turn would lay them.)
TEST(Cards, PipLayoutsAreTheUsualOnes) {
  const std::map<int, std::array<int, 3>> columns = {{2, {0, 2, 0}}, {3, {0, 3, 0}}, {4, {2, 0, 2}},
                                                     {5, {2, 1, 2}}, {6, {3, 0, 3}}, {7, {3, 1, 3}},
                                                     {10, {4, 2, 4}}};
  for (int slot = kFirstCardSlot; slot <= kLastCardSlot; ++slot) {
    const CardFace face = FaceOfCardSlot(slot);
    if (face.rank > 10) continue;
    SCOPED_TRACE("slot " + std::to_string(slot));
    const auto pips = FacePips(DecodedSlot(slot));
    EXPECT_EQ(static_cast<int>(pips.size()), face.rank);
    std::set<std::pair<int, int>> centres;  // twice the centre of each pip's box
    std::array<int, 3> count{};
    std::array<std::set<int>, 3> rows;  // each column's rows, by the tops of the pips' boxes
    int top = 1 << 20, bottom = -1;
    for (const auto& pip : pips) {
      Box b;
      for (const auto& [x, y] : pip) b.Add(x, y);
      centres.insert({b.x0 + b.x1, b.y0 + b.y1});
      const int col = b.x0 + b.x1 < 56 ? 0 : b.x0 + b.x1 > 84 ? 2 : 1;
      ++count[col];
      rows[col].insert(b.y0 + b.y1);
      top = std::min(top, b.y0 + b.y1), bottom = std::max(bottom, b.y0 + b.y1);
      EXPECT_GE(b.y0, 8) << "level with the index's rank";
    }
    EXPECT_EQ(count, columns.at(face.rank));
    for (int col = 0; col < 3; ++col) EXPECT_EQ(static_cast<int>(rows[col].size()), count[col]);
    EXPECT_EQ(rows[0], rows[2]) << "the side columns on different rows";
    for (const auto& [x2, y2] : centres)
      if (y2 == top || y2 == bottom) {
        EXPECT_TRUE(centres.count({140 - x2, 190 - y2})) << "end row not turned into the other";
      }
  }
}

// The shared body, arm and legs: pose 0's colours where every pose is opaque, white
// elsewhere.
Surface SharedPart() {
  std::vector<Surface> masks, images;
  for (int q = 0; q < kPoseCount; ++q) {
    masks.push_back(SlotSurface(PoseMaskSlot(q)));
    images.push_back(SlotSurface(PoseImageSlot(q)));
  }
  Surface out(145, 141, kWhite);
  for (int y = 0; y < 141; ++y)
    for (int x = 0; x < 145; ++x) {
      bool all = true;
      for (int q = 0; q < kPoseCount; ++q) all = all && PoseOpaque(q, masks[q], x, y);
      if (all) out.At(x, y) = images[0].At(x - kPoseOffset[0].x, y - kPoseOffset[0].y);
    }
  return out;
}

// The legs hang down beside the card's right edge to below it: thin black lines,
// two pixels wide on the grass, where one would vanish, ending in crimson feet.
TEST(Mallet, LegsAreBlackBesideTheCardWithCrimsonFeet) {
  const Surface shared = SharedPart();
  // Right of the card, from below the elbow to the feet, each row crosses two legs.
  int blackRows = 0, crimson = 0;
  for (int y = 77; y <= 104; ++y) {
    std::vector<int> runs;
    for (int x = 126; x < 145; ++x) {
      const uint32_t p = Rgb24(shared.At(x, y));
      const bool leg = p == 0;
      if (leg && (x == 126 || Rgb24(shared.At(x - 1, y)) != 0)) runs.push_back(0);
      if (leg) ++runs.back();
    }
    SCOPED_TRACE("row " + std::to_string(y));
    EXPECT_EQ(runs.size(), 2u);
    for (int r : runs) {
      EXPECT_GE(r, 2);
      EXPECT_LE(r, 3);
    }
    blackRows += runs.size() == 2;
  }
  EXPECT_GT(blackRows, 22);
  // Along the card's edge (column 125): every leg pixel off the card within a dozen
  // columns of it.
  for (int y = 72; y <= 110; ++y)
    for (int x = 126; x < 145; ++x)
      if (Rgb24(shared.At(x, y)) == 0) {
        EXPECT_LE(x, 137) << "leg at " << x << "," << y;
      }
  // The feet near the bottom-right corner: down to within two rows of the lowest row
  // that every pose box holds (118).
  int lowestFoot = 0;
  for (int y = 105; y < 119; ++y)
    for (int x = 126; x < 145; ++x) {
      const uint32_t p = Rgb24(shared.At(x, y));
      crimson += p == 0xC00040u;
      if (p == 0xC00040u || p == 0x800040u) lowestFoot = y;  // the web's shade below
    }
  EXPECT_GE(crimson, 12);
  EXPECT_GE(lowestFoot, 116);
  // Nowhere does a leg show as the bird's own pink or crimson above the feet.
  for (int y = 72; y <= 104; ++y)
    for (int x = 126; x < 145; ++x) {
      const uint32_t p = Rgb24(shared.At(x, y));
      EXPECT_TRUE(p == 0 || p == 0xFFFFFFu) << x << "," << y << ": " << std::hex << p;
    }
}

// The arm is a court figure's black cloth, apart from the bird's pinks and crimsons
// and from red robes: from the elbow to the card's border it is one width, lit grey
// along its top, and nothing of it lies on the grass past the border's seam, where it
// reads as a knob.
TEST(Mallet, TheSleeveIsBlackClothOfOneWidthOutOfTheCardsBorder) {
  const Surface shared = SharedPart();
  auto at = [&](int x, int y) { return Rgb24(shared.At(x, y)); };
  auto cloth = [](uint32_t p) { return p == 0 || p == 0x404040u || p == 0x808080u; };
  int least = 141, most = 0;
  for (int x = 119; x <= 124; ++x) {
    int top = 40;
    while (top < 62 && at(x, top) == 0xFFFFFFu) ++top;
    ASSERT_LT(top, 62) << "no sleeve in column " << x;
    int bottom = top, lit = 0;
    while (bottom + 1 < 70 && cloth(at(x, bottom + 1))) ++bottom;
    for (int y = top; y <= bottom; ++y) lit += at(x, y) == 0x808080u;
    EXPECT_GT(lit, 0) << "column " << x << " unlit";
    least = std::min(least, bottom - top + 1), most = std::max(most, bottom - top + 1);
  }
  EXPECT_LE(most - least, 2) << "from " << least << " to " << most << " rows";
  EXPECT_GE(least, 5);
  for (int y = 0; y < 141; ++y)
    for (int x = 0; x < 145; ++x) {
      const uint32_t p = at(x, y);
      EXPECT_FALSE(p == 0xFF4040u || p == 0xC00000u || p == 0x800000u)
          << "red at " << x << "," << y;
      if (x >= 127 && y < 62) {
        EXPECT_EQ(p, 0xFFFFFFu) << "past the card at " << x << "," << y;
      }
    }
}

// The sleeve must not pass for the bird's tail: it lies over the bird's back, and
// right of the elbow the bird's own tail point shows below it, pink or crimson, with
// the card between the two and above the thighs.
TEST(Mallet, TheTailPointShowsBelowTheSleeve) {
  const Surface shared = SharedPart();
  auto at = [&](int x, int y) { return Rgb24(shared.At(x, y)); };
  auto cloth = [](uint32_t p) { return p == 0 || p == 0x404040u || p == 0x808080u; };
  auto bird = [](uint32_t p) {
    return p == 0xFF0080u || p == 0xC00040u || p == 0xFF6080u || p == 0x800040u;
  };
  int apart = 0;
  for (int x = 108; x <= 124; ++x) {
    int y = 45;
    while (y < 60 && at(x, y) == 0xFFFFFFu) ++y;
    bool lit = false;
    for (; y < 60 && cloth(at(x, y)); ++y) lit = lit || at(x, y) != 0;
    const int gap = y;
    while (y < 60 && at(x, y) == 0xFFFFFFu) ++y;
    if (!lit || y == gap) continue;
    while (y < 60 && at(x, y) == 0) ++y;
    apart += y < 60 && bird(at(x, y));
  }
  EXPECT_GE(apart, 3) << "columns with the tail point apart below the sleeve";
}

// A glove whose creases run its whole height reads as a striped band: the hand's
// fingers are parted only below the knuckles, by two creases or more, and no crease
// runs down more than half the glove.
TEST(Mallet, TheGloveIsAHandWithFingersNotStripes) {
  const PoseMasks poses;
  const Surface im = SlotSurface(PoseImageSlot(0));
  auto at = [&](int x, int y) { return Rgb24(im.At(x - kPoseOffset[0].x, y - kPoseOffset[0].y)); };
  auto glove = [&](int x, int y) {
    if (x < 70 || x > 125 || y < 45 || y > 70 || !poses.Shared(x, y)) return false;
    const uint32_t p = at(x, y);
    return p == 0xFFFFFFu || p == 0xC0C0FFu || p == 0x808080u;
  };
  auto pieces = Pieces(145, 141, glove);
  ASSERT_FALSE(pieces.empty());
  const auto& hand =
      *std::max_element(pieces.begin(), pieces.end(),
                        [](const auto& a, const auto& b) { return a.size() < b.size(); });
  std::set<std::pair<int, int>> in(hand.begin(), hand.end());
  int top = 141, bottom = 0;
  for (const auto& [x, y] : hand) top = std::min(top, y), bottom = std::max(bottom, y);
  const int height = bottom - top + 1;
  EXPECT_GE(height, 14) << "a glove round the bird's body";
  // Creases: black between two pixels of the glove in its row, joined into lines
  // (a slanting one too).
  auto crease = [&](int x, int y) {
    return y >= top && y <= bottom && x > 70 && x < 125 && at(x, y) == 0 && poses.Shared(x, y) &&
           in.count({x - 1, y}) && in.count({x + 1, y});
  };
  int fingers = 0, longest = 0;
  for (const auto& line : Pieces(145, 141, crease)) {
    int y0 = 141, y1 = 0;
    for (const auto& [x, y] : line) y0 = std::min(y0, y), y1 = std::max(y1, y);
    longest = std::max(longest, y1 - y0 + 1);
    fingers += y1 - y0 >= 2 && y0 >= top + height / 3;
  }
  EXPECT_GE(fingers, 2) << "creases parting the fingers";
  EXPECT_LE(longest, height / 2) << "a crease of " << longest << " rows in a glove of " << height;
}

// Relative luminance of a colour, as contrast ratios are measured.
double Luminance(uint32_t rgb) {
  auto lin = [](uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(rgb >> 16) + 0.7152 * lin((rgb >> 8) & 0xFF) + 0.0722 * lin(rgb & 0xFF);
}

// A white glove, or any part of the held figure, whose edge is as light as the card
// melts into the white card face: wherever the body, arm, glove or legs border the
// face of a pip card, the edge pixel contrasts with the card's white at least 3 : 1.
TEST(Mallet, TheFigureStandsOffTheWhiteCardFace) {
  const PoseMasks poses;
  const std::vector<Surface>& masks = poses.masks;
  auto shared = [&](int x, int y) { return poses.Shared(x, y); };
  const Composite c = Compose(0, CardSlot(kSpades, 1));
  auto faceShows = [&](int x, int y) {
    return x > kCardOffset.x && y > kCardOffset.y && x < kCardOffset.x + 70 &&
           y < kCardOffset.y + 95 && !PoseOpaque(0, masks[0], x, y) &&
           Rgb24(c.image.At(x, y)) == 0xFFFFFFu;
  };
  int edge = 0;
  for (int y = kCardOffset.y + 1; y < kCardOffset.y + 95; ++y)
    for (int x = kCardOffset.x + 1; x < kCardOffset.x + 70; ++x) {
      if (!shared(x, y)) continue;
      if (!faceShows(x - 1, y) && !faceShows(x + 1, y) && !faceShows(x, y - 1) &&
          !faceShows(x, y + 1))
        continue;
      ++edge;
      const double l = Luminance(Rgb24(c.image.At(x, y)));
      EXPECT_GE(1.05 / (l + 0.05), 3.0)
          << "edge pixel at " << x << "," << y << ": " << std::hex << Rgb24(c.image.At(x, y));
    }
  EXPECT_GT(edge, 60);
}

// Pose 3 lays the head low beside the feet, not between the legs: every pixel of its
// neck and head lies left of the hanging legs, with two pixels of grass or card between,
// so that the pink head never runs into the crimson feet as one clump.
TEST(Mallet, PoseThreesHeadLiesLeftOfTheHangingLegs) {
  std::vector<Surface> masks;
  for (int q = 0; q < kPoseCount; ++q) masks.push_back(SlotSurface(PoseMaskSlot(q)));
  const Surface shared = SharedPart();
  int legX = 145;
  for (int y = 90; y <= 104; ++y)
    for (int x = 126; x < 145; ++x)
      if (Rgb24(shared.At(x, y)) == 0) legX = std::min(legX, x);
  ASSERT_LT(legX, 145);
  int head = 0;
  for (int y = 95; y < 141; ++y)
    for (int x = 0; x < 145; ++x) {
      bool all = true;
      for (int q = 0; q < kPoseCount; ++q) all = all && PoseOpaque(q, masks[q], x, y);
      if (all || !PoseOpaque(3, masks[3], x, y)) continue;
      ++head;
      EXPECT_LT(x, legX - 2) << "neck or head at " << x << "," << y << ", the legs from " << legX;
    }
  EXPECT_GT(head, 60);
}

// At the strike the head hangs below and left of its bill, and the bill's black tip
// reaches the right edge of its box, so that a clear bill shows beside a ball that
// lands on the head.
TEST(Mallet, TheStrikesHeadHangsAtTheBottomLeftOfItsBill) {
  const Surface m = SlotSurface(PoseMaskSlot(2)), im0 = SlotSurface(PoseImageSlot(2));
  int lowest = 0, tipX = 0;
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) {
      if (Rgb24(m.At(x, y)) != 0) continue;
      const int cx = x + kPoseOffset[2].x, cy = y + kPoseOffset[2].y;
      lowest = std::max(lowest, cy);
      if (cy > kBeak[2].y1) {
        EXPECT_LT(cx, 77) << "below the bill at " << cx << "," << cy;
      }
      if (Rgb24(im0.At(x, y)) == 0 && cy >= kBeak[2].y0 && cy <= kBeak[2].y1 && cx >= 80)
        tipX = std::max(tipX, cx);
    }
  EXPECT_GT(lowest, kBeak[2].y1);
  EXPECT_EQ(tipX, kBeak[2].x1);
  // A ball against the bill covers the head; the stretch of neck just above the ball
  // (which reaches up to about row 111) must be a whole neck, lit on its left, to read
  // as the mallet.
  const Surface im = SlotSurface(PoseImageSlot(2));
  for (int cy = 100; cy <= 110; ++cy) {
    int wide = 0, lit = 0;
    for (int x = 0; x < m.Width(); ++x) {
      const int y = cy - kPoseOffset[2].y;
      if (Rgb24(m.At(x, y)) != 0 || x + kPoseOffset[2].x >= 74) continue;
      ++wide;
      lit += Rgb24(im.At(x, y)) == 0xFF6080u;
    }
    EXPECT_GE(wide, 4) << "row " << cy;
    EXPECT_GE(lit, 1) << "row " << cy;
  }
}

// A neck that thins to a hairline vanishes at 1x, and one that swells reads as a
// different bird: in every pose the neck (what that pose adds to the shared part, away
// from the head) is coloured at least two pixels across inside its outline everywhere
// and is never six pixels wide. Where it runs straight up, down or across, away from
// the breast it widens into, it shows no wider than a slanted run looks: never five
// pixels thick for eight pixels of its length, where it jumps to a stiff tube from
// pose to pose.
TEST(Mallet, EveryNeckIsOneWidthFromBreastToHead) {
  const PoseMasks poses;
  const std::vector<Surface>& masks = poses.masks;
  auto shared = [&](int x, int y) { return poses.Shared(x, y); };
  for (int q = 0; q < kPoseCount; ++q) {
    SCOPED_TRACE("pose " + std::to_string(q));
    const Surface im = SlotSurface(PoseImageSlot(q));
    auto opaque = [&](int x, int y) { return PoseOpaque(q, masks[q], x, y); };
    std::vector<std::pair<int, int>> bill;
    for (int y = 0; y < 141; ++y)
      for (int x = 0; x < 145; ++x) {
        if (!opaque(x, y)) continue;
        const uint32_t p = Rgb24(im.At(x - kPoseOffset[q].x, y - kPoseOffset[q].y));
        if (BillColour(p)) bill.push_back({x, y});
      }
    ASSERT_FALSE(bill.empty());
    // The head lies within a few pixels of the bill.
    auto neck = [&](int x, int y) {
      if (!opaque(x, y) || shared(x, y)) return false;
      for (const auto& [bx, by] : bill)
        if (std::abs(bx - x) <= 11 && std::abs(by - y) <= 11) return false;
      return true;
    };
    auto coloured = [&](int x, int y) {
      return opaque(x, y) && Rgb24(im.At(x - kPoseOffset[q].x, y - kPoseOffset[q].y)) != 0;
    };
    auto rect = [&](int x0, int y0, int w, int h, auto on) {
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
          if (!on(x, y)) return false;
      return true;
    };
    auto block = [&](int x0, int y0, int n, auto on) { return rect(x0, y0, n, n, on); };
    // Away from the breast: no pixel of the shared part within three pixels.
    auto run = [&](int x, int y) {
      if (!neck(x, y)) return false;
      for (int j = -3; j <= 3; ++j)
        for (int i = -3; i <= 3; ++i)
          if (shared(x + i, y + j)) return false;
      return true;
    };
    int count = 0;
    for (int y = 0; y < 141; ++y)
      for (int x = 0; x < 145; ++x) {
        if (!neck(x, y)) continue;
        ++count;
        // Inside its outline the neck's colours are two pixels across or more.
        bool inCore = !coloured(x, y);
        for (int j = -1; j <= 0 && !inCore; ++j)
          for (int i = -1; i <= 0 && !inCore; ++i) inCore = block(x + i, y + j, 2, coloured);
        EXPECT_TRUE(inCore) << "neck a hairline at " << x << "," << y;
        EXPECT_FALSE(block(x, y, 6, neck)) << "neck six pixels wide at " << x << "," << y;
        EXPECT_FALSE(rect(x, y, 5, 8, run) || rect(x, y, 8, 5, run))
            << "a straight run of neck five pixels thick at " << x << "," << y;
      }
    EXPECT_GT(count, 60);
  }
}

// A pose's picture as drawn: its colour where the mask is opaque, and kOff outside it.
constexpr uint32_t kOff = 0x1000000u;
struct PosePicture {
  explicit PosePicture(int q)
      : im(SlotSurface(PoseImageSlot(q))), m(SlotSurface(PoseMaskSlot(q))) {}
  int Width() const { return im.Width(); }
  int Height() const { return im.Height(); }
  uint32_t operator()(int x, int y) const {
    if (x < 0 || y < 0 || x >= im.Width() || y >= im.Height() || Rgb24(m.At(x, y)) != 0)
      return kOff;
    return Rgb24(im.At(x, y));
  }
  Surface im, m;
};

// One head and bill in every pose, only mirrored or turned: the same count of each
// bill colour, and a white eye pixel in a black pupil within a few pixels of it, where
// a head drawn anew per pose changes shape from frame to frame of a swing.
TEST(Mallet, EveryPoseHasTheSameBillAndAnEye) {
  std::array<int, 3> first{};
  for (int q = 0; q < kPoseCount; ++q) {
    SCOPED_TRACE("pose " + std::to_string(q));
    const PosePicture at(q);
    std::array<int, 3> count{};
    const uint32_t colours[3] = {0xFF8040u, 0xFFC080u, 0xFFA040u};
    int bx = 0, by = 0;
    for (int y = 0; y < at.Height(); ++y)
      for (int x = 0; x < at.Width(); ++x)
        for (int k = 0; k < 3; ++k)
          if (at(x, y) == colours[k]) ++count[k], bx = x, by = y;
    if (q == 0) first = count;
    EXPECT_EQ(count, first);
    int eyes = 0;
    for (int y = by - 12; y <= by + 12; ++y)
      for (int x = bx - 12; x <= bx + 12; ++x) {
        if (at(x, y) != 0xFFFFFFu) continue;
        int dark = 0;
        for (int j = -1; j <= 1; ++j)
          for (int i = -1; i <= 1; ++i) dark += at(x + i, y + j) == 0;
        eyes += dark >= 3;
      }
    EXPECT_EQ(eyes, 1);
  }
}

// The head is a round crown, not a lozenge hardly wider than the neck: behind the
// middle of the bill's pale base, past the face's outline, the crown is coloured
// eight pixels or more deep inside its outline in every pose with the room for it,
// and six where pose 3's lies between the card's index and the legs.
TEST(Mallet, EveryHeadIsEightPixelsDeepBehindItsBill) {
  const std::pair<int, int> back[kPoseCount] = {{1, 0}, {0, -1}, {-1, 0}, {1, 0}, {-1, 0}};
  for (int q = 0; q < kPoseCount; ++q) {
    SCOPED_TRACE("pose " + std::to_string(q));
    const PosePicture at(q);
    std::vector<std::pair<int, int>> base;
    for (int y = 0; y < at.Height(); ++y)
      for (int x = 0; x < at.Width(); ++x)
        if (at(x, y) == 0xFFC080u) base.push_back({x, y});
    ASSERT_FALSE(base.empty());
    const auto [dx, dy] = back[q];
    // The base pixels nearest the face, and the middle one of them.
    auto depth = [&](const std::pair<int, int>& p) { return p.first * dx + p.second * dy; };
    int face = -1 << 20;
    for (const auto& p : base) face = std::max(face, depth(p));
    std::vector<std::pair<int, int>> front;
    for (const auto& p : base)
      if (depth(p) == face) front.push_back(p);
    std::sort(front.begin(), front.end());
    auto [x, y] = front[front.size() / 2];
    x += dx, y += dy;
    // The face's outline, or in pose 3 the neck that runs into the face there.
    if (q != 3) {
      EXPECT_EQ(at(x, y), 0u) << "no outline at the face at " << x << "," << y;
    }
    int crown = 0;
    for (x += dx, y += dy; at(x, y) != 0 && at(x, y) != kOff; x += dx, y += dy) ++crown;
    EXPECT_EQ(at(x, y), 0u) << "no outline behind the crown at " << x << "," << y;
    EXPECT_GE(crown, q == 3 ? 6 : 8);
  }
}

// The bill points where the pose table says: from its pale base at the face towards
// its orange length, and past the orange it bends sharply down into a black far half
// that reads at 1x, as a flamingo's does: a solid tip, never a hairline, that lies
// two pixels or more beyond the orange on the side the bill bends to (below it, or
// right of it when it points down), where a bill that only curls at its end reads as
// a straight stick.
TEST(Mallet, EachBillPointsTheWayOfItsPoseAndBendsIntoABlackTip) {
  enum { kLeftDown, kDown, kRight, kLeft };
  const int way[kPoseCount] = {kLeftDown, kDown, kRight, kLeft, kRight};
  const std::pair<int, int> bend[kPoseCount] = {{0, 1}, {1, 0}, {0, 1}, {0, 1}, {0, 1}};
  for (int q = 0; q < kPoseCount; ++q) {
    SCOPED_TRACE("pose " + std::to_string(q));
    const PosePicture at(q);
    double bx = 0, by = 0, tx = 0, ty = 0;
    int nb = 0, nt = 0;
    for (int y = 0; y < at.Height(); ++y)
      for (int x = 0; x < at.Width(); ++x) {
        const uint32_t p = at(x, y);
        if (p == 0xFFC080u) bx += x, by += y, ++nb;
        if (p == 0xFF8040u) tx += x, ty += y, ++nt;
      }
    ASSERT_GT(nb, 0);
    ASSERT_GT(nt, 8);
    const double dx = tx / nt - bx / nb, dy = ty / nt - by / nb;
    // The black inside the beak box beyond the farthest orange, along the bill.
    auto along = [&](int x, int y) { return x * dx + y * dy; };
    auto across = [&](int x, int y) { return x * bend[q].first + y * bend[q].second; };
    double farOrange = -1e9;
    int lowOrange = -1 << 20;
    for (int y = 0; y < at.Height(); ++y)
      for (int x = 0; x < at.Width(); ++x)
        if (at(x, y) == 0xFF8040u) {
          farOrange = std::max(farOrange, along(x, y));
          lowOrange = std::max(lowOrange, across(x, y));
        }
    auto black = [&](int x, int y) { return at(x, y) == 0; };
    int tip = 0, drop = -1 << 20;
    for (int y = 0; y < at.Height(); ++y)
      for (int x = 0; x < at.Width(); ++x) {
        const int cx = x + kPoseOffset[q].x, cy = y + kPoseOffset[q].y;
        if (black(x, y) && cx >= kBeak[q].x0 && cx <= kBeak[q].x1 && cy >= kBeak[q].y0 &&
            cy <= kBeak[q].y1 && along(x, y) > farOrange + 0.5 * std::hypot(dx, dy)) {
          ++tip;
          drop = std::max(drop, across(x, y) - lowOrange);
          // The outline of a neck that runs into the box is not the tip.
          bool feather = false;
          for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
              const uint32_t p = at(x + i, y + j);
              feather = feather || p == 0xFF0080u || p == 0xC00040u || p == 0xFF6080u;
            }
          EXPECT_TRUE(feather || InSquare(black, x, y)) << "a hairline tip at " << cx << "," << cy;
        }
      }
    EXPECT_GE(tip, 8) << "a black tip of " << tip << " pixels";
    EXPECT_GE(drop, 2) << "the tip only " << drop << " pixels past the orange";
    // The orange itself bends: its far edge lies two pixels or more past the pale base's
    // on the side the bill bends to, where a level orange bar hooked only in black
    // reads as a straight stick at 1x.
    int lowBase = -1 << 20;
    for (int y = 0; y < at.Height(); ++y)
      for (int x = 0; x < at.Width(); ++x)
        if (at(x, y) == 0xFFC080u) lowBase = std::max(lowBase, across(x, y));
    EXPECT_GE(lowOrange - lowBase, 2) << "the orange bends only " << lowOrange - lowBase;
    switch (way[q]) {
      case kLeft:
        EXPECT_LT(dx, -1.5);
        EXPECT_LT(std::abs(dy), -dx);
        break;
      case kRight:
        EXPECT_GT(dx, 1.5);
        EXPECT_LT(std::abs(dy), dx);
        break;
      case kDown:
        EXPECT_GT(dy, 1.5);
        EXPECT_LT(std::abs(dx), dy);
        break;
      default:
        EXPECT_LT(dx, -1.5);
        EXPECT_GE(dy, 0);
    }
  }
}

// A rolling ball needs one mark the eye can follow: the tucked face, the one
// smooth patch of brown on the ball, far bigger than any clump of quills, goes about a
// quarter of the way round the ball from frame to frame, the same way at every step
// of the loop.
TEST(Hedgehogs, TheFaceTravelsAQuarterTurnPerFrame) {
  constexpr double cx = 15.5, cy = 18.6;
  double angle[4];
  for (int f = 1; f <= 4; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const DecodedBitmap im = DecodedSlot(HogImageSlot(static_cast<float>(f)));
    auto brown = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < 33 && y < 33 &&
             Rgb24(im.pixels[static_cast<size_t>(y) * 33 + x]) == 0x804000u;
    };
    // The brown pieces, joined through side neighbours.
    std::vector<int> seen(33 * 33, 0);
    std::vector<std::vector<std::pair<int, int>>> pieces;
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 33; ++x) {
        if (!brown(x, y) || seen[y * 33 + x]) continue;
        pieces.emplace_back();
        std::vector<std::pair<int, int>> todo{{x, y}};
        seen[y * 33 + x] = 1;
        while (!todo.empty()) {
          const auto [px, py] = todo.back();
          todo.pop_back();
          pieces.back().push_back({px, py});
          for (const auto& [qx, qy] :
               {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}})
            if (brown(qx, qy) && !seen[qy * 33 + qx])
              seen[qy * 33 + qx] = 1, todo.push_back({qx, qy});
        }
      }
    std::sort(pieces.begin(), pieces.end(),
              [](const auto& a, const auto& b) { return a.size() > b.size(); });
    ASSERT_GE(pieces.size(), 2u);
    const auto& face = pieces[0];
    EXPECT_GE(face.size(), 2 * pieces[1].size()) << "no patch stands out from the quills";
    EXPECT_GE(face.size(), 20u);
    EXPECT_LE(face.size(), 80u);
    double sx = 0, sy = 0;
    for (const auto& [x, y] : face) sx += x, sy += y;
    const double n = static_cast<double>(face.size());
    angle[f - 1] = std::atan2(sy / n - cy, sx / n - cx) * 180 / 3.14159265358979;
    EXPECT_GT(std::hypot(sx / n - cx, sy / n - cy), 5.0) << "the face lies off the centre";
  }
  int sense = 0;
  for (int f = 0; f < 4; ++f) {
    double d = angle[(f + 1) % 4] - angle[f];
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    SCOPED_TRACE("from frame " + std::to_string(f + 1));
    EXPECT_GE(std::abs(d), 60);
    EXPECT_LE(std::abs(d), 120);
    if (sense == 0) sense = d > 0 ? 1 : -1;
    EXPECT_EQ(d > 0 ? 1 : -1, sense);
  }
}

// A transparent pixel shut in by the sprite shows a fleck of grass through its
// body: every transparent pixel of a hedgehog's or the card's mask is joined to the
// mask's edge through transparent side neighbours. (The mallet poses' one enclosed
// gap, the crook of the elbow, is a shape of its own and tested with them.)
TEST(Hedgehogs, MasksHaveNoEnclosedHoles) {
  for (int slot : {4, 6, 8, 10, 39, kCardMaskSlot}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const DecodedBitmap m = DecodedSlot(slot);
    const int w = m.width, h = m.height;
    std::vector<char> open(static_cast<size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    for (int x = 0; x < w; ++x) todo.insert(todo.end(), {{x, 0}, {x, h - 1}});
    for (int y = 0; y < h; ++y) todo.insert(todo.end(), {{0, y}, {w - 1, y}});
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      if (x < 0 || y < 0 || x >= w || y >= h || open[static_cast<size_t>(y) * w + x] ||
          Black(m, x, y))
        continue;
      open[static_cast<size_t>(y) * w + x] = 1;
      todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        EXPECT_TRUE(Black(m, x, y) || open[static_cast<size_t>(y) * w + x])
            << "enclosed hole at " << x << "," << y;
  }
}

// The hedgehogs are black with brown and dark-brown markings, faces and feet too.
TEST(Hedgehogs, AreBlackWithBrownAndDarkBrownOnly) {
  for (int slot : {3, 5, 7, 9, 38}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    for (uint32_t p : DecodedSlot(slot).pixels) {
      p = Rgb24(p);
      EXPECT_TRUE(p == 0 || p == 0x804000u || p == 0x602000u) << std::hex << p;
    }
  }
}

}  // namespace
}  // namespace quorla
