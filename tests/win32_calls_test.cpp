// The steps of the saver, the preview and the dialog on Win32, each against the call (and the
// arguments) it is made with, through recording stand-ins for the calls.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/win32_config_system.h"
#include "platform/win32/win32_preview_window.h"
#include "platform/win32/win32_saver_system.h"

namespace quorla::win32 {
namespace {

// What the stand-ins saw, one line per call, and what they answer.
std::vector<std::string> gCalls;
// The defaults describe calls that succeed and a password value of 1, so a test sets only the
// fields in which its case differs.
struct Answers {
  BOOL spiResult = TRUE;
  BOOL activeIs = TRUE;
  BOOL versionOk = TRUE;
  DWORD platformId = VER_PLATFORM_WIN32_WINDOWS;
  LONG openResult = ERROR_SUCCESS;
  LONG queryResult = ERROR_SUCCESS;
  BYTE data[4] = {1, 0, 0, 0};
  int cursorCount = -1;
  BOOL verify = TRUE;
} gAnswer;

// Made-up handles that are logged and never used as real ones. Their values differ, so a line such
// as RegCloseKey(55) shows which handle reached the call.
const HWND kWindow = reinterpret_cast<HWND>(0x1234);
const HKEY kKey = reinterpret_cast<HKEY>(0x55);

// On Windows unsigned long has 32 bits, so the cast drops the upper half of a 64-bit handle.
// HKEY_CURRENT_USER, which is sign-extended there, thus prints as 80000001 in both widths.
std::string Hex(uintptr_t v) {
  char b[20];
  std::snprintf(b, sizeof b, "%lx", static_cast<unsigned long>(v));
  return b;
}
void Call(const std::string& s) {
  gCalls.push_back(s);
}

// One row of a table: a step, and the calls it must make.
struct Step {
  const char* step;
  std::function<void()> run;
  std::vector<std::string> calls;
};
// The log is emptied before each row and then compared whole, so an extra, missing or reordered
// call fails the row. EXPECT_EQ lets the later rows run, and the step's name tells which one
// failed.
void ExpectCalls(const std::vector<Step>& rows) {
  for (const Step& row : rows) {
    gCalls.clear();
    row.run();
    EXPECT_EQ(gCalls, row.calls) << row.step;
  }
}

BOOL WINAPI RecSpi(UINT action, UINT value, PVOID param, UINT winIni) {
  Call("SystemParametersInfoA(" + std::to_string(action) + ", " + std::to_string(value) + ", " +
       (param ? "&" : "NULL") + ", " + std::to_string(winIni) + ")");
  // The flag is written even when the answer below is a failure, so a caller that skips the result
  // would pick up activeIs and be caught.
  if (param) *static_cast<BOOL*>(param) = gAnswer.activeIs;
  return gAnswer.spiResult;
}
BOOL WINAPI RecVersion(LPOSVERSIONINFOA v) {
  // Every byte but the size arrives zero.
  const auto* bytes = reinterpret_cast<const unsigned char*>(v);
  bool zero = true;
  for (size_t i = sizeof v->dwOSVersionInfoSize; i < sizeof *v; ++i) zero &= bytes[i] == 0;
  // The size logged for the ANSI structure is 148: five 4-byte fields and a text of 128
  // characters, 20 + 128.
  Call("GetVersionExA(" + std::to_string(v->dwOSVersionInfoSize) + (zero ? ", zeroed)" : ")"));
  // On failure the structure stays as the caller filled it, so platformId in the answers has no
  // effect then.
  if (gAnswer.versionOk) v->dwPlatformId = gAnswer.platformId;
  return gAnswer.versionOk;
}
// A failed open hands back a null key, so a later use of it would show in the log as key 0 and not
// 55.
LONG WINAPI RecOpen(HKEY root, LPCSTR sub, PHKEY key) {
  Call("RegOpenKeyA(" + Hex(reinterpret_cast<uintptr_t>(root)) + ", " + sub + ")");
  *key = gAnswer.openResult == ERROR_SUCCESS ? kKey : nullptr;
  return gAnswer.openResult;
}
LONG WINAPI RecQuery(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                     LPDWORD size) {
  // The four bytes are ORed before anything is written to them, so a logged 0 proves that the
  // caller cleared its buffer first. The size is logged as it comes in, which is 4 for a DWORD.
  Call("RegQueryValueExA(" + Hex(reinterpret_cast<uintptr_t>(key)) + ", " + name + ", " +
       (reserved ? "&" : "NULL") + ", " + (type ? "&" : "NULL") + ", " +
       std::to_string(data[0] | data[1] | data[2] | data[3]) + ", " + std::to_string(*size) + ")");
  // Four bytes are copied whatever size says, so the caller's buffer must hold at least that many.
  // The type is left unwritten, even on success.
  if (gAnswer.queryResult == ERROR_SUCCESS) std::memcpy(data, gAnswer.data, 4);
  return gAnswer.queryResult;
}
LONG WINAPI RecClose(HKEY key) {
  Call("RegCloseKey(" + Hex(reinterpret_cast<uintptr_t>(key)) + ")");
  return ERROR_SUCCESS;
}
int WINAPI RecShowCursor(BOOL show) {
  Call("ShowCursor(" + std::to_string(show) + ")");
  return gAnswer.cursorCount;
}
// The second handle is printed as a signed number because HWND_TOPMOST is -1. Flags of 3 are
// SWP_NOSIZE (1) with SWP_NOMOVE (2), which is why the four zeros for place and size have no
// effect on a real window.
BOOL WINAPI RecSetWindowPos(HWND w, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Call("SetWindowPos(" + Hex(reinterpret_cast<uintptr_t>(w)) + ", " +
       std::to_string(reinterpret_cast<intptr_t>(after)) + ", " + std::to_string(x) + ", " +
       std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy) + ", " +
       std::to_string(flags) + ")");
  return TRUE;
}
BOOL WINAPI RecVerify(HWND w) {
  Call("VerifyScreenSavePwd(" + Hex(reinterpret_cast<uintptr_t>(w)) + ")");
  return gAnswer.verify;
}

// With these in place a step is logged and answered from gAnswer, and leaves the machine's own
// settings, pointer and registry alone.
SaverCalls Recorders() {
  SaverCalls c;
  c.SystemParametersInfoA = RecSpi;
  c.GetVersionExA = RecVersion;
  c.RegOpenKeyA = RecOpen;
  c.RegQueryValueExA = RecQuery;
  c.RegCloseKey = RecClose;
  c.ShowCursor = RecShowCursor;
  c.SetWindowPos = RecSetWindowPos;
  c.VerifyScreenSavePwd = RecVerify;
  return c;
}

// GoogleTest builds a new fixture for each test and runs SetUp after the members exist, so
// anything logged while system was constructed is cleared too, and answers changed by one test
// don't reach the next.
class SaverSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    gAnswer = Answers();
  }
  SaverSystem system{kWindow, Recorders()};
};

