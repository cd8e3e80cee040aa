/*
 * Drives the engine's walking, rolling, aiming, bouncing and whole matches on the headless host
 * and checks them by step count, position and virtual time. The settings are made first, then
 * Start builds a fresh scene and host. From there a test either calms the field and calls one
 * engine function directly, or hands control to PlayMatches. In the second case the present hook
 * and an observer are the only view into the running game, and the hook must close the host or a
 * time or pump limit must do it. Observers are locals, so the scene's pointer to them is cleared
 * once play returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine_fixture.h"

namespace quorla::testing {
namespace {

using PlayTest = EngineTest;

// A field with one far-away wicket and the players parked off the play area.
void Quiet(Scene& s) {
  // This overwrites wickets, balls, players and aims together, so a test calls it first and then
  // places what it needs. Wickets other than the first end up at 0,0 and can still matter to code
  // that looks at all of them.
  s.WicketX.fill(0);
  s.WicketY.fill(0);
  s.WicketX[0] = 700, s.WicketY[0] = 100;
  for (int k = 0; k < 3; ++k) {
    s.PlayerX[k] = -1000, s.PlayerY[k] = -1000;
    // The balls lie at x 50, 250 and 450, far enough apart that a test moving one of them does not
    // meet another by accident.
    s.HogX[k] = 50.0f + 200 * k, s.HogY[k] = 500;
    s.HogFrame[k] = 1, s.HogDir[k] = 1;
    s.NextWicket[k] = 0;
  }
}

// 108 pixels in 18 presents is 6 pixels a step. Step 17 is already past the target at 102, and the
// walk still takes one more, so callers must not expect the player to stop exactly on the target.
TEST_F(PlayTest, WalkOfHundredPixelsTakesEighteenStepsAndOvershootsByEight) {
  SetSettings(1, 3, 5, 4);
  Start();
  Quiet(scene);
  scene.PlayerX[0] = 0, scene.PlayerY[0] = 300;
  WalkPlayer(scene, 0, 100, 300);
  EXPECT_EQ(host->Presents(), 18);
  EXPECT_FLOAT_EQ(scene.PlayerX[0], 108);
  EXPECT_FLOAT_EQ(scene.PlayerY[0], 300);
}

TEST_F(PlayTest, WalkStepsWaitForTheSpeedsFrameDelay) {
  // The delay is (9 - speed) * 25 ms: 200 at speed 1, 100 at 5, 25 at 8 and none at 9.
  for (int speed : {1, 5, 8, 9}) {
    SetSettings(1, 3, speed, 4);
    Start();
    Quiet(scene);
    scene.PlayerX[0] = 0, scene.PlayerY[0] = 300;
    std::vector<uint64_t> at;
    // The hook refers to this round's vector. The next round's Start replaces the host and the
    // hook with it, so times from two speeds never mix.
    host->onPresent = [&](HeadlessHost& h) { at.push_back(h.VirtualMs()); };
    WalkPlayer(scene, 0, 100, 300);
    ASSERT_EQ(at.size(), 18u);
    for (size_t i = 1; i < at.size(); ++i)
      EXPECT_EQ(at[i] - at[i - 1], static_cast<uint64_t>((9 - speed) * 25)) << speed;
    // A zero gap alone would also fit a wait that ends at once; at full speed the host must not be
    // asked to wait at all.
    if (speed == 9) {
      EXPECT_EQ(host->Waits(), 0);
    }
  }
}

// With no distance to cover, dividing it by a step count of zero would give NaN, which would then
// stick in the position. The walk still presents one frame, and the roll must leave a step of
// exactly 0 in the scene.
TEST_F(PlayTest, ZeroDistanceMovesNothing) {
  SetSettings(1, 3, 5, 4);
  Start();
  Quiet(scene);
  scene.PlayerX[0] = 10, scene.PlayerY[0] = 300;
  WalkPlayer(scene, 0, 10, 300);
  EXPECT_EQ(host->Presents(), 1);
  EXPECT_EQ(scene.PlayerX[0], 10);
  RollHedgehog(scene, 1, scene.HogX[1], scene.HogY[1]);
  EXPECT_FALSE(std::isnan(scene.HogX[1]));
  EXPECT_EQ(scene.StepX, 0);
}

// One ball step against one wicket: the step before, where the ball is, and the step wanted after.
// The hit flag is read from ThroughShot being cleared, and facingLeft is the value left in the
// flag passed by reference.
struct PostCase {
  float stepX, stepY;
  float dx, y;  // ball x relative to the wicket's x; ball y
  float wantX, wantY;
  bool hit;
  bool facingLeft;
};

TEST_F(PlayTest, PostRulesAtTheirIntervalEdges) {
  SetSettings(1, 3, 5, 4);
  Start();
  const float wy = 300;
  // Rolling right, three outcomes follow each other across a post: the x step reverses, the y step
  // reverses, or the ball glances off with x times 1.25 and y times 0.8, as 6,3 becomes 7.5,2.4.
  // The second post repeats them 38 pixels further on: -27.5 and 10.5 both reverse x, -22 and 16
  // both reverse y, -9 and 29 both glance. Rolling left mirrors the order. A ball falling straight
  // down has no x step to scale, so it gets 3 pixels sideways instead.
  const PostCase cases[] = {
      // Rolling right, in the downward band.
      {6, 3, -27.5f, wy, -6, 3, true, true},
      {6, 3, -28, wy, 6, 3, false, false},
      {6, 3, -22, wy, 6, -3, true, false},
      {6, 3, -9.25f, wy, 6, -3, true, false},
      {6, 3, -9, wy, 7.5f, 2.4f, true, false},
      {6, 3, -3, wy, 6, 3, false, false},
      {6, 3, 10, wy, 6, 3, false, false},
      {6, 3, 10.5f, wy, -6, 3, true, true},
      {6, 3, 16, wy, 6, -3, true, false},
      {6, 3, 29, wy, 7.5f, 2.4f, true, false},
      {6, 3, 35, wy, 6, 3, false, false},
      // Outside the band: nothing.
      {6, 3, -27.5f, wy + 3, 6, 3, false, false},
      {6, 3, -27.5f, wy - 3, 6, 3, false, false},
      // The upward band.
      {6, -3, -27.5f, wy + 10, -6, -3, true, true},
      {6, -3, -27.5f, wy + 8, 6, -3, false, false},
      // Rolling left.
      {-6, 3, 29, wy, 6, 3, true, false},
      {-6, 3, -9, wy, 6, 3, true, false},
      {-6, 3, -3, wy, -6, 3, false, true},
      {-6, 3, -22, wy, -6, -3, true, true},
      {-6, 3, -27.5f, wy, -7.5f, 2.4f, true, true},
      {-6, 3, 15.5f, wy, -7.5f, 2.4f, true, true},
      // Straight down.
      {0, 3, -21, wy, 0, -3, true, false},
      {0, 3, -10.5f, wy, 3, -3, true, false},  // R1 then R3
      {0, 3, -25, wy, -3, 3, true, false},
      {0, 3, 12, wy, -3, 3, true, false},
      {0, 3, -6, wy, 3, 3, true, false},
      {0, 3, 28.5f, wy, 3, -3, true, false},
      {0, 3, -5, wy, 0, 3, false, false},
  };
  for (const PostCase& c : cases) {
    Quiet(scene);
    scene.WicketX[0] = 400, scene.WicketY[0] = static_cast<int16_t>(wy);
    // All three wickets are in play, so the other two are moved out of reach; otherwise their
    // posts could act on the same ball.
    scene.WicketX[1] = scene.WicketX[2] = 2000;
    scene.HogX[0] = 400 + c.dx, scene.HogY[0] = c.y;
    scene.StepX = c.stepX, scene.StepY = c.stepY;
    // Set afresh for each case because a bounce clears it, which is how a hit is told from a pass
    // that leaves the step unchanged.
    scene.ThroughShot = kTrue;
    scene.NextWicket[0] = 2;  // passing through another wicket: 0 acts
    // The flag goes in as the current facing and may be changed by the call. A straight fall
    // starts as facing right.
    bool left = c.stepX < 0;
    BounceOffPosts(scene, 0, left);
    EXPECT_FLOAT_EQ(scene.StepX, c.wantX) << c.stepX << " " << c.dx << " " << c.y;
    EXPECT_FLOAT_EQ(scene.StepY, c.wantY) << c.stepX << " " << c.dx << " " << c.y;
    EXPECT_EQ(scene.ThroughShot == kFalse, c.hit) << c.stepX << " " << c.dx;
    EXPECT_EQ(left, c.facingLeft) << c.stepX << " " << c.dx;
  }
}

// Both calls use the offset of -27.5 that reverses the ball in the table of post rules. At wicket
// 0, which is the player's next, nothing happens; at wicket 1 the same approach bounces. The
// second call relies on the first having left the step and ThroughShot untouched.
TEST_F(PlayTest, AnAimedShotPassesItsOwnWicketButNotAnothers) {
  SetSettings(1, 3, 5, 4);
  Start();
  Quiet(scene);
  scene.WicketX[0] = 400, scene.WicketY[0] = 300;
  scene.WicketX[1] = 100, scene.WicketY[1] = 300;
  scene.WicketX[2] = 2000;
  scene.HogX[0] = 400 - 27.5f, scene.HogY[0] = 300;
  scene.StepX = 6, scene.StepY = 3;
  scene.ThroughShot = kTrue;
  scene.NextWicket[0] = 0;
  bool left = false;
  BounceOffPosts(scene, 0, left);
  EXPECT_EQ(scene.StepX, 6);
  EXPECT_TRUE(scene.ThroughShot);
  scene.HogX[0] = 100 - 27.5f;
  BounceOffPosts(scene, 0, left);
  EXPECT_EQ(scene.StepX, -6);
  EXPECT_FALSE(scene.ThroughShot);
}

TEST_F(PlayTest, CurledBallsThatMeetBothUncurlAndTheRollStops) {
  SetSettings(2, 3, 9, 4);
  Start();
  Quiet(scene);
  scene.HogX[0] = 100, scene.HogY[0] = 400;
  scene.HogX[1] = 112, scene.HogY[1] = 400;
  // The target is 300 pixels away, so a single present shows that the contact ended the roll and
  // not the distance.
  RollHedgehog(scene, 0, 400, 400);
  EXPECT_EQ(host->Presents(), 1);
  EXPECT_EQ(scene.HogFrame[0], 18.5f);
  EXPECT_EQ(scene.HogFrame[1], 18.5f);
  // Ball 0 first rolls one 6-pixel step to 106. The contact then pushes each ball 12 pixels away
  // from the other, to 94 and 124, so they end 30 apart instead of 6.
  EXPECT_FLOAT_EQ(scene.HogX[0], 106 - 12);
  EXPECT_FLOAT_EQ(scene.HogX[1], 112 + 12);
}

TEST_F(PlayTest, BallsBounceOffTheEdgesAndTheSkyLine) {
  SetSettings(1, 3, 9, 4);
  Start(800, 600);
  struct {
    float x, y, tx, ty;
    bool checkX;
    bool expectBelowStart;  // final coordinate below the start value
  } cases[] = {
      {760, 300, 1200, 300, true, true},   // right edge: comes back left
      {10, 300, -400, 300, true, false},   // left edge: comes back right
      {300, 90, 300, -300, false, false},  // sky line at 75: turns down
      {300, 560, 300, 1000, false, true},  // bottom: turns up
  };
  // Each target lies far beyond the edge, so without a bounce the ball would end past its start on
  // that side. Only the direction is checked, which leaves the exact resting place free.
  for (const auto& c : cases) {
    Quiet(scene);
    scene.HogX[0] = c.x, scene.HogY[0] = c.y;
    RollHedgehog(scene, 0, c.tx, c.ty);
    const float end = c.checkX ? scene.HogX[0] : scene.HogY[0];
    const float start = c.checkX ? c.x : c.y;
    EXPECT_EQ(end < start, c.expectBelowStart) << c.x << "," << c.y << " -> " << end;
  }
}

TEST_F(PlayTest, RollsSlowDownStepByStepBelowSpeedSix) {
  for (int speed : {5, 6}) {
    SetSettings(1, 3, speed, 4);
    Start();
    Quiet(scene);
    scene.HogX[0] = 100, scene.HogY[0] = 400;
    std::vector<uint64_t> at;
    host->onPresent = [&](HeadlessHost& h) { at.push_back(h.VirtualMs()); };
    // 180 pixels at 6 a step are 30 steps and one more. At speed 5 the gaps grow by 1 ms each, 0,
    // 1, 2 up to 29, which adds 435 ms to the roll; at speed 6 they are all zero. Presents after
    // the roll may follow, so only the first 31 are compared.
    RollHedgehog(scene, 0, 280, 400);  // 31 steps
    ASSERT_GE(at.size(), 31u);
    for (size_t k = 1; k < 31; ++k)
      EXPECT_EQ(at[k] - at[k - 1], speed < 6 ? k - 1 : 0u) << "speed " << speed << " step " << k;
  }
}

TEST_F(PlayTest, ThroughShotCoinOnlyBetween141And169) {
  SetSettings(1, 3, 5, 4);
  Start();
  struct {
    float d;
    float coinR;
    bool through;
    long draws;
  } cases[] = {
      {140, 0.9f, true, 1},   // no coin below 141
      {150, 0.9f, true, 2},   // coin shows 1
      {150, 0.1f, false, 4},  // coin shows 0: a long shot with its jitter
      {170, 0.9f, false, 4},  // coin drawn, but too far
  };
  for (const auto& c : cases) {
    Quiet(scene);
    scene.WicketX[0] = 400, scene.WicketY[0] = 300;
    // With the ball 7 pixels right of the wicket's x and c.d below it, the distance AimShot
    // reports is exactly c.d, which lets the cases sit close to the limits.
    scene.HogX[0] = 407, scene.HogY[0] = 300 + c.d;
    host->script = {c.coinR, 0.5f, 0.5f, 0.5f};
    // Below 141 no coin is drawn, so its value must leave the script or the next draw would take
    // it in place of 0.5.
    if (c.d < 141) host->script.pop_front();
    // Starting the scene and the earlier cases have drawn numbers too; only those of this shot are
    // to be counted.
    host->draws = 0;
    float d = 0;
    const float steps = AimShot(scene, 0, &d);
    EXPECT_FLOAT_EQ(d, c.d);
    EXPECT_EQ(scene.ThroughShot != 0, c.through) << c.d << " " << c.coinR;
    EXPECT_EQ(host->draws, c.draws) << c.d;
    EXPECT_LE(steps, 60);
    host->script.clear();
  }
}

TEST_F(PlayTest, ShotsNeverExceedSixtySteps) {
  SetSettings(1, 3, 5, 4);
  Start(3840, 2160);
  std::mt19937 g(5);
  // The ranges reach beyond the 3840 x 2160 screen on several sides, so the limit of 60 is also
  // tried with balls and wickets out of view. The null distance pointer shows that this result is
  // optional.
  std::uniform_real_distribution<float> ux(-200, 4000), uy(200, 2300);
  for (int i = 0; i < 2000; ++i) {
    Quiet(scene);
    scene.WicketX[0] = static_cast<int16_t>(ux(g)), scene.WicketY[0] = static_cast<int16_t>(uy(g));
    scene.HogX[0] = ux(g), scene.HogY[0] = uy(g);
    EXPECT_LE(AimShot(scene, 0, nullptr), 60);
  }
  // A ball above its wicket is always played back down, never through.
  Quiet(scene);
  scene.WicketX[0] = 400, scene.WicketY[0] = 300;
  scene.HogX[0] = 390, scene.HogY[0] = 296;
  AimShot(scene, 0, nullptr);
  EXPECT_FALSE(scene.ThroughShot);
  EXPECT_GE(scene.StepY, 2);
  EXPECT_GE(scene.StepX, 3);
}

TEST_F(PlayTest, StepAsideTakesTheFirstFreeSpot) {
  SetSettings(1, 3, 5, 4);
  Start(800, 600);
  Quiet(scene);
  scene.HogX[0] = 300, scene.HogY[0] = 400;
  scene.WicketX[0] = 700, scene.WicketY[0] = 100;
  // A spot is the top left of the standing player. Here x0 is 174 and y0 is 281, up and to the
  // left of the ball at 300,400.
  const float x0 = StandingX(scene, 0), y0 = 400 - 119;
  EXPECT_FLOAT_EQ(x0, 300 - 126);
  auto spot = StepAsideSpot(scene, 0);
  EXPECT_FLOAT_EQ(spot.first, x0);  // own ball never blocks candidate 0
  EXPECT_FLOAT_EQ(spot.second, y0);
  // Candidate 0 blocked by the next wicket: candidate 1.
  scene.WicketX[0] = static_cast<int16_t>(x0 + 60),
  scene.WicketY[0] = static_cast<int16_t>(y0 + 40);
  spot = StepAsideSpot(scene, 0);
  EXPECT_FLOAT_EQ(spot.first, x0 + 57);
  EXPECT_FLOAT_EQ(spot.second, y0);
  // A wicket nobody plays next does not block.
  scene.WicketX[1] = 700, scene.WicketY[1] = 100;
  // Wicket 0 still covers candidate 0, but no player has it as the next one any more, so the first
  // candidate is free again.
  scene.NextWicket = {1, -1, -1};
  spot = StepAsideSpot(scene, 0);
  EXPECT_FLOAT_EQ(spot.first, x0);
}

TEST_F(PlayTest, StepAsideFallsBackToTheLastCandidateWhenAllAreBlocked) {
  SetSettings(3, 7, 5, 4);
  Start(800, 600);
  Quiet(scene);
  scene.HogX[0] = 300, scene.HogY[0] = 400;
  const float x0 = 300 - 126, y0 = 400 - 119;
  // The next wickets of the three players cover candidates 0, 1, 3 and 4.
  const float spots[4][2] = {{x0, y0}, {x0 + 57, y0}, {x0 - 57, y0}, {x0, y0 - 94}};
  scene.WicketX[6] = 790;
  for (int i = 0; i < 4; ++i) {
    scene.WicketX[i] = static_cast<int16_t>(spots[i][0] + 60);
    scene.WicketY[i] = static_cast<int16_t>(spots[i][1] + 40);
  }
  // Wickets 0 to 2 now count as obstacles. Wicket 3 stands at the fourth spot but is nobody's
  // next, so ball 1 is put there as well to block it.
  scene.NextWicket = {0, 1, 2};
  scene.HogX[1] = spots[3][0] + 60, scene.HogY[1] = spots[3][1] + 40;
  scene.HogX[2] = 2000;
  // Player 0 aims at wicket 6, far right, so its standing side stays left.
  const auto spot = StepAsideSpot(scene, 0);
  EXPECT_FLOAT_EQ(spot.first, x0);
  // The answer is 174,187 although ball 1 covers it: the search gives back its last candidate
  // rather than no place at all.
  EXPECT_FLOAT_EQ(spot.second, y0 - 94);
}

// Watches whole matches.
struct MatchLog : GameObserver {
  int matches = 0, scores = 0, scoresInFirst = 0, newCourses = 0;
  std::vector<int> finishedOrder;
  Scene* scene = nullptr;
  std::vector<std::pair<int, float>> finishedAt;  // player, PlayerX at finish
  void OnMatch(const Scene&) override {
    // The score total is frozen when the second match begins, so scoresInFirst stays 0 until then
    // and a test using it must let play run that far.
    if (++matches == 2) scoresInFirst = scores;
  }
  void OnScore(const Scene&, int) override { ++scores; }
  void OnFinished(const Scene& s, int j) override { finishedAt.push_back({j, s.PlayerX[j]}); }
  void OnNewCourse(const Scene&) override { ++newCourses; }
};

TEST_F(PlayTest, OnePlayerThreeWicketsEndsAfterThreeScoringShots) {
  SetSettings(1, 3, 9, 4);
  Start(800, 600, 11);
  MatchLog log;
  scene.observer = &log;
  host->onPresent = [&](HeadlessHost& h) {
    const Scene& s = h.GetScene();
    for (int k = 1; k < 3; ++k) {
      ASSERT_FALSE(s.Shown[ShownPlayer(k)]);
      ASSERT_FALSE(s.Shown[ShownHog(k)]);
    }
    // Play has to reach the second match before closing, because only then is the first one's
    // score recorded.
    if (log.matches >= 2) h.Close();
  };
  PlayMatches(scene);
  scene.observer = nullptr;
  EXPECT_EQ(log.scoresInFirst, 3);
  ASSERT_EQ(log.finishedAt.size(), 1u);
}

TEST_F(PlayTest, EntrySideFollowsTheFirstWicket) {
  SetSettings(1, 3, 9, 4);
  bool sawLeft = false, sawRight = false;
  for (uint32_t seed = 1; seed < 40 && !(sawLeft && sawRight); ++seed) {
    Start(800, 600, seed);
    int16_t firstX = -1;
    struct : GameObserver {
      int16_t* x;
      void OnMatch(const Scene& s) override { *x = s.WicketX[0]; }
    } obs;
    obs.x = &firstX;
    scene.observer = &obs;
    host->onPresent = [&](HeadlessHost& h) {
      const Scene& s = h.GetScene();
      // The first wicket is unknown until OnMatch has run, and the ball has no entry side until it
      // is shown, so earlier frames are passed over. Then both must lie in the same half of the
      // 800-pixel screen.
      if (firstX < 0 || !s.Shown[ShownHog(0)]) return;
      const bool right = firstX > 400;
      EXPECT_EQ(s.HogX[0] > 400, right) << seed;
      (right ? sawRight : sawLeft) = true;
      h.Close();
    };
    PlayMatches(scene);
    scene.observer = nullptr;
  }
  // Without these two checks the test could pass on seeds that give one side only, or on none
  // where the ball ever appeared.
  EXPECT_TRUE(sawLeft);
  EXPECT_TRUE(sawRight);
}

TEST_F(PlayTest, FinishedPlayerWalksOffTheNearerEdgeAndItsBallStays) {
  SetSettings(2, 3, 9, 4);
  Start(800, 600, 3);
  MatchLog log;
  scene.observer = &log;
  bool checked = false;
  host->onPresent = [&](HeadlessHost& h) {
    const Scene& s = h.GetScene();
    // Looks only while exactly one player has finished; once the second has, the frames no longer
    // tell about the first one's exit.
    if (log.finishedAt.size() != 1) return;
    const auto [j, x] = log.finishedAt[0];
    if (s.Shown[ShownPlayer(j)]) return;  // still walking off
    // The half in which the player stood when it finished picks the edge. On the right it must
    // reach 800, on the left -145, so it has left the picture and not merely touched its border.
    const float edge = x > 400 ? 800.0f : -145.0f;
    EXPECT_TRUE(x > 400 ? s.PlayerX[j] >= edge : s.PlayerX[j] <= edge) << s.PlayerX[j];
    EXPECT_TRUE(s.Shown[ShownHog(j)]);
    checked = true;
    h.Close();
  };
  PlayMatches(scene);
  scene.observer = nullptr;
  EXPECT_TRUE(checked);
}

TEST_F(PlayTest, ACloseAtAnyPumpEndsPlayAtOnceWithNothingDrawnAfter) {
  SetSettings(3, 7, 5, 5);
  // The closes fall at pumps 1, 132, 263 and so on up to 3931, so they land in different phases of
  // play. Each k is also the seed, which varies the game around them.
  for (long k = 1; k < 4000; k += 131) {
    Start(640, 480, static_cast<uint32_t>(k));
    host->CloseAtPump(k);
    PlayMatches(scene);
    EXPECT_FALSE(host->Alive());
    EXPECT_EQ(host->Pumps(), k) << "no pump after the close";
    EXPECT_FALSE(host->DrawnAfterClose()) << k;
    // Returning from PlayMatches after a close also has to release the scene's surfaces, not just
    // stop drawing.
    EXPECT_TRUE(SurfacesEmpty(scene));
  }
}

TEST_F(PlayTest, SoakAtRandomSizesAndSettingsStaysFinite) {
  std::mt19937 g(2026);
  for (int run = 0; run < 24; ++run) {
    // The first four runs are tiny, 1x1, 21x16, 41x31 and 61x46, where little or no room is left
    // for the field; the others range up to 3840x2160.
    const int w = run < 4 ? 1 + run * 20 : static_cast<int>(g() % 3840) + 1;
    const int h = run < 4 ? 1 + run * 15 : static_cast<int>(g() % 2160) + 1;
    SetSettings(1 + g() % 3, 3 + g() % 5, 1 + g() % 9, 2 + g() % 5);
    Start(w, h, g(), /*pacing=*/true);
    bool finite = true;
    host->onPresent = [&](HeadlessHost& hh) {
      const Scene& s = hh.GetScene();
      for (int k = 0; k < 3; ++k)
        for (float v : {s.PlayerX[k], s.PlayerY[k], s.HogX[k], s.HogY[k], s.HogFrame[k]})
          finite = finite && std::isfinite(v);
      // The step is shared by whichever ball is moving, so a NaN here would spread to a position
      // on the next frame.
      finite = finite && std::isfinite(s.StepX) && std::isfinite(s.StepY);
      if (hh.Presents() >= 4000) hh.Close();
    };
    PlayMatches(scene);
    EXPECT_TRUE(finite) << w << "x" << h;
    EXPECT_FALSE(host->DrawnAfterClose());
  }
}

