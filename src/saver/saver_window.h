// The full-screen saver window's logic, written once for every platform.
//
// How a platform implements it:
//  - Implement SaverPlatform, one virtual per window-system call, with the real
//    call where the platform has it (Win32: ShowCursor, SystemParametersInfoA,
//    GetVersionExA, RegOpenKeyA / RegQueryValueExA / RegCloseKey, SetWindowPos,
//    VerifyScreenSavePwd, ...) and a stand-in elsewhere. Results the saver
//    examines are returned exactly as the real call returns them.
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

// SystemParametersInfoA actions the saver uses; the parameter pointer is always
// NULL and the profile flag 0, so the user profile is never written.
inline constexpr uint32_t kSpiSetScreenSaveActive = 17;
inline constexpr uint32_t kSpiSetScreenSaverRunning = 97;

inline constexpr int32_t kVerPlatformWin32Nt = 2;
inline constexpr uint32_t kOsVersionInfoSize = 148;
inline constexpr uint32_t kHkeyCurrentUser = 0x80000001u;
inline constexpr std::string_view kDesktopKey = "Control Panel\\Desktop";
inline constexpr std::string_view kUsePasswordValue = "ScreenSaveUsePassword";

// The fields of OSVERSIONINFOA, 148 bytes on Win32.
struct OsVersionInfo {
  uint32_t dwOSVersionInfoSize = 0;
  uint32_t dwMajorVersion = 0;
  uint32_t dwMinorVersion = 0;
  uint32_t dwBuildNumber = 0;
  uint32_t dwPlatformId = 0;
  std::array<char, 128> szCSDVersion{};
};

// One virtual per window-system call the saver window makes.
class SaverPlatform {
 public:
  virtual ~SaverPlatform() = default;

  // The window's handle, kept for the alive check.
  virtual uintptr_t WindowHandle() = 0;
  // The screen's size in twips and its twips per pixel along x and y.
  virtual double ScreenWidthTwips() = 0;
  virtual double ScreenHeightTwips() = 0;
  virtual double TwipsPerPixelX() = 0;
  virtual double TwipsPerPixelY() = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  // SystemParametersInfoA(action, value, NULL, 0); the result is not examined.
  virtual void SystemParametersInfo(uint32_t action, uint32_t value) = 0;
  // Whether the platform's own screen-saver activation is on
  // (SPI_GETSCREENSAVEACTIVE), read before start-up switches it off so that
  // teardown gives it back as it was instead of always switching it on.
  virtual bool ScreenSaveActive() { return true; }
  // GetVersionExA: info arrives zeroed with dwOSVersionInfoSize = 148; returns the
  // call's result (false leaves the record as it was).
  virtual bool GetVersionEx(OsVersionInfo& info) = 0;
  // RegOpenKeyA(root, subKey, &key): returns the result code (0 = success).
  virtual int32_t RegOpenKey(uint32_t root, std::string_view subKey, uintptr_t& key) = 0;
  // RegQueryValueExA(key, name, reserved 0, &type, data, &size): returns the result
  // code; data is *size bytes long, and *size is updated as the call does.
  virtual int32_t RegQueryValueEx(uintptr_t key, std::string_view name, uint8_t* data,
                                  uint32_t& size) = 0;
  virtual void RegCloseKey(uintptr_t key) = 0;
  // Moves the window to (0, 0) and sizes it to width x height pixels.
  virtual void MoveWindow(int32_t width, int32_t height) = 0;
  // ShowCursor(show): raises (true) or lowers (false) the pointer's display count by
  // one and returns the new count; the pointer is visible while the count is >= 0.
  virtual int32_t ShowCursor(bool show) = 0;
  // SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE).
  virtual void SetWindowPosTopmost() = 0;
  // Seeds the Host's Random() from the clock.
  virtual void SeedRandomFromClock() = 0;
  // Shows the window; returns at once; the window becomes active and gets the keys.
  virtual void ShowWindow() = 0;
  // VerifyScreenSavePwd(window): the platform's password dialog, modal; nonzero
  // when the password was right. Only called in password mode.
  virtual int32_t VerifyScreenSavePwd(uintptr_t window) = 0;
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
  void ReadPasswordSetting();
  // The pointer loops: one ShowCursor call per round, a pump before it where asked,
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
