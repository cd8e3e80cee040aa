// Every monitor and its pixel density on Win32. The saver process is per-monitor
// DPI-aware where the system can be asked (the calls are looked up by name, so the
// program still runs where they are missing), so that it draws in device pixels
// and scales by whole numbers itself instead of being stretched blurrily.
#pragma once

#include <windows.h>

#include <vector>

#include "raster/surface.h"
#include "saver/monitors.h"

namespace quorla::win32 {

// Before the first window.
void BecomeDpiAware();
// The monitors in virtual-screen pixels, the primary first (negative coordinates
// where a monitor lies left of or above the primary).
std::vector<Rect> DesktopMonitors();
// QUORLA_SCALE (1..8) when set, otherwise the monitor's effective DPI / 96 rounded down.
int MonitorScale(const Rect& monitor);

// Messages between the leader's window and its followers'.
inline constexpr UINT kFollowerInputMsg = WM_APP + 0x51;  // wParam: a FollowerInput
inline constexpr UINT kFollowerEndMsg = WM_APP + 0x53;    // to a follower: close
inline constexpr UINT kFollowerShownMsg = WM_APP + 0x55;  // to the leader: a window is up

class Followers {
 public:
  // One process per monitor after the first, each told the leader's window.
  Followers(HWND leader, const std::vector<Rect>& monitors);
  ~Followers() { EndAll(); }
  // Tells every follower's window to close, until its process has ended; ends any
  // that take longer than a few seconds.
  void EndAll();

 private:
  std::vector<HANDLE> processes_;
  std::vector<DWORD> ids_;
};

}  // namespace quorla::win32
