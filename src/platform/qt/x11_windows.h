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

// X has no way to disable another program's window. The nearest: an input-only window
// laid over it, its frame included, as a child of that frame so that it moves and
// stacks with it, which lets no click, wheel turn or pointer move through. Returns the
// cover (0 when there is none); the server removes it with our connection.
unsigned long CoverWindow(Display* d, unsigned long w);
void RemoveCover(Display* d, unsigned long cover);

// A fully transparent pointer over the window (true), or the one it inherits from its
// parent again (false). Set on the X window itself, where the server shows it.
void SetBlankCursor(Display* d, unsigned long w, bool blank);

// The X server's own screen saver: its timeout, cycle, blanking and exposure choice
// (XGetScreenSaver / XSetScreenSaver). A timeout of 0 switches its blanking off; the
// monitor's power management (DPMS) keeps its own timers and is not touched.
struct SaverTimes {
  int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
  bool operator==(const SaverTimes&) const = default;
};
bool GetSaverTimes(Display* d, SaverTimes& t);
void SetSaverTimes(Display* d, const SaverTimes& t);
// Ends the X server's own saver if it is on (and restarts its timer), as input would.
void ResetServerSaver(Display* d);

// True when the window exists and is mapped with all its ancestors, even where another
// window covers it.
bool WindowViewable(Display* d, unsigned long w);

// The DPI the display names for its screens (the Xft.dpi resource, as desktops set it);
// 0 where it names none.
double ServerDpi(Display* d);

// Whether Xlib can open the display named by DISPLAY.
bool CanOpenDisplay();

// Takes ownership of the selection named prefix + "_S" + the default screen's
// number, for a window of our own that lives as long as the connection, unless some
// client owns it already: checked and taken under a server grab, so that of any
// number of clients trying at once exactly one gets it.
bool ClaimSelection(Display* d, std::string_view prefix);

// Traps X errors for its lifetime instead of letting Xlib end the process. Traps
// nest: an inner one's errors count for the outer one too.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* d);
  ~ErrorTrap();
  // Syncs and says whether any request since the trap began failed.
  bool Failed();

 private:
  Display* d_;
  unsigned long start_ = 0;
  int (*previous_)(Display*, void*);
};

}  // namespace quorla::x11
