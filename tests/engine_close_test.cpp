// The window may go away at any pump. One whole match is played per case, and at
// every one of its pumps the process forks: the child closes the window at that
// pump and must leave the game at once, with no pump and nothing drawn after the
// close, no random number drawn and no game state changed after it, and every
// surface released; the parent plays on to the next pump.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/headless_host.h"
#include "settings/settings.h"

namespace quorla {
namespace {

// What a child found, as its exit status.
enum Verdict : int {
  kClean = 0,
  kStillAlive = 1,
  kPumpedAfterClose = 2,
  kDrewAfterClose = 4,
  kSurfacesKept = 8,
  kDrewRandomAfterClose = 16,
  kChangedSceneAfterClose = 32,
};

// The scene's game state: what a close must freeze. Not the shown flags: a player
// that was walking off is marked gone even when the close came during its walk.
auto GameState(const Scene& s) {
  return std::make_tuple(s.PlayerX, s.PlayerY, s.PlayerPose, s.PlayerCard, s.NextWicket, s.HogX,
                         s.HogY, s.HogFrame, s.HogDir, s.WicketX, s.WicketY, s.StepX, s.StepY,
                         s.ThroughShot);
}
using GameStateTuple = decltype(GameState(std::declval<const Scene&>()));

std::string Describe(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  const int v = WEXITSTATUS(status);
  std::string out;
  if (v & kStillAlive) out += " still alive;";
  if (v & kPumpedAfterClose) out += " pumped after the close;";
  if (v & kDrewAfterClose) out += " drew after the close;";
  if (v & kSurfacesKept) out += " kept surfaces;";
  if (v & kDrewRandomAfterClose) out += " drew random numbers after the close;";
  if (v & kChangedSceneAfterClose) out += " changed the game after the close;";
  if (v & ~63) out += " exit " + std::to_string(v);
  return out;
}

class ForkingHost : public HeadlessHost {
 public:
  ForkingHost(Scene& scene, const Options& options, int inFlight)
      : HeadlessHost(scene, options), inFlight_(inFlight) {}

  void Pump() override {
    if (forking) Fork();
    HeadlessHost::Pump();
    if (child && !Alive() && !atClose) atClose = GameState(GetScene());
  }
  float Random() override {
    if (!Alive()) ++drawsAfterClose;
    return HeadlessHost::Random();
  }

  // Stops forking and collects every child still running.
  void StopForking() {
    forking = false;
    while (!running_.empty()) Reap(true);
  }

  bool forking = true;
  bool child = false;
  long closeAt = 0;  // in a child: the pump that closes its window
  std::optional<GameStateTuple> atClose;
  long drawsAfterClose = 0;
  long forks = 0;
  // Pump number and status of every child that did not end cleanly.
  std::vector<std::pair<long, int>> failures;

 private:
  void Fork() {
    while (static_cast<int>(running_.size()) >= inFlight_) Reap(true);
    const long k = Pumps() + 1;
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << "fork";
    if (pid == 0) {
      forking = false;
      child = true;
      alarm(60);  // a child that loops without pumping dies instead of hanging the test
      closeAt = k;
      CloseAtPump(k);
      return;
    }
    ++forks;
    running_[pid] = k;
  }

  void Reap(bool block) {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, block ? 0 : WNOHANG);
    if (pid <= 0) return;
    const auto it = running_.find(pid);
    if (it == running_.end()) return;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kClean)
      failures.push_back({it->second, status});
    running_.erase(it);
  }

  int inFlight_;
  std::map<pid_t, long> running_;
};

struct CloseCase {
  int speed, w, h;
  uint32_t seed;
};

struct CloseAtEveryPumpTest : ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseAtEveryPumpTest, EveryPumpOfAWholeMatch) {
  const CloseCase c = GetParam();
  PlayerSetting = 3;
  WicketSetting = 5;
  SpeedSetting = static_cast<int16_t>(c.speed);
  ActivitySetting = 6;  // the friskiest hedgehogs reach the ambient pumps most often

  Scene scene;
  HeadlessHost::Options o;
  o.width = c.w, o.height = c.h, o.seed = c.seed;
  ForkingHost host(scene, o, 2);
  host.StartUp();

  // The parent plays exactly one match: it stops at the second course.
  struct Matches : GameObserver {
    ForkingHost* host = nullptr;
    int count = 0, finished = 0, newCourses = 0;
    void OnMatch(const Scene&) override {
      if (++count == 2) {
        host->StopForking();
        host->Close();
      }
    }
    void OnFinished(const Scene&, int) override { ++finished; }
    void OnNewCourse(const Scene&) override { ++newCourses; }
  } matches;
  matches.host = &host;
  scene.observer = &matches;
  PlayMatches(scene);
  scene.observer = nullptr;

  if (host.child) {
    int v = kClean;
    if (host.Alive()) v |= kStillAlive;
    if (host.Pumps() != host.closeAt) v |= kPumpedAfterClose;
    if (host.DrawnAfterClose()) v |= kDrewAfterClose;
    if (!SurfacesEmpty(scene)) v |= kSurfacesKept;
    if (host.drawsAfterClose) v |= kDrewRandomAfterClose;
    if (!host.atClose || *host.atClose != GameState(scene)) v |= kChangedSceneAfterClose;
    std::_Exit(v);  // no test report, no exit handlers: the parent judges
  }

  EXPECT_EQ(matches.count, 2) << "one whole match played";
  EXPECT_EQ(matches.newCourses, 0);
  EXPECT_EQ(matches.finished, 3);
  EXPECT_EQ(host.forks, host.Pumps()) << "a child for every pump of the match";
  for (const auto& [k, status] : host.failures)
    ADD_FAILURE() << "closed at pump " << k << " of " << host.Pumps() << ":" << Describe(status);
  std::printf("%ld pumps, each closed in a child; %zu failed\n", host.forks, host.failures.size());
}

// Forking a sanitized process costs several times more, so the sanitizer build
// closes every pump of the small screen's matches only.
constexpr CloseCase kCases[] = {
    {1, 640, 480, 5},   {5, 640, 480, 6},   {9, 640, 480, 7},
#ifndef __SANITIZE_ADDRESS__
    {1, 1920, 1080, 8}, {5, 1920, 1080, 9}, {9, 1920, 1080, 10},
#endif
};

INSTANTIATE_TEST_SUITE_P(Settings, CloseAtEveryPumpTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           const CloseCase& c = info.param;
                           return "Speed" + std::to_string(c.speed) + "At" + std::to_string(c.w) +
                                  "x" + std::to_string(c.h);
                         });

}  // namespace
}  // namespace quorla
