// The preview's tiling bounds, picture and order of calls against a fake host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "preview/preview.h"
#include "resources/catalogue.h"

namespace quorla {
namespace {

using ::testing::ElementsAre;

TEST(PreviewTiles, FlooredBounds) {
  // 152 x 112: columns 0..1, rows 0..1 at y = 14 and 74.
  EXPECT_THAT(PreviewTiles(152, 112), ElementsAre(PreviewTile{0, 14}, PreviewTile{0, 74},
                                                  PreviewTile{80, 14}, PreviewTile{80, 74}));
  // Height 100: 12.5 and 72.5 round to the even neighbour.
  EXPECT_THAT(PreviewTiles(152, 100), ElementsAre(PreviewTile{0, 12}, PreviewTile{0, 72},
                                                  PreviewTile{80, 12}, PreviewTile{80, 72}));
  // Width 160: columns 0..2, the last one wholly outside.
  const auto t = PreviewTiles(160, 112);
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t.back(), (PreviewTile{160, 74}));
  EXPECT_EQ(PreviewTiles(0, 0).size(), 1u);
}

struct FakeHost : PreviewPlatform {
  std::vector<std::string> log;
  Rect client{0, 0, 152, 112};
  bool exists = true;
  int visibleChecks = 3;  // visible for this many checks
  Surface image;
  int waits = 0;
  bool throwOnWait = false;
  int scale = 1;

  void CreateWindows() override { log.push_back("CreateWindows"); }
  void PutPictureInHost(uintptr_t h) override { log.push_back("InHost " + std::to_string(h)); }
  Rect HostClientArea(uintptr_t) override {
    log.push_back("HostClientArea");
    return exists ? client : Rect{};
  }
  void PlacePicture(int32_t w, int32_t h) override {
    log.push_back("PlacePicture " + std::to_string(w) + "x" + std::to_string(h));
    image = Surface(w, h, kSkyColour);
  }
  Surface& PictureImage() override { return image; }
  void RefreshPicture() override { log.push_back("Refresh"); }
  void Pump() override { log.push_back("Pump"); }
  void WaitAndPump() override {
    log.push_back("WaitAndPump");
    ++waits;
    if (throwOnWait) throw 1;
  }
  bool HostVisible(uintptr_t) override {
    log.push_back("HostVisible");
    return exists && visibleChecks-- > 0;
  }
  int PictureScale(uintptr_t) override { return scale; }
  void DestroyWindows() override { log.push_back("DestroyWindows"); }
};

TEST(RunPreview, DrawsThenWaitsWhileTheHostIsVisible) {
  FakeHost h;
  h.visibleChecks = 2;
  RunPreview(h, 4242u);
  EXPECT_THAT(h.log,
              ElementsAre("CreateWindows", "InHost 4242", "HostClientArea", "PlacePicture 152x112",
                          "Refresh", "Pump", "Refresh", "Pump", "HostVisible", "WaitAndPump",
                          "HostVisible", "WaitAndPump", "HostVisible", "DestroyWindows"));
  const Surface& p = h.image;
  ASSERT_EQ(p.Width(), 152);
  auto rgb = [&](int x, int y) { return p.At(x, y) & 0xFFFFFFu; };
  Surface tile, ball, mask, wicket;
  ASSERT_TRUE(LoadBuiltInBitmap(2, tile));
  ASSERT_TRUE(LoadBuiltInBitmap(5, ball));
  ASSERT_TRUE(LoadBuiltInBitmap(6, mask));
  ASSERT_TRUE(LoadBuiltInBitmap(4, wicket));
  // Sky above y = 14, grass from it, the second row from 74, the second column from 80.
  EXPECT_EQ(rgb(100, 13), kSkyColour & 0xFFFFFF);
  EXPECT_EQ(rgb(100, 14), tile.At(20, 0) & 0xFFFFFF);
  EXPECT_EQ(rgb(100, 80), tile.At(20, 6) & 0xFFFFFF);
  // The wicket ANDed at (10, 6): its black pixels darken, its white ones leave the sky.
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 40; ++x)
      if ((wicket.At(x, y) & 0xFFFFFF) == 0) {
        EXPECT_EQ(rgb(10 + x, 6 + y), 0u);
      }
  // A white wicket pixel over the sky keeps the sky.
  int whiteOverSky = 0;
  for (int y = 0; y < 14 - 6; ++y)
    for (int x = 0; x < 40; ++x)
      if ((wicket.At(x, y) & 0xFFFFFF) == 0xFFFFFF) {
        EXPECT_EQ(rgb(10 + x, 6 + y), kSkyColour & 0xFFFFFF);
        ++whiteOverSky;
      }
  EXPECT_GT(whiteOverSky, 0);
  // The hedgehog at (107, 67): masked image over grass.
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 33; ++x) {
      const bool opaque = (mask.At(x, y) & 0xFFFFFF) == 0;
      const uint32_t under = tile.At((107 + x) - 80, (67 + y) < 74 ? 67 + y - 14 : 67 + y - 74);
      EXPECT_EQ(rgb(107 + x, 67 + y), opaque ? (ball.At(x, y) & 0xFFFFFF) : (under & 0xFFFFFF))
          << x << "," << y;
    }
}

// On a monitor at scale N the picture is the one of a host N times smaller, in N x N
// blocks; the strips beside the last blocks repeat them.
TEST(RunPreview, AtAScaleThePictureOfTheLogicalHostIsShownInBlocks) {
  Surface surfaces[4];
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(LoadBuiltInBitmap(kPreviewBitmaps[k], surfaces[k]));
  for (const int n : {2, 3}) {
    FakeHost h;
    h.client = {0, 0, 305, 226};
    h.scale = n;
    h.visibleChecks = 0;
    RunPreview(h, 7u);
    const int lw = 305 / n, lh = 226 / n;
    Surface want(lw, lh, kSkyColour);
    DrawPreviewPicture(want, surfaces);
    ASSERT_EQ(h.image.Width(), 305);
    ASSERT_EQ(h.image.Height(), 226);
    int wrong = 0;
    for (int y = 0; y < 226; ++y)
      for (int x = 0; x < 305; ++x)
        wrong += h.image.At(x, y) != want.At(std::min(x / n, lw - 1), std::min(y / n, lh - 1));
    EXPECT_EQ(wrong, 0) << "at scale " << n;
  }
}

TEST(RunPreview, HostHiddenAtTheFirstCheckCleansUpAtOnce) {
  FakeHost h;
  h.visibleChecks = 0;
  RunPreview(h, 1u);
  EXPECT_EQ(h.waits, 0);
  EXPECT_EQ(h.log.back(), "DestroyWindows");
}

TEST(RunPreview, NoSuchWindowDrawsNothingAndReturns) {
  FakeHost h;
  h.exists = false;
  RunPreview(h, 99u);
  EXPECT_EQ(h.image.Width(), 0);
  EXPECT_EQ(h.waits, 0);
  EXPECT_EQ(h.log.back(), "DestroyWindows");
}

TEST(RunPreview, FailureWhileWaitingStillCleansUp) {
  FakeHost h;
  h.throwOnWait = true;
  RunPreview(h, 1u);
  EXPECT_EQ(h.waits, 1);
  EXPECT_EQ(h.log.back(), "DestroyWindows");
}

TEST(RunPreview, MissingNumberDoesNothing) {
  FakeHost h;
  RunPreview(h, std::nullopt);
  EXPECT_TRUE(h.log.empty());
}

}  // namespace
}  // namespace quorla
