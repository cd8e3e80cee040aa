#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine_fixture.h"
#include "raster/text_mask.h"

namespace quorla::testing {
namespace {

// Pixels that differ between two same-sized surfaces, as their bounding box and count.
struct Diff {
  int count = 0;
  Rect box;
};
Diff Compare(const Surface& a, const Surface& b) {
  Diff d;
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y)) {
        ++d.count;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (d.count) d.box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return d;
}

using DrawTest = EngineTest;

TEST_F(DrawTest, CurledBallChangesOnlyItsOwn33x33) {
  Start();
  const Surface before = Back();
  scene.HogDir[0] = 1;
  DrawHedgehog(scene, 3, 100, 200, 0);
  const Diff d = Compare(before, Back());
  EXPECT_EQ(d.count, 33 * 33);
  EXPECT_EQ(d.box, (Rect{100, 200, 33, 33}));
}

TEST_F(DrawTest, UncurledChangesTopRowsAndMirrorsForMinusOne) {
  Start();
  const Surface before = Back();
  scene.HogDir[0] = 1;
  DrawHedgehog(scene, 38, 100, 200, 0);
  Diff d = Compare(before, Back());
  EXPECT_EQ(d.box, (Rect{100, 200, 74, 28}));
  EXPECT_EQ(Back().At(173, 210), kSnout);  // snout at the right as stored
  EXPECT_EQ(Back().At(100, 210), kBody);

  Back() = before;
  scene.HogDir[0] = -1;
  DrawHedgehog(scene, 38, 100, 200, 0);
  d = Compare(before, Back());
  EXPECT_EQ(d.box, (Rect{100, 200, 74, 28}));  // rows 28..32 of the box untouched
  EXPECT_EQ(Back().At(100, 210), kSnout);      // mirrored: snout at the left
  EXPECT_EQ(Back().At(173, 210), kBody);
}

TEST_F(DrawTest, HalfPixelPositionsRoundToEvenForReadAndWrite) {
  Start();
  const Surface clean = Back();
  scene.HogDir[0] = 1;
  DrawHedgehog(scene, 3, 100.5f, 50.5f, 0);
  Surface atHalf = Back();
  Back() = clean;
  DrawHedgehog(scene, 3, 100, 50, 0);
  EXPECT_EQ(Compare(atHalf, Back()).count, 0) << "100.5 draws at 100";

  Back() = clean;
  DrawHedgehog(scene, 3, 101.5f, 51.5f, 0);
  EXPECT_EQ(Compare(clean, Back()).box, (Rect{102, 52, 33, 33})) << "101.5 draws at 102";
  EraseSprite(scene, 101.5f, 51.5f, 10);
  EXPECT_EQ(Compare(clean, Back()).count, 0) << "the erase restores the same box";
}

TEST_F(DrawTest, PlayerOffTheLeftEdgeDrawsOnlyWhatIsOnScreen) {
  Start();
  scene.PlayerCard[0] = 22;
  scene.PlayerPose[0] = 0;
  ComposePlayer(scene, 0);
  const Surface before = Back();
  DrawPlayer(scene, 0, -145, 300);
  EXPECT_EQ(Compare(before, Back()).count, 0);
  DrawPlayer(scene, 0, -100, 300);
  const Diff d = Compare(before, Back());
  EXPECT_GT(d.count, 0);
  EXPECT_GE(d.box.x, 0);
  EXPECT_LT(d.box.Right(), 45 + 1);
  // Nothing wraps round to the right edge.
  for (int y = 300; y < 441; ++y)
    for (int x = 700; x < 800; ++x) ASSERT_EQ(Back().At(x, y), before.At(x, y));
}

TEST_F(DrawTest, CompositeShowsGrassAtCardCornersAndOutsideTheSprites) {
  Start();
  scene.PlayerCard[1] = 30;
  for (int16_t pose : {0, 1, 2, 3, 4}) {
    scene.PlayerPose[1] = pose;
    ComposePlayer(scene, 1);
    Back() = Background().Picture();
    const int X = 200, Y = 150;
    DrawPlayer(scene, 1, X, Y);
    // The twelve corner pixels of the card body (55, 14) .. (125, 109).
    const int corners[12][2] = {{0, 0},  {1, 0},  {0, 1},  {70, 0},  {69, 0},  {70, 1},
                                {0, 95}, {1, 95}, {0, 94}, {70, 95}, {69, 95}, {70, 94}};
    for (const auto& c : corners) {
      const int x = X + 55 + c[0], y = Y + 14 + c[1];
      // The synthetic flamingo covers the right strip of each pose box only.
      const SpriteDim d = kSpriteSize[PoseSizeIndex(pose)];
      const int offsets[5][2] = {{6, 0}, {0, 45}, {49, 45}, {60, 45}, {39, 0}};
      const int px = 55 + c[0] - offsets[pose][0], py = 14 + c[1] - offsets[pose][1];
      const bool flamingo = px >= d.w - 20 && px < d.w - 2 && py >= 0 && py < d.h;
      if (!flamingo) {
        EXPECT_EQ(Back().At(x, y), Background().At(x, y)) << pose << " " << x << "," << y;
      }
    }
    EXPECT_EQ(Back().At(X + 60, Y + 50), Rgb(200, 200, 30)) << "card face opaque";
    EXPECT_EQ(Back().At(X + 10, Y + 130), Background().At(X + 10, Y + 130)) << "outside both";
  }
}

TEST_F(DrawTest, ComposedPosesSitFlushWithTheCompositeEdges) {
  Start();
  scene.PlayerCard[0] = 22;
  scene.PlayerPose[0] = 1;
  ComposePlayer(scene, 0);
  const Surface& mask = scene.surfaces.CardMask[0];
  // Pose 1: 145 x 76 from row 45; its opaque strip is columns 125..142.
  EXPECT_EQ(mask.At(142, 45), kBlack);
  EXPECT_EQ(mask.At(142, 120), kBlack);
  EXPECT_EQ(mask.At(142, 121), kWhite);
  scene.PlayerPose[0] = 2;
  ComposePlayer(scene, 0);
  EXPECT_EQ(scene.surfaces.CardMask[0].At(142, 140), kBlack) << "pose 2 reaches the corner";
}

// Records where wicket numbers are printed.
struct LabelHost : ScriptedHost {
  using ScriptedHost::ScriptedHost;
  TextSize MeasureLabel(int) override { return {15, 19}; }
  void PrintLabel(int i, int x, int y) override {
    calls.push_back({i, x, y});
    ScriptedHost::PrintLabel(i, x, y);
  }
  std::vector<std::array<int, 3>> calls;
};

TEST(Wicket, NumberCellIsCentredAndEndsThreePixelsBelowTheTop) {
  Scene scene;
  HeadlessHost::Options o;
  o.width = 400, o.height = 300;
  LabelHost host(scene, o);
  host.StartUp();
  FillSyntheticSprites(scene);
  scene.WicketX[3] = 100, scene.WicketY[3] = 120;
  DrawWicket(scene, 3);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0][0], 3);
  EXPECT_EQ(host.calls[0][1], 112);  // 100 + (40 - 15) / 2 = 112.5, to even
  EXPECT_EQ(host.calls[0][2] + 19, 123);
  EXPECT_EQ(host.BackingImage().At(100, 130), kBlack) << "the post is ANDed on";
}

