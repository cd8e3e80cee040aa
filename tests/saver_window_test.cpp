// The saver window's start-up order, pointer loops, input and close guard against
// a recording fake of the window system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "saver/saver_window.h"
#include "saver_fake.h"

namespace quorla {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The window the engine recorders below write into.
FakeSaverWindow* gWindow = nullptr;
// With no window alive the call is dropped, so the recorders never follow a dead pointer.
void Note(const std::string& s) {
  if (gWindow) gWindow->Note(s);
}

// The newest window receives the recorders' lines: one made inside a test takes over from the
// fixture's, and its destructor leaves none registered. Work with one window at a time.
struct FakeWindow : FakeSaverWindow {
  FakeWindow() { gWindow = this; }
  ~FakeWindow() override { gWindow = nullptr; }
};

// The engine as the window sees it: CreateSurfaces makes a grass tile and the clean
// copy; PlayMatches pumps until the window is gone, as the real loop does.
std::function<void()> gPlay;
// The tile is plain green, so a painted field pixel can be told from the sky. The background gets
// the scene's current screen size, and Created is the mark that RecRelease looks for.
void RecCreate(Scene& s) {
  Note("CreateSurfaces");
  s.surfaces.SpriteSlot[0] = Surface(80, 60, Rgb(0, 128, 0));
  s.surfaces.BackgroundImage = RepeatingImage(s.ScreenW, s.ScreenH);
  s.surfaces.Created = true;
}
// Checks the mark before dropping the surfaces, so a release without a matching create is
// reported.
void RecRelease(Scene& s) {
  Note("ReleaseSurfaces");
  EXPECT_TRUE(s.surfaces.Created) << "released twice";
  s.surfaces = Surfaces();
}
// The script in gPlay runs first and either sends input directly or plants it on a later pump. The
// limit of 100 pumps makes a saver that never closes fail its test instead of hanging it.
void RecPlay(Scene& s) {
  Note("PlayMatches");
  if (gPlay) gPlay();
  for (int i = 0; i < 100 && s.host->Alive(); ++i) s.host->Pump();
}
const SaverEngine kRecEngine{&RecCreate, &RecRelease, &RecPlay};

class SaverTest : public ::testing::Test {
 protected:
  // The backing has the fake's default screen size; a test that changes one has to change the
  // other.
  void SetUp() override {
    w.backing = Surface(800, 600, kSkyColour);
    gPlay = nullptr;
  }
  // The scripts capture a test's locals by reference, so none may outlive its test in the global.
  void TearDown() override { gPlay = nullptr; }
  // Log entries from the first one equal to `from`.
  std::vector<std::string> After(const std::string& from) {
    // An entry that was never logged gives an empty vector.
    auto it = std::find(w.log.begin(), w.log.end(), from);
    return {it, w.log.end()};
  }
  FakeWindow w;
  MemorySettingsStore store;
};

TEST_F(SaverTest, StartUpRunsInOrderAndTheKeyEndsIt) {
  w.wantsPassword = false;
  // An unreadable speed, to be replaced by the default while loading.
  store.values = {{"Speed", "x"}};
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] {
    // Settings were read and repaired before the surfaces were made.
    EXPECT_EQ(store.values["Speed"], "5");
    // Start-up has pumped twice by now, so this is pump 4, the second one of RecPlay's loop.
    w.atPump[w.pumps + 2] = [&] { saver.OnKeyDown(); };
  };
  saver.Load();
  // Each pointer call has a pump before it, and one more pump follows the loop. The count goes
  // from 0 to -1 at start-up and back through 0 to 1 at the end. The whole teardown runs inside
  // the pump that brought the key.
  EXPECT_THAT(w.log, ElementsAreArray<std::string>({
                         "WindowHandle",
                         "SetCaption Quorla Screen Saver",
                         "Activation off",
                         "WantsPassword",
                         "CreateSurfaces",
                         "CoverScreen 800x600",
                         "Pump",
                         "HidePointer -> -1",
                         "Pump",
                         "StayOnTop",
                         "SeedRandom",
                         "ShowWindow",
                         "PlayMatches",
                         "Pump",
                         "Pump",  // the key arrives here
                         "ReleaseSurfaces",
                         "Activation on",
                         "Pump",
                         "ShowPointer -> 0",
                         "Pump",
                         "ShowPointer -> 1",
                         "Pump",
                         "DestroyWindow",
                     }));
  EXPECT_EQ(saver.scene().ScreenW, 800);
  EXPECT_EQ(saver.scene().ScreenH, 600);
  EXPECT_EQ(saver.scene().SpriteSize[kPlayerBoxSize].w, 145);
  EXPECT_TRUE(saver.Gone());
}