// Actions 16 and 17 read and set the saver's activation, and 97 tells Windows that a saver is
// running. The password row relies on the default answers: the version must not be NT and the key
// must open for all four calls to appear, the close last.
TEST_F(SaverSystemTest, EachStepIsItsCall) {
  SaverSystem& s = system;
  ExpectCalls({
      {"activation read", [&] { s.ScreenSaverActive(); }, {"SystemParametersInfoA(16, 0, &, 0)"}},
      {"activation off",
       [&] { s.SetScreenSaverActive(false); },
       {"SystemParametersInfoA(17, 0, NULL, 0)"}},
      {"activation on",
       [&] { s.SetScreenSaverActive(true); },
       {"SystemParametersInfoA(17, 1, NULL, 0)"}},
      {"running",
       [&] { s.SetScreenSaverRunning(true); },
       {"SystemParametersInfoA(97, 1, NULL, 0)"}},
      {"stopped",
       [&] { s.SetScreenSaverRunning(false); },
       {"SystemParametersInfoA(97, 0, NULL, 0)"}},
      {"wants a password",
       [&] { s.WantsPassword(); },
       {"GetVersionExA(148, zeroed)", "RegOpenKeyA(80000001, Control Panel\\Desktop)",
        "RegQueryValueExA(55, ScreenSaveUsePassword, NULL, &, 0, 4)", "RegCloseKey(55)"}},
      {"pointer hidden", [&] { s.HidePointer(); }, {"ShowCursor(0)"}},
      {"pointer shown", [&] { s.ShowPointer(); }, {"ShowCursor(1)"}},
      {"on top", [&] { s.StayOnTop(); }, {"SetWindowPos(1234, -1, 0, 0, 0, 0, 3)"}},
      {"password check", [&] { s.CheckPassword(); }, {"VerifyScreenSavePwd(1234)"}},
  });
}