TEST_F(DrawTest, RedrawOrderFollowsKeysAndKeepsIdOrderForTies) {
  Start();
  SetSettings(3, 3, 5, 4);
  for (int k = 0; k < 3; ++k) {
    scene.PlayerCard[k] = static_cast<int16_t>(22 + k);
    scene.PlayerPose[k] = 0;
    ComposePlayer(scene, static_cast<int16_t>(k));
    scene.HogDir[k] = 1;
    scene.HogFrame[k] = static_cast<float>(k + 1);
  }
  // Player 0 and hedgehog 0 have equal keys and overlap: the hedgehog is drawn
  // after the player, so it covers the card.
  scene.PlayerX[0] = 100, scene.PlayerY[0] = 100;  // key 210
  scene.HogX[0] = 160, scene.HogY[0] = 180;        // key 210, over the card body
  // Hedgehog 1 with a smaller key than player 1 is covered by the card.
  scene.PlayerX[1] = 400, scene.PlayerY[1] = 100;  // key 210
  scene.HogX[1] = 460, scene.HogY[1] = 170;        // key 200
  scene.Shown[ShownPlayer(0)] = scene.Shown[ShownHog(0)] = kTrue;
  scene.Shown[ShownPlayer(1)] = scene.Shown[ShownHog(1)] = kTrue;
  RedrawScene(scene);
  EXPECT_EQ(Back().At(170, 190), Rgb(101, 64, 0)) << "ball 0 over card 0";
  EXPECT_EQ(Back().At(470, 180), Rgb(200, 200, 23)) << "card 1 over ball 1";

  // Equal keys for a player and a wicket: the wicket is drawn last, over the card.
  scene.WicketX[0] = 170, scene.WicketY[0] = 180;  // key 210
  scene.Shown[ShownWicket(0)] = kTrue;
  RedrawScene(scene);
  EXPECT_EQ(Back().At(170, 185), kBlack) << "wicket post over card";
}

