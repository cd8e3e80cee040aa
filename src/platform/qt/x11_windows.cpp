/*
 * Finds windows of other programs by caption, then measures, raises, activates or covers them, and
 * handles the pointer, the server's screen saver and a selection claim. Xlib reports a failed
 * request only later, through one handler for the whole process, so ErrorTrap installs a counting
 * handler and syncs with the server to learn which failures fall in its lifetime. Properties are
 * read through Items, and HasWindowManager decides between asking a window manager by client
 * message and acting on the window directly. Requests that need no reply are flushed, or synced by
 * a trap's end, so they don't linger in Xlib's buffer.
 */
#include "platform/qt/x11_windows.h"

// Qt first: Xlib's macros (Bool, Status, ...) break its headers.
#include <QGuiApplication>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <cstdlib>

#include "platform/qt/x11_present.h"

namespace quorla::x11 {

namespace {

// Counts up for ever; a trap compares against the count it started from, so a trap
// opened inside another leaves the outer one's failures standing.
unsigned long gErrors = 0;
// Xlib ignores the return value; returning at all is what keeps the process alive, as the default
// handler exits.
int CountError(::Display*, XErrorEvent*) {
  ++gErrors;
  return 0;
}

Atom Intern(Display* d, const char* name) {
  return XInternAtom(d, name, False);
}

// A property of 32-bit items (windows, cardinals); empty when absent.
std::vector<unsigned long> Items(Display* d, Window w, Atom prop, Atom type) {
  // Xlib hands over 32-bit items as an array of longs, even where a long is 64 bits, hence the
  // element type. The length asked for is in 32-bit units, so at most 65536 items come back. A
  // property of another type yields no items.
  std::vector<unsigned long> out;
  Atom actual = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, prop, 0, 1 << 16, False, type, &actual, &format, &n, &after,
                         &data) == Success &&
      data && format == 32) {
    auto* v = reinterpret_cast<unsigned long*>(data);
    out.assign(v, v + n);
  }
  if (data) XFree(data);
  return out;
}

// A window manager that died can leave its property on the root. The window named there must
// therefore still exist and name itself in the same property; a stale id fails one of the two
// tests.
bool HasWindowManager(Display* d) {
  const Window root = DefaultRootWindow(d);
  const auto check = Items(d, root, Intern(d, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
  if (check.empty()) return false;
  ErrorTrap trap(d);
  const auto self = Items(d, check[0], Intern(d, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
  return !trap.Failed() && !self.empty() && self[0] == check[0];
}

}  // namespace

ErrorTrap::ErrorTrap(Display* d) : d_(d) {
  // Errors of requests sent earlier arrive during this sync and go to the handler still in place.
  // Only then is the count read, so they are not charged to this trap.
  XSync(d_, False);
  start_ = gErrors;
  previous_ = reinterpret_cast<int (*)(Display*, void*)>(XSetErrorHandler(&CountError));
}

ErrorTrap::~ErrorTrap() {
  // Late errors must arrive while CountError is still installed. Each trap puts back the handler
  // it found, so traps have to end in the reverse order of their start, as locals do.
  XSync(d_, False);
  XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

bool ErrorTrap::Failed() {
  XSync(d_, False);
  return gErrors != start_;
}

Display* QtDisplay() {
  auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return app ? app->display() : nullptr;
}

xcb_connection_t* QtConnection() {
  auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return app ? app->connection() : nullptr;
}

// Opens no trap itself, so a caller whose window may vanish needs one, as FindWindowByCaption has.
// The 1024 units are four bytes each, so a _NET_WM_NAME is read up to 4096 bytes. One that is
// present but empty counts as the caption, and WM_NAME is not tried.
std::string WindowCaption(Display* d, unsigned long w) {
  std::string caption;
  Atom actual = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, Intern(d, "_NET_WM_NAME"), 0, 1024, False, Intern(d, "UTF8_STRING"),
                         &actual, &format, &n, &after, &data) == Success &&
      data && format == 8) {
    caption.assign(reinterpret_cast<char*>(data), n);
    XFree(data);
    return caption;
  }
  if (data) XFree(data);
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    caption = name;
    XFree(name);
  }
  return caption;
}

unsigned long FindWindowByCaption(Display* d, std::string_view caption) {
  if (!d) return 0;
  ErrorTrap trap(d);  // windows may vanish while we look at them
  std::vector<unsigned long> candidates;
  const Window root = DefaultRootWindow(d);
  if (HasWindowManager(d)) {
    candidates = Items(d, root, Intern(d, "_NET_CLIENT_LIST"), XA_WINDOW);
  } else {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, root, &r, &parent, &children, &n) && children) {
      for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        // Override-redirect windows are menus, tooltips and the like, not top-level client
        // windows.
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            !a.override_redirect)
          candidates.push_back(children[i]);
      }
      XFree(children);
    }
  }
  // The first match wins when several windows share a caption.
  for (unsigned long w : candidates)
    if (WindowCaption(d, w) == caption) return w;
  return 0;
}

