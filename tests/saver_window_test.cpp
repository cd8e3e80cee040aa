// The saver window's start-up order, pointer loops, input and close guard against
// a recording fake of the window system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "saver/saver_window.h"

namespace quorla {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
  if (gLog) gLog->push_back(s);
}

struct FakeWindow : SaverPlatform, Host {
  std::vector<std::string> log;
  int32_t count = 0;  // the pointer's display count
  double twipsW = 800 * 15, twipsH = 600 * 15;
  bool versionOk = true;
  uint32_t platformId = 1;
  int32_t regResult = 0;
  std::vector<uint8_t> regData = {1, 0, 0, 0};
  std::deque<int32_t> verifyResults;
  // Runs at the n-th pump (1-based), then is dropped.
  std::map<int, std::function<void()>> atPump;
  int pumps = 0;
  bool alive = true;
  Surface backing;
  std::vector<std::string> pwdTrail;

  FakeWindow() { gLog = &log; }
  ~FakeWindow() override { gLog = nullptr; }

  // SaverPlatform.
  uintptr_t WindowHandle() override { return Note("WindowHandle"), 77; }
  double ScreenWidthTwips() override { return twipsW; }
  double ScreenHeightTwips() override { return twipsH; }
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }
  void SetCaption(std::string_view c) override { Note("SetCaption " + std::string(c)); }
  void SystemParametersInfo(uint32_t a, uint32_t v) override {
    Note("SPI " + std::to_string(a) + " " + std::to_string(v));
  }
  bool ScreenSaveActive() override { return screenSaveActive; }
  bool screenSaveActive = true;
  bool GetVersionEx(OsVersionInfo& info) override {
    Note("GetVersionEx " + std::to_string(info.dwOSVersionInfoSize));
    if (versionOk) info.dwPlatformId = platformId;
    return versionOk;
  }
  int32_t RegOpenKey(uint32_t root, std::string_view sub, uintptr_t& key) override {
    Note("RegOpenKey " + std::to_string(root) + " " + std::string(sub));
    key = 5;
    return 0;
  }
  int32_t RegQueryValueEx(uintptr_t, std::string_view name, uint8_t* data,
                          uint32_t& size) override {
    Note("RegQueryValueEx " + std::string(name) + " " + std::to_string(size) + " " +
         std::to_string(data[0] | data[1] | data[2] | data[3]));
    if (regResult == 0) std::memcpy(data, regData.data(), std::min<size_t>(size, regData.size()));
    return regResult;
  }
  void RegCloseKey(uintptr_t) override { Note("RegCloseKey"); }
  void MoveWindow(int32_t w, int32_t h) override {
    Note("MoveWindow " + std::to_string(w) + "x" + std::to_string(h));
  }
  int32_t ShowCursor(bool show) override {
    count += show ? 1 : -1;
    Note(std::string("ShowCursor ") + (show ? "1" : "0") + " -> " + std::to_string(count));
    return count;
  }
  void SetWindowPosTopmost() override { Note("SetWindowPosTopmost"); }
  void SeedRandomFromClock() override { Note("SeedRandom"); }
  void ShowWindow() override { Note("ShowWindow"); }
  int32_t VerifyScreenSavePwd(uintptr_t w) override {
    Note("Verify " + std::to_string(w));
    int32_t r = verifyResults.empty() ? 1 : verifyResults.front();
    if (!verifyResults.empty()) verifyResults.pop_front();
    return r;
  }
  void DestroyWindow() override {
    Note("DestroyWindow");
    alive = false;
  }
  bool TakeScreenChange() override {
    if (!screenChanged) return false;
    screenChanged = false;
    alive = true;
    return true;
  }
  bool screenChanged = false;

  // Host.
  uint32_t Tick() override { return 0; }
  void Pump() override {
    Note("Pump");
    ++pumps;
    auto it = atPump.find(pumps);
    if (it != atPump.end()) {
      auto f = it->second;
      atPump.erase(it);
      f();
    }
  }
  void WaitUntil(uint32_t) override {}
  bool Alive() override { return alive; }
  void Present() override {}
  float Random() override { return 0.5f; }
  TextSize MeasureLabel(int) override { return {}; }
  void PrintLabel(int, int, int) override {}
  Surface& BackingImage() override { return backing; }
};

