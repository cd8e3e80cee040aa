// Top-level windows of other programs on X11: found by caption, raised, measured.
// Everything takes the Display* of the caller's own connection; under Wayland there
// is none and nothing is found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct _XDisplay;

namespace quorla::x11 {

using Display = ::_XDisplay;

// The Xlib display of this Qt application, or nullptr (Wayland, no X11).
Display* QtDisplay();

// The top-level client window whose _NET_WM_NAME (or, lacking it, WM_NAME) is
// exactly caption: from the window manager's _NET_CLIENT_LIST where there is one,
// else among the root's mapped children. 0 when there is none.
unsigned long FindWindowByCaption(Display* d, std::string_view caption);

// The window's caption (_NET_WM_NAME, else WM_NAME); empty when it has none.
std::string WindowCaption(Display* d, unsigned long w);

// A plain raise, and activation through the window manager where there is one.
void RaiseWindow(Display* d, unsigned long w);
void ActivateWindow(Display* d, unsigned long w);

// The window's outer rectangle on the screen (the frame the window manager put
// around it included), in pixels; false when the window does not exist.
struct OuterRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  // The frame around the client area; its top holds the title bar.
  int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
};
bool WindowOuterRect(Display* d, unsigned long w, OuterRect& r);

// True when the window exists.
bool WindowExists(Display* d, unsigned long w);

// Asks the window manager to keep a mapped window off task bars and pagers.
void SkipTaskbar(Display* d, unsigned long w);

// Suspends (true) or resumes (false) the X server's own screen saver for this
// client through the screen-saver extension; false when there is none.
bool SuspendScreenSaver(Display* d, bool suspend);

// Traps X errors for its lifetime instead of letting Xlib end the process.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* d);
  ~ErrorTrap();
  // Syncs and says whether any request since the trap began failed.
  bool Failed();

 private:
  Display* d_;
  int (*previous_)(Display*, void*);
};

}  // namespace quorla::x11
