// The full-screen saver window's logic, written once for every platform.
//
// How a platform implements it:
//  - Implement SaverPlatform: one virtual per step of the saver's start-up, close and
//    teardown, each said as what it means for the saver; the order of the steps is
//    this window's own (saver_window.cpp). A platform that has the system services
//    the steps stand for (Win32) makes exactly those calls; one without them does
//    what the step means there, or nothing.
//  - Implement the engine's Host (engine/host.h) for the same window. Its
//    BackingImage() is the window's persistent image: ScreenW x ScreenH, filled with
//    the back colour (kSkyColour) before Load() runs, shown by Present().
//  - Create the window hidden, build a SaverWindow over both and call Load(); it
//    returns when the window is gone.
//  - Route the window's events into the handlers: OnKeyDown, OnButtonDown,
//    OnMouseMove (every mouse-move event), and OnCloseRequest for a close that
//    comes from outside (WM_CLOSE, the window manager's close). None of them may
//    destroy the window themselves: SaverWindow::AskToClose decides and calls
//    SaverPlatform::DestroyWindow once, after teardown.
//  - Host::Alive() is false from the moment DestroyWindow() has run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/host.h"
#include "engine/scene.h"
#include "settings/settings.h"

namespace quorla {

// What the saver window asks of its platform, in the order saver_window.cpp gives.
class SaverPlatform {
 public:
  virtual ~SaverPlatform() = default;

  // The window's handle, kept for the alive check.
  virtual uintptr_t WindowHandle() = 0;
  // The screen's size in pixels.
  virtual int32_t ScreenWidth() = 0;
  virtual int32_t ScreenHeight() = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  // The system's own screen-saver activation: read before start-up switches it off,
  // so that teardown gives it back as it was instead of always switching it on.
  virtual bool ScreenSaverActive() = 0;
  virtual void SetScreenSaverActive(bool on) = 0;
  // Whether this system wants its user's screen-saver password entered before the
  // saver ends; asked once, at start-up.
  virtual bool WantsPassword() = 0;
  // In password mode: tells the system that a saver is running, or has stopped.
  virtual void SetScreenSaverRunning(bool running) = 0;
  // Moves the window to (0, 0) and sizes it to width x height pixels.
  virtual void CoverScreen(int32_t width, int32_t height) = 0;
  // The pointer's display count: HidePointer lowers it by one, ShowPointer raises it
  // by one, and each returns the new count; the pointer is visible while the count is
  // 0 or more.
  virtual int32_t HidePointer() = 0;
  virtual int32_t ShowPointer() = 0;
  // Keeps the window above every other.
  virtual void StayOnTop() = 0;
  // Seeds the Host's Random() from the clock.
  virtual void SeedRandomFromClock() = 0;
  // Shows the window; returns at once; the window becomes active and gets the keys.
  virtual void ShowWindow() = 0;
  // In password mode: the system's own password dialog, modal, owned by the window;
  // true when the password was entered right.
  virtual bool CheckPassword() = 0;
  // Destroys the window (the persistent image with it). Called once, by AskToClose.
  virtual void DestroyWindow() = 0;
  // True once after the screen changed size while the game played (the platform has
  // sized the window and its persistent image anew, and Host::Alive() turned false
  // to end the match loop): the game starts again on the new screen, with a new course.
  virtual bool TakeScreenChange() { return false; }
};

// The engine routines the window calls; tests replace them with recorders.
struct SaverEngine {
  void (*CreateSurfaces)(Scene&);
  void (*ReleaseSurfaces)(Scene&);
  void (*PlayMatches)(Scene&);
};
SaverEngine DefaultSaverEngine();

// What a saver on another monitor passes to the leading one: one character per
// input event (see saver/monitors.h).
enum class FollowerInput : char { Key = 'k', Button = 'b', Move = 'm', Close = 'c' };

class SaverWindow {
 public:
  SaverWindow(SaverPlatform& platform, Host& host, SettingsStore& store,
              SaverEngine engine = DefaultSaverEngine());

  // The load handler: start-up, show, PlayMatches; returns when the window is gone.
  void Load();

  // Input. Each may be entered again from inside the pumps the close makes.
  void OnKeyDown();
  void OnButtonDown();
  void OnMouseMove();
  // A close from outside (the window system's close); goes the same way as input.
  void OnCloseRequest();

  // Before Load, for the saver on a monitor other than the leader's: its input is
  // passed on instead of closing, and the platform's saver state and the password
  // are the leader's alone. It closes (AskToClose) when the leader ends.
  void FollowLeader(std::function<void(FollowerInput)> pass) { pass_ = std::move(pass); }
  bool Following() const { return static_cast<bool>(pass_); }

  // Asks the window to close: the close request (password verification in password
  // mode), then, unless it cancelled, teardown and DestroyWindow.
  //
  // A close asked for while another is being handled (input let through by the
  // close request's or teardown's pumps) is ignored: either that close goes ahead,
  // and the later one would only repeat it, or it is cancelled by a failed
  // password, after which the saver runs on with MouseMoves back at 0, exactly as
  // if the later input had come before the dialog. Teardown therefore runs at most
  // once, and nothing touches the released surfaces.
  void AskToClose();

  bool PasswordMode() const;
  bool Closing() const { return closing_; }
  bool Gone() const { return gone_; }
  Scene& scene() { return scene_; }
  uintptr_t Handle() const { return handle_; }

 private:
  // Returns true to cancel the close.
  bool CloseRequest();
  void Teardown();
  // The pointer loops: one HidePointer or ShowPointer call per round, a pump before it where asked,
  // until the returned count meets the stop condition.
  void HideLoop(bool pumpFirst);
  void ShowLoop(bool pumpFirst);

  SaverPlatform& platform_;
  Host& host_;
  SettingsStore& store_;
  SaverEngine engine_;
  Scene scene_;
  uintptr_t handle_ = 0;
  bool closing_ = false;
  bool gone_ = false;
  bool screenSaveWasActive_ = true;
  std::function<void(FollowerInput)> pass_;
};

}  // namespace quorla