// A screen that changes size mid-game: the match loop ends as for a gone window, and
// the game starts again at the new size with fresh surfaces and field; the key then
// ends it once, with one teardown.
TEST_F(SaverTest, ANewScreenSizeStartsTheGameAgainAtThatSize) {
  w.wantsPassword = false;
  SaverWindow saver(w, w, store, kRecEngine);
  int plays = 0;
  gPlay = [&] {
    // Only the first game changes the screen; the second ends by a key, or the restarts would go
    // on.
    if (++plays == 1) {
      w.atPump[w.pumps + 1] = [&] {
        w.width = 1024;
        w.height = 768;
        w.backing = Surface(1024, 768, kSkyColour);
        w.screenChanged = true;
        // Ends RecPlay's loop as a closed window would. What tells the two apart is screenChanged:
        // the fake's TakeScreenChange answers true once and sets alive again.
        w.alive = false;
      };
    } else {
      w.atPump[w.pumps + 1] = [&] { saver.OnKeyDown(); };
    }
  };
  saver.Load();
  // Looking from ShowWindow on shows what a restart leaves out: the pointer, the activation and
  // the window's showing are not done a second time.
  const std::vector<std::string> again = After("ShowWindow");
  EXPECT_THAT(again, ElementsAreArray<std::string>({
                         "ShowWindow",
                         "PlayMatches",
                         "Pump",
                         "ReleaseSurfaces",
                         "CreateSurfaces",
                         "CoverScreen 1024x768",
                         "PlayMatches",
                         "Pump",
                         "ReleaseSurfaces",
                         "Activation on",
                         "Pump",
                         "ShowPointer -> 0",
                         "Pump",
                         "ShowPointer -> 1",
                         "Pump",
                         "DestroyWindow",
                     }));
  EXPECT_EQ(saver.scene().ScreenW, 1024);
  EXPECT_EQ(saver.scene().ScreenH, 768);
  // Row 700 lies below the old height of 600, so only the second painting can have reached it.
  EXPECT_EQ(w.backing.At(3, 700), Rgb(0, 128, 0)) << "the field painted at the new size";
}

TEST_F(SaverTest, TeardownGivesTheActivationBackAsItWas) {
  for (bool before : {true, false}) {
    FakeWindow f;
    f.backing = Surface(800, 600, kSkyColour);
    f.wantsPassword = false;
    // With false the saver has to end on a second "Activation off": it restores the earlier state
    // and does not simply switch the activation on.
    f.active = before;
    SaverWindow saver(f, f, store, kRecEngine);
    gPlay = [&] { f.atPump[f.pumps + 1] = [&] { saver.OnKeyDown(); }; };
    saver.Load();
    std::vector<std::string> activation;
    for (const std::string& e : f.log)
      if (e.rfind("Activation", 0) == 0) activation.push_back(e);
    EXPECT_THAT(activation,
                ElementsAre("Activation off", before ? "Activation on" : "Activation off"));
  }
}

