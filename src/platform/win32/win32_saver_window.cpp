// QuorlaSvr on Win32: the portable saver logic over the real window-system calls.
#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/win32/registry_store.h"
#include "platform/win32/win32_host.h"
#include "platform/win32/win32_monitors.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_saver_system.h"
#include "saver/saver_window.h"

namespace quorla::win32 {
namespace {

constexpr char kSaverClass[] = "QuorlaSvr";

// Under Wine with an X window manager the window that maps first is not given the
// keyboard: Wine leaves focus to the window manager, which takes only a restore from
// the task bar as the user's own request. So the window goes down and up once, a
// step at a time on these timers, which no Windows saver needs.
constexpr UINT_PTR kWineMinimizeTimer = 1, kWineRestoreTimer = 2;
constexpr UINT kWineStepMs = 100;

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

class Win32SaverPlatform : public SaverPlatform {
 public:
  // The saver on monitor (virtual-screen pixels); the game sees host's logical screen.
  Win32SaverPlatform(HWND window, Win32Host& host, const Rect& monitor)
      : window_(window), host_(host), monitor_(monitor), system_(window) {}

  uintptr_t WindowHandle() override { return reinterpret_cast<uintptr_t>(window_); }
  int32_t ScreenWidth() override { return host_.BackingImage().Width(); }
  int32_t ScreenHeight() override { return host_.BackingImage().Height(); }
  void SetCaption(std::string_view caption) override {
    SetWindowTextA(window_, std::string(caption).c_str());
  }
  bool ScreenSaverActive() override { return system_.ScreenSaverActive(); }
  void SetScreenSaverActive(bool on) override { system_.SetScreenSaverActive(on); }
  bool WantsPassword() override { return system_.WantsPassword(); }
  void SetScreenSaverRunning(bool running) override { system_.SetScreenSaverRunning(running); }
  void CoverScreen(int32_t, int32_t) override {
    // The logical size the game asks for is the whole monitor once scaled.
    SetWindowPos(window_, nullptr, monitor_.x, monitor_.y, monitor_.w, monitor_.h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  int32_t HidePointer() override { return system_.HidePointer(); }
  int32_t ShowPointer() override { return system_.ShowPointer(); }
  void StayOnTop() override { system_.StayOnTop(); }
  void SeedRandomFromClock() override { host_.Seed(GetTickCount()); }
  void ShowWindow() override {
    ::ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(window_);
    if (RunningUnderWine()) SetTimer(window_, kWineMinimizeTimer, kWineStepMs, nullptr);
  }
  bool CheckPassword() override { return system_.CheckPassword(); }
  void DestroyWindow() override {
    host_.Detach();
    ::DestroyWindow(window_);
  }

 private:
  HWND window_;
  Win32Host& host_;
  Rect monitor_;
  SaverSystem system_;
};

// One saver window per process.
SaverWindow* g_saver = nullptr;
Win32Host* g_host = nullptr;

LRESULT CALLBACK SaverProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (g_saver) g_saver->OnKeyDown();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      if (g_saver) g_saver->OnButtonDown();
      return 0;
    case WM_MOUSEMOVE:
      if (g_saver) g_saver->OnMouseMove();
      return 0;
    case WM_CLOSE:
      // The saver decides, and destroys the window itself after teardown.
      if (g_saver) g_saver->OnCloseRequest();
      return 0;
    case kFollowerInputMsg:
      // A follower's input, as if on this window.
      if (g_saver && !g_saver->Following()) DeliverFollowerInput(*g_saver, static_cast<char>(wp));
      return 0;
    case kFollowerEndMsg:
      if (g_saver && g_saver->Following()) g_saver->AskToClose();
      return 0;
    case WM_SYSCOMMAND:
      // No second screen saver over this one.
      if ((wp & 0xFFF0) == SC_SCREENSAVE) return 0;
      break;
    case WM_TIMER:
      if (wp == kWineMinimizeTimer) {
        KillTimer(w, kWineMinimizeTimer);
        ShowWindow(w, SW_SHOWMINNOACTIVE);
        SetTimer(w, kWineRestoreTimer, kWineStepMs, nullptr);
        return 0;
      }
      if (wp == kWineRestoreTimer) {
        KillTimer(w, kWineRestoreTimer);
        ShowWindow(w, SW_RESTORE);
        SetForegroundWindow(w);
        SetFocus(w);
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      if (g_host) return 1;  // the persistent image covers the client area
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      if (g_host) g_host->Paint(dc, ps.rcPaint);
      EndPaint(w, &ps);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

void RunSaverOn(HINSTANCE instance, const std::vector<Rect>& monitors, HWND leader) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = SaverProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(SkyColourRef());
  wc.lpszClassName = kSaverClass;
  RegisterClassA(&wc);
  // Borderless, topmost, not in the task bar; hidden and at a design-time size until
  // the load handler has it cover its monitor.
  const Rect& monitor = monitors.front();
  HWND window =
      CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kSaverClass, "", WS_POPUP, monitor.x,
                      monitor.y, 320, 240, nullptr, nullptr, instance, nullptr);
  if (!window) return;
  Win32Host host(window, monitor.w, monitor.h, MonitorScale(monitor));
  host.SetBitmapModule(instance);
  Win32SaverPlatform platform(window, host, monitor);
  RegistrySettingsStore store;
  SaverWindow saver(platform, host, store);
  if (leader) {
    saver.FollowLeader([leader, &saver](FollowerInput input) {
      // A leader that is gone cannot end us: close now.
      if (!PostMessageA(leader, kFollowerInputMsg, static_cast<WPARAM>(input), 0))
        saver.AskToClose();
    });
  }
  Followers followers(window, leader ? std::vector<Rect>{} : monitors);
  g_host = &host;
  g_saver = &saver;
  saver.Load();
  g_saver = nullptr;
  g_host = nullptr;
  followers.EndAll();
  if (IsWindow(window)) DestroyWindow(window);
}

}  // namespace

void RunSaver(HINSTANCE instance) {
  BecomeDpiAware();
  RunSaverOn(instance, DesktopMonitors(), nullptr);
}

int RunSaverAsFollower(HINSTANCE instance, std::string_view args) {
  const std::optional<FollowerArgs> a = ParseFollowerArgs(args);
  if (!a || !a->leader) return 2;
  BecomeDpiAware();
  RunSaverOn(instance, {a->monitor}, reinterpret_cast<HWND>(a->leader));
  return 0;
}

}  // namespace quorla::win32
