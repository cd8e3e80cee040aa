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
  return scene_.UsePassword != kFalse && !Following();
}

void SaverWindow::Load() {
  handle_ = platform_.WindowHandle();
  const int32_t width = platform_.ScreenWidth();
  const int32_t height = platform_.ScreenHeight();
  platform_.SetCaption(kSaverCaption);
  if (!Following()) {
    screenSaveWasActive_ = platform_.ScreenSaverActive();
    platform_.SetScreenSaverActive(false);
  }
  scene_.UsePassword = Flag(platform_.WantsPassword());
  LoadSettings(store_);
  // Between the surfaces and the field: the window sized, the pointer hidden, on top.
  auto placeWindow = [this] {
    if (PasswordMode()) platform_.SetScreenSaverRunning(true);
    scene_.MouseMoves = 0;
    platform_.CoverScreen(scene_.ScreenW, scene_.ScreenH);
    HideLoop(true);
    host_.Pump();
    platform_.StayOnTop();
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
    StartScene(scene_, platform_.ScreenWidth(), platform_.ScreenHeight(),
               {engine_.CreateSurfaces,
                [this] { platform_.CoverScreen(scene_.ScreenW, scene_.ScreenH); }});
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
  if (platform_.CheckPassword()) {
    host_.Pump();
    return false;
  }
  HideLoop(true);
  scene_.MouseMoves = 0;
  return true;
}

void SaverWindow::Teardown() {
  if (PasswordMode()) platform_.SetScreenSaverRunning(false);
  engine_.ReleaseSurfaces(scene_);
  if (!Following()) platform_.SetScreenSaverActive(screenSaveWasActive_);
  ShowLoop(true);
  host_.Pump();
}

void SaverWindow::HideLoop(bool pumpFirst) {
  for (int i = 0; i < kMaxPointerCalls; ++i) {
    if (pumpFirst) host_.Pump();
    if (platform_.HidePointer() < 0) return;
  }
}

void SaverWindow::ShowLoop(bool pumpFirst) {
  for (int i = 0; i < kMaxPointerCalls; ++i) {
    if (pumpFirst) host_.Pump();
    if (platform_.ShowPointer() > 0) return;
  }
}

}  // namespace quorla