TEST_F(DrawTest, RedrawTwiceLeavesTheImageOfOnce) {
  Start();
  SetSettings(3, 7, 5, 4);
  for (int k = 0; k < 3; ++k) {
    scene.PlayerCard[k] = static_cast<int16_t>(26 + k);
    scene.PlayerPose[k] = static_cast<int16_t>(k);
    ComposePlayer(scene, static_cast<int16_t>(k));
    scene.PlayerX[k] = 50.0f + 150 * k, scene.PlayerY[k] = 200.5f + 7 * k;
    scene.HogX[k] = 90.0f + 150 * k, scene.HogY[k] = 290.0f;
    scene.HogFrame[k] = k == 2 ? 18.5f : 1.0f + k;
    scene.HogDir[k] = k == 2 ? -1 : 1;
  }
  for (int i = 0; i < 7; ++i)
    scene.WicketX[i] = static_cast<int16_t>(40 + 90 * i), scene.WicketY[i] = 260;
  scene.Shown.fill(kTrue);
  RedrawScene(scene);
  const Surface once = Back();
  RedrawScene(scene);
  EXPECT_EQ(Compare(once, Back()).count, 0);
}

// Numbers printed as antialiased text is: a darkening that darkens further when
// printed over itself, so a print left out, or made once too often, shows.
class StampingHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  TextSize MeasureLabel(int) override { return {12, 14}; }
  void PrintLabel(int, int x, int y) override { StampText(BackingImage(), mask_, x, y); }
  Rect LabelBounds(int) override { return mask_.ink; }

 private:
  TextMask mask_ = [] {
    TextMask m;
    m.cellW = 12, m.cellH = 14;
    m.ink = {-16, -3, 44, 8};  // overhanging its cell, and the wicket's box
    m.keep = Surface(44, 8, Rgb(200, 128, 90));
    m.keep.At(3, 3) = kBlack;
    m.keep.At(0, 7) = kWhite;
    return m;
  }();
};

// Two scenes played alike, one drawing every item at every redraw: the other, which
// leaves out the draws that change nothing, must show the same pixels throughout.
TEST(Redraw, LeavingOutSettledDrawsShowsWhatDrawingEverythingShows) {
  EngineTest::SetSettings(2, 3, 5, 4);
  struct Run {
    Scene scene;
    std::unique_ptr<StampingHost> host;
    uint64_t pixels = 0;
  };
  std::array<Run, 2> runs;
  for (Run& r : runs) {
    HeadlessHost::Options o;
    o.width = 400, o.height = 300;
    r.host = std::make_unique<StampingHost>(r.scene, o);
    r.host->StartUp();
    FillSyntheticSprites(r.scene);
    StartField(r.scene, r.host->BackingImage());
    Scene& s = r.scene;
    for (int k = 0; k < 2; ++k) {
      s.PlayerCard[k] = static_cast<int16_t>(22 + k);
      s.PlayerPose[k] = static_cast<int16_t>(k);
      ComposePlayer(s, static_cast<int16_t>(k));
      s.HogDir[k] = 1;
      s.HogFrame[k] = static_cast<float>(k + 1);
    }
    s.PlayerX = {60, 230, 0}, s.PlayerY = {80, 90, 0};
    s.HogX = {320, 250, 0}, s.HogY = {40, 260, 0};
    // Wicket 0's number lies on player 0's card, wicket 1 over hedgehog 1; player 1,
    // hedgehog 0 and wicket 2 stand apart.
    s.WicketX = {140, 255, 20}, s.WicketY = {110, 262, 250};
    s.Shown.fill(kFalse);
    for (int id : {0, 1, 3, 4, 6, 7}) s.Shown[id] = kTrue;
  }
  // Each step changes both scenes alike and redraws them.
  auto step = [&](const char* what, auto change) {
    for (size_t i = 0; i < runs.size(); ++i) {
      change(runs[i].scene);
      if (i == 0) runs[i].scene.LastDraws = {};  // every draw made
      const uint64_t before = PixelsBlitted();
      RedrawScene(runs[i].scene);
      runs[i].pixels += PixelsBlitted() - before;
    }
    const Diff d = Compare(runs[0].host->BackingImage(), runs[1].host->BackingImage());
    EXPECT_EQ(d.count, 0) << what << ": differs in " << d.box.x << "," << d.box.y << " " << d.box.w
                          << "x" << d.box.h;
  };
  for (int i = 0; i < 12; ++i) step("unchanged", [](Scene&) {});
  for (int i = 0; i < 8; ++i)
    step("player 0 walks under wicket 0's number", [](Scene& s) {
      EraseSprite(s, s.PlayerX[0], s.PlayerY[0], kPlayerBoxSize);
      s.PlayerX[0] += 6, s.PlayerY[0] += 1.5f;
    });
  step("wicket 2 appears", [](Scene& s) { s.Shown[8] = kTrue; });
  for (int i = 0; i < 20; ++i) step("unchanged, everything settles", [](Scene&) {});
  step("a new pose, not erased", [](Scene& s) {
    s.PlayerPose[1] = 4;
    ComposePlayer(s, 1);
  });
  step("hedgehog 1 uncurls facing left", [](Scene& s) {
    EraseSprite(s, s.HogX[1], s.HogY[1], kHogBoxSize);
    s.HogFrame[1] = 18.5f, s.HogDir[1] = -1;
  });
  step("an erase through nothing but the overhang of a settled number",
       [](Scene& s) { EraseSprite(s, -55, 215, kHogBoxSize); });
  for (int i = 0; i < 12; ++i) step("unchanged again", [](Scene&) {});
  EXPECT_LT(runs[1].pixels, runs[0].pixels) << "settled draws were left out";
}