TEST_F(SaverTest, StartUpHideLoopPumpsBeforeEachCallUntilBelowZero) {
  w.count = 2;  // a pointer shown by others more than once
  w.wantsPassword = false;
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] { saver.OnButtonDown(); };
  saver.Load();
  const auto tail = After("CoverScreen 800x600");
  // Index 0 is CoverScreen itself. From a count of 2 it takes three hides, 1, 0 and -1, to get
  // below zero.
  EXPECT_THAT(std::vector<std::string>(tail.begin() + 1, tail.begin() + 9),
              ElementsAre("Pump", "HidePointer -> 1", "Pump", "HidePointer -> 0", "Pump",
                          "HidePointer -> -1", "Pump", "StayOnTop"));
  // Teardown shows it until the count is above 0, not merely 0.
  EXPECT_EQ(w.count, 1);
}

TEST_F(SaverTest, FieldIsPaintedAndCopiedIntoTheBackground) {
  SaverWindow saver(w, w, store, kRecEngine);
  Surface copy;
  gPlay = [&] {
    // Taken while the game runs, because closing releases the surfaces and the background with
    // them.
    copy = saver.scene().surfaces.BackgroundImage.Picture();
    saver.OnKeyDown();
  };
  saver.Load();
  // The field starts an eighth of the way down: 600 / 8 = 75, so row 74 is still sky.
  EXPECT_EQ(w.backing.At(400, 74) & 0xFFFFFF, kSkyColour & 0xFFFFFF);  // sky to y = 74
  EXPECT_EQ(w.backing.At(400, 75) & 0xFFFFFF, 0x008000u);
  EXPECT_EQ(w.backing.At(799, 599) & 0xFFFFFF, 0x008000u);
  ASSERT_TRUE(copy.Valid());
  EXPECT_EQ(copy.At(0, 0) & 0xFFFFFF, kSkyColour & 0xFFFFFF);
  EXPECT_EQ(copy.At(10, 100) & 0xFFFFFF, 0x008000u);
}

TEST(FieldTiles, RoundedBoundsCoverTheScreen) {
  struct Case {
    int w, h, lastX, lastY, firstY;
  };
  // Tiles are 80 x 60. At width 1024, 12.8 tiles become 13 and the last column starts at 1040, off
  // the screen; at 1000, 12.5 become 12, and the column at 960 still reaches 1039. The first row
  // is an eighth of the height, 750 giving 94.
  for (const Case c : {Case{800, 600, 800, 615, 75}, Case{1024, 768, 1040, 756, 96},
                       Case{1000, 750, 960, 754, 94}, Case{640, 480, 640, 480, 60}}) {
    const auto t = FieldTiles(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(t.front(), (TileOrigin{0, c.firstY}));
    EXPECT_EQ(t.back(), (TileOrigin{c.lastX, c.lastY}));
    // Columns outer, rows inner.
    EXPECT_EQ(t[1], (TileOrigin{0, c.firstY + 60}));
  }
  // Columns 0 to 800 in steps of 80 make 11, rows 75 to 615 in steps of 60 make 10.
  EXPECT_EQ(FieldTiles(800, 600).size(), 11u * 10u);
}

TEST_F(SaverTest, FourthMouseMoveCloses) {
  SaverWindow saver(w, w, store, kRecEngine);
  int movesBeforeClose = 0;
  gPlay = [&] {
    for (int i = 0; i < 3; ++i) saver.OnMouseMove();
    // Read before the fourth move, the one that closes.
    movesBeforeClose = saver.scene().MouseMoves;
    EXPECT_FALSE(saver.Gone());
    saver.OnMouseMove();
  };
  saver.Load();
  EXPECT_EQ(movesBeforeClose, 3);
  EXPECT_TRUE(saver.Gone());
}

TEST_F(SaverTest, WithoutTheSystemsWishNoPasswordIsAskedFor) {
  w.wantsPassword = false;
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] { saver.OnKeyDown(); };
  saver.Load();
  EXPECT_FALSE(saver.PasswordMode());
  EXPECT_EQ(w.Count("CheckPassword"), 0);
  EXPECT_EQ(w.Count("Running"), 0);
  EXPECT_TRUE(saver.Gone());
}

