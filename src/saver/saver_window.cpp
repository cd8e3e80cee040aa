#include "saver/saver_window.h"

#include "engine/engine.h"
#include "settings/names.h"

namespace quorla {

namespace {

// A platform whose display count never moves would keep a pointer loop going for
// ever; real counts move by one per call, so this is never reached.
constexpr int kMaxPointerCalls = 1 << 16;

}  // namespace

SaverEngine DefaultSaverEngine() {
  return {&CreateSurfaces, &ReleaseSurfaces, &PlayMatches};
}

SaverWindow::SaverWindow(SaverPlatform& platform, Host& host, SettingsStore& store,
                         SaverEngine engine)
    : platform_(platform), host_(host), store_(store), engine_(engine) {
  scene_.host = &host_;
}

bool SaverWindow::PasswordMode() const {
  return scene_.UsePassword != kFalse && scene_.PlatformId != kVerPlatformWin32Nt && !Following();
}

void SaverWindow::ReadPasswordSetting() {
  scene_.UsePassword = kFalse;
  uintptr_t key = 0;
  platform_.RegOpenKey(kHkeyCurrentUser, kDesktopKey, key);
  uint8_t data[4] = {0, 0, 0, 0};
  uint32_t size = 4;
  if (platform_.RegQueryValueEx(key, kUsePasswordValue, data, size) == 0) {
    const uint32_t v = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                       uint32_t(data[3]) << 24;
    scene_.UsePassword = Flag(v == 1);
  }
  platform_.RegCloseKey(key);
}

void SaverWindow::Load() {
  handle_ = platform_.WindowHandle();
  const int32_t width = Round(platform_.ScreenWidthTwips() / platform_.TwipsPerPixelX());
  const int32_t height = Round(platform_.ScreenHeightTwips() / platform_.TwipsPerPixelY());
  platform_.SetCaption(kSaverCaption);
  if (!Following()) {
    screenSaveWasActive_ = platform_.ScreenSaveActive();
    platform_.SystemParametersInfo(kSpiSetScreenSaveActive, 0);
  }

  OsVersionInfo info;
  info.dwOSVersionInfoSize = kOsVersionInfoSize;
  scene_.PlatformId = platform_.GetVersionEx(info) ? static_cast<int32_t>(info.dwPlatformId) : 0;

  ReadPasswordSetting();
  LoadSettings(store_);
  // Between the surfaces and the field: the window sized, the pointer hidden, on top.
  auto placeWindow = [this] {
    if (PasswordMode()) platform_.SystemParametersInfo(kSpiSetScreenSaverRunning, 1);
    scene_.MouseMoves = 0;
    platform_.MoveWindow(scene_.ScreenW, scene_.ScreenH);
    HideLoop(true);
    host_.Pump();
    platform_.SetWindowPosTopmost();
  };
  StartScene(scene_, width, height, {engine_.CreateSurfaces, placeWindow});

  platform_.SeedRandomFromClock();
  platform_.ShowWindow();
  // A close handled by the pumps above already tore the window down.
  if (gone_) return;
  engine_.PlayMatches(scene_);
  // A screen of a new size: the field, the surfaces and the course of that size.
  while (!gone_ && platform_.TakeScreenChange()) {
    engine_.ReleaseSurfaces(scene_);
    StartScene(
        scene_, Round(platform_.ScreenWidthTwips() / platform_.TwipsPerPixelX()),
        Round(platform_.ScreenHeightTwips() / platform_.TwipsPerPixelY()),
        {engine_.CreateSurfaces, [this] { platform_.MoveWindow(scene_.ScreenW, scene_.ScreenH); }});
    engine_.PlayMatches(scene_);
  }
}

void SaverWindow::OnKeyDown() {
  if (pass_ && !gone_) return pass_(FollowerInput::Key);
  AskToClose();
}

void SaverWindow::OnButtonDown() {
  if (pass_ && !gone_) return pass_(FollowerInput::Button);
  AskToClose();
}

void SaverWindow::OnCloseRequest() {
  if (pass_ && !gone_) return pass_(FollowerInput::Close);
  AskToClose();
}

void SaverWindow::OnMouseMove() {
  if (gone_) return;
  // The leader counts every monitor's moves together.
  if (pass_) return pass_(FollowerInput::Move);
  scene_.MouseMoves = static_cast<int16_t>(scene_.MouseMoves + 1);
  if (scene_.MouseMoves > 3) AskToClose();
}

void SaverWindow::AskToClose() {
  if (closing_ || gone_) return;  // see the header: a nested close is ignored
  closing_ = true;
  if (CloseRequest()) {
    closing_ = false;
    return;
  }
  Teardown();
  gone_ = true;
  platform_.DestroyWindow();
}

bool SaverWindow::CloseRequest() {
  if (!PasswordMode()) return false;
  ShowLoop(false);
  const auto r = static_cast<int16_t>(platform_.VerifyScreenSavePwd(handle_));
  if (r != 0) {
    host_.Pump();
    return false;
  }
  HideLoop(true);
  scene_.MouseMoves = 0;
  return true;
}

void SaverWindow::Teardown() {
  if (PasswordMode()) platform_.SystemParametersInfo(kSpiSetScreenSaverRunning, 0);
  engine_.ReleaseSurfaces(scene_);
  if (!Following())
    platform_.SystemParametersInfo(kSpiSetScreenSaveActive, screenSaveWasActive_ ? 1 : 0);
  ShowLoop(true);
  host_.Pump();
}

void SaverWindow::HideLoop(bool pumpFirst) {
  for (int i = 0; i < kMaxPointerCalls; ++i) {
    if (pumpFirst) host_.Pump();
    if (platform_.ShowCursor(false) < 0) return;
  }
}

void SaverWindow::ShowLoop(bool pumpFirst) {
  for (int i = 0; i < kMaxPointerCalls; ++i) {
    if (pumpFirst) host_.Pump();
    if (platform_.ShowCursor(true) > 0) return;
  }
}

}  // namespace quorla