TEST_F(SaverSystemTest, APasswordIsWantedOnlyWhereTheValueIsOneAndNotOnNt) {
  const struct {
    const char* what;
    BOOL versionOk;
    DWORD platformId;
    LONG open, query;
    BYTE data[4];
    bool wanted;
  } rows[] = {
      {"the consumer platform, value 1",
       TRUE,
       VER_PLATFORM_WIN32_WINDOWS,
       0,
       0,
       {1, 0, 0, 0},
       true},
      {"NT", TRUE, VER_PLATFORM_WIN32_NT, 0, 0, {1, 0, 0, 0}, false},
      {"a failed GetVersionExA counts as not NT",
       FALSE,
       VER_PLATFORM_WIN32_NT,
       0,
       0,
       {1, 0, 0, 0},
       true},
      {"no such key", TRUE, VER_PLATFORM_WIN32_WINDOWS, 2, 2, {1, 0, 0, 0}, false},
      {"no such value", TRUE, VER_PLATFORM_WIN32_WINDOWS, 0, 2, {1, 0, 0, 0}, false},
      {"the text \"1\"", TRUE, VER_PLATFORM_WIN32_WINDOWS, 0, 0, {'1', 0, 0, 0}, false},
      {"value 2", TRUE, VER_PLATFORM_WIN32_WINDOWS, 0, 0, {2, 0, 0, 0}, false},
      {"1 in a higher byte", TRUE, VER_PLATFORM_WIN32_WINDOWS, 0, 0, {0, 1, 0, 0}, false},
  };
  // Each row sets all five answers that WantsPassword depends on, so no row inherits a value from
  // the one before.
  for (const auto& row : rows) {
    gAnswer.versionOk = row.versionOk;
    gAnswer.platformId = row.platformId;
    gAnswer.openResult = row.open;
    gAnswer.queryResult = row.query;
    std::memcpy(gAnswer.data, row.data, 4);
    EXPECT_EQ(system.WantsPassword(), row.wanted) << row.what;
  }
}

// Both pointer steps must hand back the display count that ShowCursor returns, negative or
// positive, and not reduce it to a yes or no.
TEST_F(SaverSystemTest, ResultsAsTheCallsGiveThem) {
  gAnswer.cursorCount = -3;
  EXPECT_EQ(system.HidePointer(), -3);
  gAnswer.cursorCount = 2;
  EXPECT_EQ(system.ShowPointer(), 2);
  // The check's result is read as 16 bits.
  for (const auto& [verify, right] :
       {std::pair{TRUE, true}, {FALSE, false}, {0x10000, false}, {0x10001, true}}) {
    // 0x10000 is non-zero as a BOOL, but its low 16 bits are 0, so it counts as a wrong password.
    // 0x10001 has a low half of 1 and passes.
    gAnswer.verify = verify;
    EXPECT_EQ(system.CheckPassword(), right) << verify;
  }
  // The activation as read, and on where the read fails.
  gAnswer.activeIs = FALSE;
  // Here the read succeeds and says off. Below, activeIs is still FALSE but the call fails, so the
  // TRUE expected there can't come from the value read.
  EXPECT_FALSE(system.ScreenSaverActive());
  gAnswer.spiResult = FALSE;
  EXPECT_TRUE(system.ScreenSaverActive());
}