void RaiseWindow(Display* d, unsigned long w) {
  if (!d || !w) return;
  ErrorTrap trap(d);
  XRaiseWindow(d, w);
  XFlush(d);
}

void ActivateWindow(Display* d, unsigned long w) {
  if (!d || !w) return;
  ErrorTrap trap(d);
  if (HasWindowManager(d)) {
    // The message names the window but is sent to the root, where the window manager listens
    // through the substructure masks.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = Intern(d, "_NET_ACTIVE_WINDOW");
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;  // a pager-like request: we act for the user
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
  } else {
    // The server refuses the focus to a window that is not viewable; the trap absorbs that error.
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
  }
  XFlush(d);
}

// The window's attributes; false when it does not exist (or there is no display).
static bool Attributes(Display* d, unsigned long w, XWindowAttributes& a) {
  if (!d || !w) return false;
  ErrorTrap trap(d);
  const Status ok = XGetWindowAttributes(d, w, &a);
  return !trap.Failed() && ok;
}

bool WindowExists(Display* d, unsigned long w) {
  XWindowAttributes a;
  return Attributes(d, w, a);
}

bool WindowOuterRect(Display* d, unsigned long w, OuterRect& r) {
  if (!d || !w) return false;
  ErrorTrap trap(d);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || trap.Failed()) return false;
  int x = 0, y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be the frame, so the client
  // area's origin is translated to the root.
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  // The frame the window manager added: left, right, top, bottom.
  const auto ext = Items(d, w, Intern(d, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
  long fl = 0, fr = 0, ft = 0, fb = 0;
  if (ext.size() == 4) fl = long(ext[0]), fr = long(ext[1]), ft = long(ext[2]), fb = long(ext[3]);
  if (trap.Failed()) return false;
  // A client area of 800 x 600 at (100, 130) with extents 5, 5, 25, 5 gives left 95, top 105,
  // right 905, bottom 735. r is written only after the last check, so it is untouched on failure.
  r.left = int(x - fl);
  r.top = int(y - ft);
  r.right = int(x + a.width + fr);
  r.bottom = int(y + a.height + fb);
  r.frameLeft = int(fl);
  r.frameRight = int(fr);
  r.frameTop = int(ft);
  r.frameBottom = int(fb);
  return true;
}

void SkipTaskbar(Display* d, unsigned long w) {
  if (!d || !w) return;
  const Atom skip[2] = {Intern(d, "_NET_WM_STATE_SKIP_TASKBAR"),
                        Intern(d, "_NET_WM_STATE_SKIP_PAGER")};
  if (!HasWindowManager(d)) return;  // no task bar without a window manager
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = Intern(d, "_NET_WM_STATE");
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // add
  e.xclient.data.l[1] = long(skip[0]);
  e.xclient.data.l[2] = long(skip[1]);
  // The source of the request: 1 is an ordinary application, where ActivateWindow gives 2.
  e.xclient.data.l[3] = 1;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
}

unsigned long CoverWindow(Display* d, unsigned long w) {
  if (!d || !w) return 0;
  ErrorTrap trap(d);
  // The window manager's frame: the ancestor just below the root.
  Window top = w;
  // With a client inside a frame, the first round moves top to the frame and the second finds the
  // root as its parent and stops. A window directly under the root is its own top.
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, top, &root, &parent, &children, &n)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    top = parent;
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, top, &a)) return 0;
  XSetWindowAttributes set{};
  // Past the frame's window manager, and nothing handed on to the windows beneath.
  set.override_redirect = True;
  // Wheel turns arrive as button presses, so these masks stop them too.
  set.do_not_propagate_mask =
      ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ButtonMotionMask;
  const Window cover =
      XCreateWindow(d, top, 0, 0, unsigned(a.width), unsigned(a.height), 0, 0, InputOnly,
                    CopyFromParent, CWOverrideRedirect | CWDontPropagate, &set);
  XMapRaised(d, cover);
  // Xlib picks the window id itself, so cover is nonzero even if the server refused the window;
  // only the sync in Failed tells.
  if (trap.Failed()) return 0;
  return cover;
}