TEST_F(SaverTest, PasswordModeVerifiesAndAFailureKeepsTheSaverRunning) {
  w.checks = {false, true};
  SaverWindow saver(w, w, store, kRecEngine);
  std::vector<std::string> firstClose;
  gPlay = [&] {
    // A count other than 0, so that the reset by the failed check can be seen.
    saver.scene().MouseMoves = 2;
    // Cleared before each close, so that each log holds the steps of one close alone.
    w.log.clear();
    saver.OnKeyDown();
    firstClose = w.log;
    EXPECT_FALSE(saver.Gone());
    EXPECT_EQ(saver.scene().MouseMoves, 0);
    w.log.clear();
    saver.OnButtonDown();
  };
  saver.Load();
  EXPECT_TRUE(saver.PasswordMode());
  // Shown without pumps until the count is 1; the failure hides it again, pumping.
  EXPECT_THAT(firstClose, ElementsAre("ShowPointer -> 0", "ShowPointer -> 1", "CheckPassword",
                                      "Pump", "HidePointer -> 0", "Pump", "HidePointer -> -1"));
  // The check already left the count at 1, yet the teardown's loop calls ShowPointer once before
  // testing it, hence 2. The running flag goes off before the surfaces are released.
  EXPECT_THAT(w.log, ElementsAre("ShowPointer -> 0", "ShowPointer -> 1", "CheckPassword", "Pump",
                                 "Running off", "ReleaseSurfaces", "Activation on", "Pump",
                                 "ShowPointer -> 2", "Pump", "DestroyWindow"));
}

TEST_F(SaverTest, PasswordModeSetsTheRunningFlagAfterTheSurfaces) {
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] { saver.OnKeyDown(); };
  saver.Load();
  auto tail = After("CreateSurfaces");
  // Entry 0 is CreateSurfaces, so the flag must come directly after it; at() throws if nothing
  // follows.
  EXPECT_EQ(tail.at(1), "Running on");
}

TEST_F(SaverTest, CloseInsideACloseRunsTeardownOnce) {
  // Input let through by the teardown's pumps and by the verification's pumps.
  for (bool verify : {true, false}) {
    FakeWindow f;
    f.backing = Surface(800, 600, kSkyColour);
    // With false first, the opening close is refused and pumps while hiding the pointer again; a
    // later input then passes.
    f.checks = {verify, true};
    SaverWindow saver(f, f, store, kRecEngine);
    gPlay = [&] {
      // Pump removes an entry before running it, so this callback may plant further ones in the
      // same map.
      f.atPump[f.pumps + 1] = [&] {
        saver.OnKeyDown();
        // Every pump of this close brings more input.
        for (int k = 2; k < 12; ++k)
          f.atPump[f.pumps + k] = [&] {
            saver.OnMouseMove();
            saver.OnKeyDown();
            saver.OnCloseRequest();
          };
      };
    };
    saver.Load();
    // When the check passes, the close's second pump comes after ReleaseSurfaces, so input
    // arriving there meets a half-finished teardown and must not start another.
    EXPECT_EQ(f.Count("ReleaseSurfaces"), 1) << "verify " << verify;
    EXPECT_EQ(f.Count("DestroyWindow"), 1);
    EXPECT_TRUE(saver.Gone());
  }
}

TEST_F(SaverTest, InputAfterTheWindowIsGoneDoesNothing) {
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] { saver.OnKeyDown(); };
  saver.Load();
  // The log's length catches a step of any kind, a pointer call or a pump included.
  const size_t n = w.log.size();
  saver.OnKeyDown();
  saver.OnMouseMove();
  saver.OnCloseRequest();
  EXPECT_EQ(w.log.size(), n);
}

}  // namespace
}  // namespace quorla