TEST_F(PlayTest, MatchesFinishOnScreensFrom640x480Up) {
  for (auto [w, h] : {std::pair{640, 480}, {1024, 768}, {1920, 1080}}) {
    SetSettings(3, 7, 9, 4);
    Start(w, h, static_cast<uint32_t>(w), /*pacing=*/true);
    MatchLog log;
    scene.observer = &log;
    host->onPresent = [&](HeadlessHost& hh) {
      // Closing once the fourth match has begun means three have run to their end.
      if (log.matches > 3) hh.Close();
    };
    host->CloseAtMs(6 * 3600 * 1000);  // bound: hours of play for three matches
    PlayMatches(scene);
    scene.observer = nullptr;
    EXPECT_GT(log.matches, 3) << w << "x" << h;
    // A course laid anew would also move the match count on, so this makes sure the matches were
    // really played out.
    EXPECT_EQ(log.newCourses, 0) << w << "x" << h;
  }
}

// Where no ball can get through its wicket, the match is given up after a while and
// a new course laid out, so the game never stands still for good.
TEST_F(PlayTest, ACourseThatCannotBePlayedIsLaidAnew) {
  for (auto [w, h] : {std::pair{1, 1}, {40, 34}, {300, 40}, {640, 20}}) {
    SetSettings(2, 5, 9, 4);
    Start(w, h, 5, /*pacing=*/true);
    MatchLog log;
    scene.observer = &log;
    host->onPresent = [&](HeadlessHost& hh) {
      if (log.matches >= 3) hh.Close();
    };
    // If the game did stand still, the virtual clock would end it after 24 hours and the match
    // count below would fail instead of the test hanging.
    host->CloseAtMs(24ull * 3600 * 1000);
    PlayMatches(scene);
    scene.observer = nullptr;
    EXPECT_GE(log.matches, 3) << w << "x" << h << " after " << host->VirtualMs() << " ms";
    EXPECT_GE(log.newCourses, 1) << w << "x" << h;
    EXPECT_FALSE(host->DrawnAfterClose());
  }
}

}  // namespace
}  // namespace quorla::testing