void RemoveCover(Display* d, unsigned long cover) {
  if (!d || !cover) return;
  ErrorTrap trap(d);  // gone with its frame already
  XDestroyWindow(d, cover);
}

void SetBlankCursor(Display* d, unsigned long w, bool blank) {
  if (!d || !w) return;
  ErrorTrap trap(d);
  if (!blank) {
    XUndefineCursor(d, w);
    return;
  }
  // A one-pixel cursor whose mask is empty: nothing of it is drawn.
  const char bits = 0;
  const Pixmap empty = XCreateBitmapFromData(d, w, &bits, 1, 1);
  // The colours never show, since the mask lets no pixel through.
  XColor black{};
  const Cursor none = XCreatePixmapCursor(d, empty, empty, &black, &black, 0, 0);
  XDefineCursor(d, w, none);
  XFreeCursor(d, none);  // the window keeps its own reference
  XFreePixmap(d, empty);
}

bool GetSaverTimes(Display* d, SaverTimes& t) {
  if (!d) return false;
  XGetScreenSaver(d, &t.timeout, &t.interval, &t.preferBlanking, &t.allowExposures);
  return true;
}

// Takes what GetSaverTimes filled in, so a caller can save the times, set a timeout of 0 and later
// put the old ones back.
void SetSaverTimes(Display* d, const SaverTimes& t) {
  if (!d) return;
  XSetScreenSaver(d, t.timeout, t.interval, t.preferBlanking, t.allowExposures);
  XFlush(d);
}

void ResetServerSaver(Display* d) {
  if (!d) return;
  XForceScreenSaver(d, ScreenSaverReset);
  XFlush(d);
}

bool WindowViewable(Display* d, unsigned long w) {
  XWindowAttributes a;
  return Attributes(d, w, a) && a.map_state == IsViewable;
}

// Opens a connection of its own and closes it at once, so it needs no QGuiApplication.
bool CanOpenDisplay() {
  ::Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

// Needs an open display. With prefix "_AB" on screen 0 the selection is "_AB_S0".
bool ClaimSelection(Display* d, std::string_view prefix) {
  const std::string name = std::string(prefix) + "_S" + std::to_string(DefaultScreen(d));
  const Atom selection = XInternAtom(d, name.c_str(), False);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  const Window owner = XCreateWindow(d, DefaultRootWindow(d), -1, -1, 1, 1, 0, CopyFromParent,
                                     InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
  // Between the check and the claim no other client's request is handled. The atom and the window
  // are made beforehand to keep the grab short.
  XGrabServer(d);
  const bool free = XGetSelectionOwner(d, selection) == None;
  if (free) XSetSelectionOwner(d, selection, owner, CurrentTime);
  XUngrabServer(d);
  const bool mine = free && XGetSelectionOwner(d, selection) == owner;
  // On success the window must stay: the server drops the ownership when its owner window goes,
  // which also frees the selection when the connection closes.
  if (!mine) XDestroyWindow(d, owner);
  XFlush(d);
  return mine;
}

}  // namespace quorla::x11