// The engine as the window sees it: CreateSurfaces makes a grass tile and the clean
// copy; PlayMatches pumps until the window is gone, as the real loop does.
std::function<void()> gPlay;
void RecCreate(Scene& s) {
  Note("CreateSurfaces");
  s.surfaces.SpriteSlot[0] = Surface(80, 60, Rgb(0, 128, 0));
  s.surfaces.BackgroundImage = RepeatingImage(s.ScreenW, s.ScreenH);
  s.surfaces.Created = true;
}
void RecRelease(Scene& s) {
  Note("ReleaseSurfaces");
  EXPECT_TRUE(s.surfaces.Created) << "released twice";
  s.surfaces = Surfaces();
}
void RecPlay(Scene& s) {
  Note("PlayMatches");
  if (gPlay) gPlay();
  for (int i = 0; i < 100 && s.host->Alive(); ++i) s.host->Pump();
}
const SaverEngine kRecEngine{&RecCreate, &RecRelease, &RecPlay};

class SaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.backing = Surface(800, 600, kSkyColour);
    gPlay = nullptr;
  }
  void TearDown() override { gPlay = nullptr; }
  // Log entries from the first one equal to `from`.
  std::vector<std::string> After(const std::string& from) {
    auto it = std::find(w.log.begin(), w.log.end(), from);
    return {it, w.log.end()};
  }
  FakeWindow w;
  MemorySettingsStore store;
};

