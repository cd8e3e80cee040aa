/*
 * Handles display scaling and desktops with several monitors. It opts the process out of DPI
 * virtualisation, lists the monitors and picks a scale for each, then starts this same executable
 * again for every monitor after the first. Followers keeps the process handles and ids of those
 * copies until EndAll closes them. Newer system functions are looked up at run time, so that a
 * missing one leads to the next fallback.
 */
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/win32/win32_monitors.h"
#include "raster/pixel_scale.h"

namespace quorla::win32 {

namespace {

template <typename F>
F Find(const char* module, const char* name) {
  // The module is not freed, so the returned pointer stays valid. Null means that the module or
  // the function is absent.
  HMODULE m = LoadLibraryA(module);
  return m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // A monitor that cannot be queried is skipped; returning TRUE lets the enumeration go on.
  if (!GetMonitorInfoA(monitor, &info)) return TRUE;
  const RECT& r = info.rcMonitor;
  auto* heads = reinterpret_cast<std::vector<Rect>*>(param);
  heads->push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
  return TRUE;
}

// Posting does not wait for the follower, so one that hangs cannot block the caller. The
// enumeration continues after a match because a process may own several windows.
BOOL CALLBACK EndFollowerWindow(HWND w, LPARAM param) {
  const auto* ids = reinterpret_cast<const std::vector<DWORD>*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  for (DWORD id : *ids)
    if (id == pid) PostMessageA(w, kFollowerEndMsg, 0, 0);
  return TRUE;
}

}  // namespace

// Has to run before the process creates windows or reads screen metrics. Each step is tried only
// when the one before it is absent or fails.
void BecomeDpiAware() {
  // Windows 10 1703 and later, then 8.1, then Vista; earlier systems have no DPI
  // virtualisation to escape.
  using Context = BOOL(WINAPI*)(HANDLE);
  using Awareness = HRESULT(WINAPI*)(int);
  using Aware = BOOL(WINAPI*)();
  if (auto f = Find<Context>("user32.dll", "SetProcessDpiAwarenessContext");
      f && f(reinterpret_cast<HANDLE>(-4)))  // per-monitor, version 2
    return;
  if (auto f = Find<Awareness>("shcore.dll", "SetProcessDpiAwareness"); f && f(2) == S_OK) return;
  if (auto f = Find<Aware>("user32.dll", "SetProcessDPIAware")) f();
}

std::vector<Rect> DesktopMonitors() {
  const Rect primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  std::vector<Rect> heads;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&heads));
  return MonitorsToCover(heads, primary);
}

int MonitorScale(const Rect& monitor) {
  // A value that ParseScale rejects is ignored, and the monitor's DPI decides.
  if (const char* forced = std::getenv("QUORLA_SCALE"))
    if (const auto n = ParseScale(forced)) return *n;
  // The effective DPI of the monitor (8.1 and later), else the system's.
  using GetDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  const RECT r{monitor.x, monitor.y, monitor.Right(), monitor.Bottom()};
  UINT dx = 0, dy = 0;
  if (auto f = Find<GetDpi>("shcore.dll", "GetDpiForMonitor");
      f && f(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), 0, &dx, &dy) == S_OK && dy > 0)
    return ScaleFromRatio(dy / 96.0);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ScaleFromRatio(dpi / 96.0);
}

Followers::Followers(HWND leader, const std::vector<Rect>& monitors) {
  char path[MAX_PATH] = {};
  if (monitors.size() < 2 || !GetModuleFileNameA(nullptr, path, MAX_PATH)) return;
  // Starts at 1: the first monitor gets no follower. A process that fails to start is left out of
  // both lists.
  for (size_t i = 1; i < monitors.size(); ++i) {
    std::string line = std::string("\"") + path + "\" " +
                       FollowerCommandLine({monitors[i], reinterpret_cast<uintptr_t>(leader)});
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (CreateProcessA(path, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      // The thread handle is not needed; the process handle is kept for EndAll to wait on.
      CloseHandle(pi.hThread);
      processes_.push_back(pi.hProcess);
      ids_.push_back(pi.dwProcessId);
    }
  }
}

void Followers::EndAll() {
  // A follower may still be starting: keep telling its windows until it has gone.
  for (int round = 0; round < 50 && !processes_.empty(); ++round) {
    // The open process handles keep the ids from being reused, so a match is still a follower.
    EnumWindows(EndFollowerWindow, reinterpret_cast<LPARAM>(&ids_));
    // Waits for all of them together, 100 ms a round, so about 5 seconds at most.
    if (WaitForMultipleObjects(static_cast<DWORD>(processes_.size()), processes_.data(), TRUE,
                               100) != WAIT_TIMEOUT)
      break;
  }
  for (HANDLE p : processes_) {
    // Whatever is still running is terminated. Clearing the lists afterwards makes a second call
    // do nothing.
    if (WaitForSingleObject(p, 0) != WAIT_OBJECT_0) TerminateProcess(p, 1);
    CloseHandle(p);
  }
  processes_.clear();
  ids_.clear();
}

}  // namespace quorla::win32
