/*
 * Runs LayOutCourse on screens of several sizes and checks the scene it leaves: wicket positions,
 * shown flags, cards and the repainted image. Each test calls Start first, so that scene and host
 * exist, then passes in a zeroed finished array for the layout to fill. The placement and card
 * tests work from scene fields, the last one from pixels.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine_fixture.h"

namespace quorla::testing {
namespace {

using CourseTest = EngineTest;

// Boxes are 40 wide and run from 17 above WicketY to 34 below it, so rows 51 apart still clash
// when k is the lower one.
bool Overlap(const Scene& s, int i, int k) {
  return s.WicketX[k] < s.WicketX[i] + 40 && s.WicketX[i] < s.WicketX[k] + 40 &&
         s.WicketY[i] + 34 >= s.WicketY[k] - 17 && s.WicketY[i] - 17 < s.WicketY[k] + 34;
}

TEST_F(CourseTest, PlacesWicketsApartBelowTheSkyWithThreeSuits) {
  for (int wickets = 3; wickets <= 7; ++wickets) {
    SetSettings(2, wickets, 5, 4);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      Start(800, 600, seed);
      std::array<int16_t, 3> finished{};
      LayOutCourse(scene, finished);
      for (int i = 0; i < 13; ++i)
        EXPECT_EQ(scene.Shown[i] != 0, i >= 6 && i < 6 + wickets) << "flag " << i;
      for (int i = 0; i < wickets; ++i) {
        // The top eighth is sky: 75 rows here, plus the 17 a wicket rises above its y, gives 92.
        EXPECT_GE(scene.WicketY[i], 600 * 0.125 + 17);
        EXPECT_GE(scene.WicketX[i], 0);
        EXPECT_LT(scene.WicketX[i], 800 - 40);
        for (int k = 0; k < i; ++k)
          EXPECT_FALSE(Overlap(scene, i, k)) << seed << ": " << i << "," << k;
      }
      std::set<int> suits;
      // All three players are checked, though the settings let only two take part.
      for (int k = 0; k < 3; ++k) {
        ASSERT_GE(scene.PlayerCard[k], 22);
        ASSERT_LE(scene.PlayerCard[k], 37);
        // Four cards to a suit: card 30 gives (30 - 22) / 4 = 2.
        suits.insert((scene.PlayerCard[k] - 22) / 4);
        EXPECT_TRUE(finished[k]);
        EXPECT_EQ(scene.NextWicket[k], -1);
      }
      EXPECT_EQ(suits.size(), 3u);
    }
  }
}

TEST_F(CourseTest, CourtCardsComeTwiceAsOftenAsPipCards) {
  Start();
  std::array<int, 4> variants{};
  std::array<int16_t, 3> finished{};
  for (int match = 0; match < 3000; ++match) {
    LayOutCourse(scene, finished);
    for (int k = 0; k < 3; ++k) ++variants[(scene.PlayerCard[k] - 22) % 4];
  }
  const double total = 9000;
  // Weights 1:1:2:2 add up to 6, hence 1/6 and 1/3.
  EXPECT_NEAR(variants[0] / total, 1 / 6.0, 0.02);
  EXPECT_NEAR(variants[1] / total, 1 / 6.0, 0.02);
  EXPECT_NEAR(variants[2] / total, 1 / 3.0, 0.02);
  EXPECT_NEAR(variants[3] / total, 1 / 3.0, 0.02);
}

TEST_F(CourseTest, TinyScreensFinishTheLayout) {
  SetSettings(3, 7, 5, 4);
  for (auto [w, h] : {std::pair{1, 1}, {100, 80}, {40, 34}, {2, 600}}) {
    Start(w, h, 7);
    std::array<int16_t, 3> finished{};
    LayOutCourse(scene, finished);
    EXPECT_TRUE(host->Alive()) << w << "x" << h;
  }
}

TEST_F(CourseTest, WipesThePreviousMatchAndDrawsNumberedWickets) {
  Start();
  std::array<int16_t, 3> finished{};
  Fill(Back(), 0, 0, 800, 600, Rop::Blackness);  // leftovers of a match
  LayOutCourse(scene, finished);
  // Row 5 lies above the highest wicket top, row 75, so no wicket can hide a leftover here.
  EXPECT_EQ(Back().At(5, 5), Background().At(5, 5));
  EXPECT_EQ(Back().At(scene.WicketX[0], scene.WicketY[0] + 20), kBlack) << "post drawn";
  EXPECT_EQ(host->Presents(), 1);
}

}  // namespace
}  // namespace quorla::testing