HWND WINAPI RecSetParent(HWND child, HWND parent) {
  Call("SetParent(" + Hex(reinterpret_cast<uintptr_t>(child)) + ", " +
       Hex(reinterpret_cast<uintptr_t>(parent)) + ")");
  return nullptr;
}
BOOL gClientOk = TRUE;
// The rectangle is logged before it is filled, which shows that the caller passes it zeroed. On
// failure it is left alone.
BOOL WINAPI RecGetClientRect(HWND w, LPRECT r) {
  Call("GetClientRect(" + Hex(reinterpret_cast<uintptr_t>(w)) + ", {" + std::to_string(r->left) +
       " " + std::to_string(r->top) + " " + std::to_string(r->right) + " " +
       std::to_string(r->bottom) + "})");
  if (gClientOk) *r = RECT{0, 0, 152, 112};
  return gClientOk;
}
BOOL WINAPI RecMoveWindow(HWND w, int x, int y, int cx, int cy, BOOL repaint) {
  Call("MoveWindow(" + Hex(reinterpret_cast<uintptr_t>(w)) + ", " + std::to_string(x) + ", " +
       std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy) + ", " +
       std::to_string(repaint) + ")");
  return TRUE;
}
BOOL gVisible = TRUE;
BOOL WINAPI RecIsWindowVisible(HWND w) {
  Call("IsWindowVisible(" + Hex(reinterpret_cast<uintptr_t>(w)) + ")");
  return gVisible;
}

// The table needs both globals TRUE, so the refusing answers are set only after it has run. The
// expectations inside the steps check results, while the lists check the arguments.
TEST(PreviewCallsTest, EachStepIsItsCall) {
  PreviewCalls calls;
  calls.SetParent = RecSetParent;
  calls.GetClientRect = RecGetClientRect;
  calls.MoveWindow = RecMoveWindow;
  calls.IsWindowVisible = RecIsWindowVisible;
  // No windows made: the picture's handle is still 0.
  Win32PreviewPlatform preview(nullptr, calls);
  const uintptr_t host = 0x4242;
  ExpectCalls({
      {"picture into the host", [&] { preview.PutPictureInHost(host); }, {"SetParent(0, 4242)"}},
      {"host's client area",
       [&] {
         EXPECT_EQ(preview.HostClientArea(host), (Rect{0, 0, 152, 112}));
       },
       {"GetClientRect(4242, {0 0 0 0})"}},
      {"picture placed",
       [&] { preview.PlacePicture(152, 112); },
       {"MoveWindow(0, 0, 0, 152, 112, 1)"}},
      {"host visible", [&] { EXPECT_TRUE(preview.HostVisible(host)); }, {"IsWindowVisible(4242)"}},
  });
  // A host that names no window: an area of 0 x 0, and not visible.
  gClientOk = FALSE;
  gVisible = FALSE;
  // A refused GetClientRect must come out as an empty rectangle, not as an error or as the area
  // read earlier.
  EXPECT_EQ(preview.HostClientArea(host), Rect{});
  EXPECT_FALSE(preview.HostVisible(host));
  // The refused queries leave the picture's image at the width that was placed.
  EXPECT_EQ(preview.PictureImage().Width(), 152);
}