TEST_F(DrawTest, ItemsBeyondTheSettingsSortBehindEveryRealItem) {
  Start();
  SetSettings(1, 3, 5, 4);
  // Player 1 does not take part, so its key is 15000 whatever its y: if shown it
  // would be drawn after wicket 0 even though it stands far lower on the screen.
  scene.PlayerCard[1] = 22;
  ComposePlayer(scene, 1);
  scene.PlayerX[1] = 100, scene.PlayerY[1] = 100;
  scene.WicketX[0] = 170, scene.WicketY[0] = 195;  // key 225, above the player's 210
  scene.Shown.fill(kFalse);
  scene.Shown[ShownPlayer(1)] = scene.Shown[ShownWicket(0)] = kTrue;
  RedrawScene(scene);
  EXPECT_EQ(Back().At(170, 200), Rgb(200, 200, 22)) << "card drawn over the wicket post";
  SetSettings(2, 3, 5, 4);
  Back() = Background().Picture();
  RedrawScene(scene);
  EXPECT_EQ(Back().At(170, 200), kBlack) << "counted: key 210 < 225, the wicket on top";
}

// What creation and release really do: every surface holds pixels of its size
// after creation, the sprites are asked for by number in slot order, and after
// release nothing holds pixels and nothing is drawn.
TEST(Surfaces, EveryOneHoldsPixelsAfterCreationAndNoneAfterRelease) {
  struct LoadLog : HeadlessHost {
    using HeadlessHost::HeadlessHost;
    std::vector<int> ids;
    bool LoadBitmap(int id, Surface& out) override {
      ids.push_back(id);
      return HeadlessHost::LoadBitmap(id, out);
    }
  };
  Scene scene;
  HeadlessHost::Options o;
  o.width = 64, o.height = 48;
  LoadLog host(scene, o);
  host.StartUp();
  const Surfaces& f = scene.surfaces;
  const auto ids = AllBitmapIds();
  EXPECT_EQ(host.ids, std::vector<int>(ids.begin(), ids.end()));
  for (int k = 0; k < kSlotCount; ++k) {
    if (k == 1) {
      EXPECT_FALSE(f.SpriteSlot[k].Valid()) << "slot 1 holds nothing";
      continue;
    }
    const SpriteDim d = kSpriteSize[BitmapInfoForSlot(k).sizeIndex];
    EXPECT_EQ(f.SpriteSlot[k].Width(), d.w) << k;
    EXPECT_EQ(f.SpriteSlot[k].Height(), d.h) << k;
  }
  EXPECT_EQ(f.BackgroundImage.Bounds(), (Rect{0, 0, 64, 48}));
  EXPECT_EQ(f.ScratchImage.Bounds(), (Rect{0, 0, 145, 141}));
  for (int k = 0; k < kMaxPlayers; ++k) {
    EXPECT_EQ(f.CardImage[k].Bounds(), (Rect{0, 0, 145, 141})) << k;
    EXPECT_EQ(f.CardMask[k].Bounds(), (Rect{0, 0, 145, 141})) << k;
  }
  EXPECT_FALSE(SurfacesEmpty(scene));

  host.Close();
  EXPECT_TRUE(SurfacesEmpty(scene));
  // Drawing after release is refused and counted.
  scene.Shown.fill(kTrue);
  DrawWicket(scene, 0);
  RedrawScene(scene);
  EXPECT_GT(scene.DrawsWithoutSurfaces, 0);
  EXPECT_TRUE(host.BackingImage().Dirty().Empty()) << "nothing painted after release";
}

}  // namespace
}  // namespace quorla::testing