TEST_F(SaverTest, StartUpRunsInOrderAndTheKeyEndsIt) {
  w.regData = {0, 0, 0, 0};
  store.values = {{"Speed", "x"}};
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] {
    // Settings were read and repaired before the surfaces were made.
    EXPECT_EQ(store.values["Speed"], "5");
    w.atPump[w.pumps + 2] = [&] { saver.OnKeyDown(); };
  };
  saver.Load();
  EXPECT_THAT(w.log, ElementsAreArray<std::string>({
                         "WindowHandle",
                         "SetCaption Quorla Screen Saver",
                         "SPI 17 0",
                         "GetVersionEx 148",
                         "RegOpenKey 2147483649 Control Panel\\Desktop",
                         "RegQueryValueEx ScreenSaveUsePassword 4 0",
                         "RegCloseKey",
                         "CreateSurfaces",
                         "MoveWindow 800x600",
                         "Pump",
                         "ShowCursor 0 -> -1",
                         "Pump",
                         "SetWindowPosTopmost",
                         "SeedRandom",
                         "ShowWindow",
                         "PlayMatches",
                         "Pump",
                         "Pump",  // the key arrives here
                         "ReleaseSurfaces",
                         "SPI 17 1",
                         "Pump",
                         "ShowCursor 1 -> 0",
                         "Pump",
                         "ShowCursor 1 -> 1",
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
  w.regData = {0, 0, 0, 0};
  SaverWindow saver(w, w, store, kRecEngine);
  int plays = 0;
  gPlay = [&] {
    if (++plays == 1) {
      w.atPump[w.pumps + 1] = [&] {
        w.twipsW = 1024 * 15;
        w.twipsH = 768 * 15;
        w.backing = Surface(1024, 768, kSkyColour);
        w.screenChanged = true;
        w.alive = false;
      };
    } else {
      w.atPump[w.pumps + 1] = [&] { saver.OnKeyDown(); };
    }
  };
  saver.Load();
  const std::vector<std::string> again = After("ShowWindow");
  EXPECT_THAT(again, ElementsAreArray<std::string>({
                         "ShowWindow",
                         "PlayMatches",
                         "Pump",
                         "ReleaseSurfaces",
                         "CreateSurfaces",
                         "MoveWindow 1024x768",
                         "PlayMatches",
                         "Pump",
                         "ReleaseSurfaces",
                         "SPI 17 1",
                         "Pump",
                         "ShowCursor 1 -> 0",
                         "Pump",
                         "ShowCursor 1 -> 1",
                         "Pump",
                         "DestroyWindow",
                     }));
  EXPECT_EQ(saver.scene().ScreenW, 1024);
  EXPECT_EQ(saver.scene().ScreenH, 768);
  EXPECT_EQ(w.backing.At(3, 700), Rgb(0, 128, 0)) << "the field painted at the new size";
}

TEST_F(SaverTest, TeardownGivesTheActivationBackAsItWas) {
  for (bool before : {true, false}) {
    FakeWindow f;
    f.backing = Surface(800, 600, kSkyColour);
    f.regData = {0, 0, 0, 0};
    f.screenSaveActive = before;
    SaverWindow saver(f, f, store, kRecEngine);
    gPlay = [&] { f.atPump[f.pumps + 1] = [&] { saver.OnKeyDown(); }; };
    saver.Load();
    std::vector<std::string> spi;
    for (const std::string& e : f.log)
      if (e.rfind("SPI 17", 0) == 0) spi.push_back(e);
    EXPECT_THAT(spi, ElementsAre("SPI 17 0", before ? "SPI 17 1" : "SPI 17 0"));
  }
}

TEST_F(SaverTest, StartUpHideLoopPumpsBeforeEachCallUntilBelowZero) {
  w.count = 2;  // a pointer shown by others more than once
  w.regData = {0, 0, 0, 0};
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] { saver.OnButtonDown(); };
  saver.Load();
  const auto tail = After("MoveWindow 800x600");
  EXPECT_THAT(std::vector<std::string>(tail.begin() + 1, tail.begin() + 9),
              ElementsAre("Pump", "ShowCursor 0 -> 1", "Pump", "ShowCursor 0 -> 0", "Pump",
                          "ShowCursor 0 -> -1", "Pump", "SetWindowPosTopmost"));
  // Teardown shows it until the count is above 0, not merely 0.
  EXPECT_EQ(w.count, 1);
}

TEST_F(SaverTest, FieldIsPaintedAndCopiedIntoTheBackground) {
  SaverWindow saver(w, w, store, kRecEngine);
  Surface copy;
  gPlay = [&] {
    copy = saver.scene().surfaces.BackgroundImage.Picture();
    saver.OnKeyDown();
  };
  saver.Load();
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
  for (const Case c : {Case{800, 600, 800, 615, 75}, Case{1024, 768, 1040, 756, 96},
                       Case{1000, 750, 960, 754, 94}, Case{640, 480, 640, 480, 60}}) {
    const auto t = FieldTiles(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(t.front(), (TileOrigin{0, c.firstY}));
    EXPECT_EQ(t.back(), (TileOrigin{c.lastX, c.lastY}));
    // Columns outer, rows inner.
    EXPECT_EQ(t[1], (TileOrigin{0, c.firstY + 60}));
  }
  EXPECT_EQ(FieldTiles(800, 600).size(), 11u * 10u);
}

TEST_F(SaverTest, FourthMouseMoveCloses) {
  SaverWindow saver(w, w, store, kRecEngine);
  int movesBeforeClose = 0;
  gPlay = [&] {
    for (int i = 0; i < 3; ++i) saver.OnMouseMove();
    movesBeforeClose = saver.scene().MouseMoves;
    EXPECT_FALSE(saver.Gone());
    saver.OnMouseMove();
  };
  saver.Load();
  EXPECT_EQ(movesBeforeClose, 3);
  EXPECT_TRUE(saver.Gone());
}

TEST_F(SaverTest, NoPasswordModeOnNtOrWithoutTheValue) {
  struct Case {
    uint32_t platformId;
    int32_t regResult;
    std::vector<uint8_t> data;
    bool versionOk;
  };
  for (const Case& c : {Case{2, 0, {1, 0, 0, 0}, true}, Case{1, 2, {1, 0, 0, 0}, true},
                        Case{1, 0, {'1', 0, 0, 0}, true}, Case{1, 0, {2, 0, 0, 0}, true}}) {
    FakeWindow f;
    f.backing = Surface(800, 600, kSkyColour);
    f.platformId = c.platformId;
    f.regResult = c.regResult;
    f.regData = c.data;
    f.versionOk = c.versionOk;
    SaverWindow saver(f, f, store, kRecEngine);
    gPlay = [&] { saver.OnKeyDown(); };
    saver.Load();
    EXPECT_FALSE(saver.PasswordMode());
    for (const auto& e : f.log) {
      EXPECT_NE(e.rfind("Verify", 0), 0u);
      EXPECT_NE(e.rfind("SPI 97", 0), 0u);
    }
    EXPECT_TRUE(saver.Gone());
  }
}

TEST_F(SaverTest, ConsumerPlatformWithFailedVersionCountsAsNotNt) {
  w.versionOk = false;
  w.platformId = 2;
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] { saver.OnKeyDown(); };
  saver.Load();
  EXPECT_EQ(saver.scene().PlatformId, 0);
  EXPECT_TRUE(saver.PasswordMode());
}

TEST_F(SaverTest, PasswordModeVerifiesAndAFailureKeepsTheSaverRunning) {
  w.verifyResults = {0, 1};
  SaverWindow saver(w, w, store, kRecEngine);
  std::vector<std::string> firstClose;
  gPlay = [&] {
    saver.scene().MouseMoves = 2;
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
  EXPECT_THAT(firstClose, ElementsAre("ShowCursor 1 -> 0", "ShowCursor 1 -> 1", "Verify 77", "Pump",
                                      "ShowCursor 0 -> 0", "Pump", "ShowCursor 0 -> -1"));
  EXPECT_THAT(w.log, ElementsAre("ShowCursor 1 -> 0", "ShowCursor 1 -> 1", "Verify 77", "Pump",
                                 "SPI 97 0", "ReleaseSurfaces", "SPI 17 1", "Pump",
                                 "ShowCursor 1 -> 2", "Pump", "DestroyWindow"));
}

TEST_F(SaverTest, PasswordModeSetsTheRunningFlagAfterTheSurfaces) {
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] { saver.OnKeyDown(); };
  saver.Load();
  auto tail = After("CreateSurfaces");
  EXPECT_EQ(tail.at(1), "SPI 97 1");
}

TEST_F(SaverTest, VerificationResultIsReadAsSixteenBits) {
  w.verifyResults = {0x10000, 1};  // zero in its low sixteen bits: a failure
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] {
    saver.OnKeyDown();
    EXPECT_FALSE(saver.Gone());
    saver.OnKeyDown();
  };
  saver.Load();
  EXPECT_TRUE(saver.Gone());
}

TEST_F(SaverTest, CloseInsideACloseRunsTeardownOnce) {
  // Input let through by the teardown's pumps and by the verification's pumps.
  for (int32_t verify : {1, 0}) {
    FakeWindow f;
    f.backing = Surface(800, 600, kSkyColour);
    f.verifyResults = {verify, 1};
    SaverWindow saver(f, f, store, kRecEngine);
    gPlay = [&] {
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
    int teardowns = 0, destroys = 0;
    for (const auto& e : f.log) {
      teardowns += e == "ReleaseSurfaces";
      destroys += e == "DestroyWindow";
    }
    EXPECT_EQ(teardowns, 1) << "verify " << verify;
    EXPECT_EQ(destroys, 1);
    EXPECT_TRUE(saver.Gone());
  }
}

TEST_F(SaverTest, InputAfterTheWindowIsGoneDoesNothing) {
  SaverWindow saver(w, w, store, kRecEngine);
  gPlay = [&] { saver.OnKeyDown(); };
  saver.Load();
  const size_t n = w.log.size();
  saver.OnKeyDown();
  saver.OnMouseMove();
  saver.OnCloseRequest();
  EXPECT_EQ(w.log.size(), n);
}

}  // namespace
}  // namespace quorla