HWND WINAPI RecFindWindow(LPCSTR cls, LPCSTR caption) {
  // A null class name is spelled out because appending a null pointer to a std::string is
  // undefined. The caption has no such guard, so callers must pass one.
  Call(std::string("FindWindowA(") + (cls ? cls : "NULL") + ", " + caption + ")");
  return reinterpret_cast<HWND>(0x77);
}
BOOL gPlacementOk = TRUE;
BOOL WINAPI RecGetWindowPlacement(HWND w, WINDOWPLACEMENT* p) {
  // The real call needs length set beforehand. The 44 bytes are three 4-byte fields, two points of
  // 8 and a rectangle of 16.
  Call("GetWindowPlacement(" + Hex(reinterpret_cast<uintptr_t>(w)) + ", length " +
       std::to_string(p->length) + ")");
  // RECT holds edges while Rect holds a corner and a size, so the test expects 500 - 100 = 400
  // wide and 350 - 50 = 300 high.
  if (gPlacementOk) p->rcNormalPosition = RECT{100, 50, 500, 350};
  return gPlacementOk;
}
int WINAPI RecGetSystemMetrics(int index) {
  Call("GetSystemMetrics(" + std::to_string(index) + ")");
  // The caption has a value of its own so that a mixed-up index shows. Both screen measures answer
  // 1000 and are told apart only by the logged index, 0 or 1.
  return index == SM_CYCAPTION ? 23 : 1000;
}
BOOL WINAPI RecEnableWindow(HWND w, BOOL enable) {
  Call("EnableWindow(" + Hex(reinterpret_cast<uintptr_t>(w)) + ", " + std::to_string(enable) + ")");
  return TRUE;
}
DWORD WINAPI RecGetTickCount() {
  Call("GetTickCount()");
  // This is decimal 4242, unrelated to the host handle 0x4242 of the preview test.
  return 4242;
}

TEST(ConfigCallsTest, EachStepIsItsCall) {
  ConfigCalls calls;
  calls.FindWindowA = RecFindWindow;
  calls.GetWindowPlacement = RecGetWindowPlacement;
  calls.GetSystemMetrics = RecGetSystemMetrics;
  calls.EnableWindow = RecEnableWindow;
  calls.GetTickCount = RecGetTickCount;
  // At 12 twips a pixel, the 1000 pixels that RecGetSystemMetrics answers become the 12000 twips
  // expected below for width and height.
  Win32ConfigPlatform dialog(TwipsPerPixel{12, 12}, calls);
  const uintptr_t host = 0x77;
  ExpectCalls({
      {"the host",
       [&] { EXPECT_EQ(dialog.FindHostWindow(), host); },
       {"FindWindowA(NULL, Display Properties)"}},
      {"its rectangle",
       [&] {
         EXPECT_EQ(dialog.HostRectangle(host), (Rect{100, 50, 400, 300}));
       },
       {"GetWindowPlacement(77, length 44)"}},
      {"the caption's height",
       [&] { EXPECT_EQ(dialog.CaptionHeight(), 23); },
       {"GetSystemMetrics(4)"}},
      {"host disabled", [&] { dialog.EnableHost(host, false); }, {"EnableWindow(77, 0)"}},
      {"host enabled", [&] { dialog.EnableHost(host, true); }, {"EnableWindow(77, 1)"}},
      {"the tick", [&] { EXPECT_EQ(dialog.Tick(), 4242u); }, {"GetTickCount()"}},
      {"the screen's width",
       [&] { EXPECT_EQ(dialog.ScreenWidthTwips(), 12000); },
       {"GetSystemMetrics(0)"}},
      {"the screen's height",
       [&] { EXPECT_EQ(dialog.ScreenHeightTwips(), 12000); },
       {"GetSystemMetrics(1)"}},
  });
  gPlacementOk = FALSE;
  // A failed placement gives no rectangle at all, unlike HostClientArea of the preview, which
  // gives an empty one.
  EXPECT_EQ(dialog.HostRectangle(host), std::nullopt);
}

}  // namespace
}  // namespace quorla::win32
