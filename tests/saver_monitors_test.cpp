// Several monitors: which ones get a game, the follower's switch, and the leader
// taking a follower's input as its own.
#include <gtest/gtest.h>

#include <string>

#include "saver/monitors.h"
#include "saver/saver_window.h"
#include "saver_fake.h"

namespace quorla {
namespace {

// The whole vector is compared, so order counts as well as content: the primary first, then the
// other heads as they were listed. Of two heads at one origin the one that is the primary stays, a
// head of zero width is dropped, and an empty list still gives the primary.
TEST(Monitors, EachPlaceOnceThePrimaryFirst) {
  const Rect primary{0, 0, 1920, 1080};
  const struct {
    const char* what;
    std::vector<Rect> heads;
    Rect primary;
    std::vector<Rect> want;
  } cases[] = {
      {"side by side",
       {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
       primary,
       {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}},
      {"the primary listed second",
       {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}},
       primary,
       {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}},
      {"left of and above the primary",
       {{-1280, -200, 1280, 1024}, {0, 0, 1920, 1080}},
       primary,
       {{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}}},
      {"mirrored heads at one origin",
       {{0, 0, 1280, 1024}, {0, 0, 1920, 1080}},
       primary,
       {{0, 0, 1920, 1080}}},
      {"a head of no area",
       {{0, 0, 1920, 1080}, {1920, 0, 0, 1080}},
       primary,
       {{0, 0, 1920, 1080}}},
      {"no heads", {}, primary, {primary}},
      {"three in a row",
       {{0, 0, 1920, 1080}, {3840, 0, 1920, 1080}, {1920, 0, 1920, 1080}},
       primary,
       {{0, 0, 1920, 1080}, {3840, 0, 1920, 1080}, {1920, 0, 1920, 1080}}},
  };
  for (const auto& c : cases) EXPECT_EQ(MonitorsToCover(c.heads, c.primary), c.want) << c.what;
}

TEST(Monitors, FollowerSwitchCarriesTheMonitorAndTheLeader) {
  for (const FollowerArgs& a :
       {FollowerArgs{{-1280, -200, 1280, 1024}, 0}, FollowerArgs{{1920, 0, 3840, 2160}, 0x10074}}) {
    const std::string line = FollowerCommandLine(a);
    ASSERT_EQ(line.rfind(std::string(kFollowerSwitch) + ' ', 0), 0u) << line;
    // The + 1 skips the single space checked above, so the parser sees only the numbers.
    const auto back = ParseFollowerArgs(std::string_view(line).substr(kFollowerSwitch.size() + 1));
    // An ASSERT, since the lines below dereference the result and must not run on an empty one.
    ASSERT_TRUE(back) << line;
    EXPECT_EQ(back->monitor, a.monitor);
    EXPECT_EQ(back->leader, a.leader);
  }
  // The whole text has to match: too few or too many numbers, a zero or negative size, a trailing
  // comma, outer blanks, another separator and a number beyond 32 bits are each refused.
  for (const char* bad : {"", "1,2,3", "1,2,0,5", "1,2,3,-4", "a,b,c,d", "1,2,3,4,", "1,2,3,4,5,6",
                          " 1,2,3,4", "1,2,3,4 ", "1;2;3;4", "99999999999,0,10,10"})
    EXPECT_FALSE(ParseFollowerArgs(bad)) << bad;
}

// A leader window that counts what reaches the close.
struct Leader : FakeSaverWindow {
  // These tests look at no pixels, so a small backing will do; the screen size reported stays 800
  // x 600.
  Leader() { backing = Surface(8, 8); }
};

// Stands in for all three engine entries. As PlayMatches it returns at once, so Load comes back
// with the window still open and the test can send input by hand.
void NoSurfaces(Scene&) {}

TEST(Monitors, AFollowersInputGoesThroughTheLeadersOnePasswordCheck) {
  const SaverEngine engine{&NoSurfaces, &NoSurfaces, &NoSurfaces};
  MemorySettingsStore store;
  // In password mode: a failed check keeps everything running and counts moves
  // from 0 again; the next key ends it; teardown runs once.
  Leader w;
  // Answers are taken from the front: the first close is refused, the second let through.
  w.checks = {false, true};
  SaverWindow leader(w, w, store, engine);
  leader.Load();
  ASSERT_TRUE(leader.PasswordMode());
  // Input codes are plain characters; 'm' is a move. Three are tolerated and the fourth, sent
  // below, asks to close.
  for (char c : {'m', 'm', 'm'}) DeliverFollowerInput(leader, c);
  EXPECT_EQ(w.Count("CheckPassword"), 0) << "three moves do not close";
  DeliverFollowerInput(leader, 'm');
  EXPECT_EQ(w.Count("CheckPassword"), 1);
  EXPECT_FALSE(leader.Gone()) << "a failed check keeps the saver";
  EXPECT_EQ(leader.scene().MouseMoves, 0);
  DeliverFollowerInput(leader, 'x');  // not an input: ignored
  EXPECT_EQ(w.Count("CheckPassword"), 1);
  DeliverFollowerInput(leader, 'k');
  EXPECT_EQ(w.Count("CheckPassword"), 2);
  EXPECT_TRUE(leader.Gone());
  // The window is gone by now, so neither input may reach a second check or a second teardown.
  DeliverFollowerInput(leader, 'b');
  DeliverFollowerInput(leader, 'c');
  EXPECT_EQ(w.Count("DestroyWindow"), 1);
  EXPECT_EQ(w.Count("CheckPassword"), 2);
  // A button or the window manager's close on a follower closes too.
  for (char c : {'b', 'c'}) {
    Leader v;
    v.wantsPassword = false;
    SaverWindow l(v, v, store, engine);
    l.Load();
    DeliverFollowerInput(l, c);
    EXPECT_TRUE(l.Gone()) << c;
    EXPECT_EQ(v.Count("CheckPassword"), 0);
  }
}

TEST(Monitors, AFollowerPassesItsInputOnAndLeavesTheSystemToTheLeader) {
  const SaverEngine engine{&NoSurfaces, &NoSurfaces, &NoSurfaces};
  MemorySettingsStore store;
  Leader w;  // the system wants its password: no difference here
  SaverWindow follower(w, w, store, engine);
  std::string passed;
  // Set before Load, because Load is where a leader asks about the password and switches the
  // activation off. The enum's values are the input characters, so the string records kind and
  // order.
  follower.FollowLeader([&](FollowerInput i) { passed += static_cast<char>(i); });
  follower.Load();
  EXPECT_FALSE(follower.PasswordMode());
  // Six moves are more than the four that close a leader; a follower passes each one on and leaves
  // its own count at 0.
  for (int i = 0; i < 6; ++i) follower.OnMouseMove();
  follower.OnKeyDown();
  follower.OnButtonDown();
  follower.OnCloseRequest();
  EXPECT_EQ(passed, "mmmmmmkbc");
  EXPECT_FALSE(follower.Gone()) << "only the leader's end closes a follower";
  EXPECT_EQ(follower.scene().MouseMoves, 0);
  follower.AskToClose();
  EXPECT_TRUE(follower.Gone());
  follower.OnKeyDown();
  EXPECT_EQ(passed, "mmmmmmkbc") << "nothing passed once gone";
  EXPECT_EQ(w.Count("DestroyWindow"), 1);
  EXPECT_EQ(w.Count("CheckPassword"), 0);
  // Count matches by prefix, so this covers both the on and the off lines of each.
  EXPECT_EQ(w.Count("Activation") + w.Count("Running"), 0) << "the saver state is the leader's";
  // The count starts at 0 and a hidden pointer is below 0, so 1 or more means the teardown has
  // shown it again.
  EXPECT_GE(w.count, 1) << "the pointer is given back";
}

}  // namespace
}  // namespace quorla
