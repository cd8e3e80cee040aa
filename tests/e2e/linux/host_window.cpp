// A stand-in for the display settings: a top-level window with a caption, a size and
// a position, that prints its id and stays until it is killed. Each click it gets is a
// line "click X Y" on stderr.
//   e2e_host_window [--override] [--argb] CAPTION WIDTH HEIGHT [X Y]
// --override makes it the kind of window xscreensaver draws into: no window manager
// frames, places or sizes it, so a resize from outside takes effect at once.
// --argb gives it a 32-bit visual with an alpha channel, as a compositing toolkit's
// preview area may have.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  bool overrideRedirect = false, argb = false;
  for (; argc > 1 && argv[1][0] == '-' && argv[1][1] == '-'; --argc, ++argv) {
    overrideRedirect |= std::strcmp(argv[1], "--override") == 0;
    argb |= std::strcmp(argv[1], "--argb") == 0;
  }
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: e2e_host_window [--override] [--argb] CAPTION WIDTH HEIGHT [X Y]\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "e2e_host_window: no display\n");
    return 1;
  }
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  const int x = argc > 5 ? std::atoi(argv[4]) : 0, y = argc > 5 ? std::atoi(argv[5]) : 0;
  Window win;
  if (argb) {
    XVisualInfo vi;
    if (!XMatchVisualInfo(d, DefaultScreen(d), 32, TrueColor, &vi)) {
      std::fprintf(stderr, "e2e_host_window: no 32-bit visual\n");
      return 1;
    }
    XSetWindowAttributes a{};
    a.colormap = XCreateColormap(d, DefaultRootWindow(d), vi.visual, AllocNone);
    a.background_pixel = 0xFF202020;
    a.border_pixel = 0;
    win = XCreateWindow(d, DefaultRootWindow(d), x, y, unsigned(w), unsigned(h), 0, 32, InputOutput,
                        vi.visual, CWColormap | CWBackPixel | CWBorderPixel, &a);
  } else {
    win = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, unsigned(w), unsigned(h), 0, 0,
                              0x202020);
  }
  XStoreName(d, win, argv[1]);
  XChangeProperty(d, win, XInternAtom(d, "_NET_WM_NAME", False),
                  XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<unsigned char*>(argv[1]), int(std::strlen(argv[1])));
  // Keep the window manager from placing it elsewhere or letting it be resized.
  XSizeHints hints{};
  hints.flags = USPosition | PPosition | PMinSize | PMaxSize;
  hints.x = x;
  hints.y = y;
  hints.min_width = hints.max_width = w;
  hints.min_height = hints.max_height = h;
  XSetWMNormalHints(d, win, &hints);
  if (overrideRedirect) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    XChangeWindowAttributes(d, win, CWOverrideRedirect, &a);
  }
  XSelectInput(d, win, StructureNotifyMask | ButtonPressMask);
  XMapWindow(d, win);
  XFlush(d);
  // A window manager that is still starting can drop the request: ask again.
  for (bool mapped = false; !mapped;) {
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    if (!XPending(d) && poll(&p, 1, 300) == 0) {
      XMapWindow(d, win);
      XFlush(d);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    mapped = e.type == MapNotify;
  }
  std::printf("%lu\n", static_cast<unsigned long>(win));
  std::fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == DestroyNotify && e.xdestroywindow.window == win) return 0;
    if (e.type == ButtonPress) {
      std::fprintf(stderr, "click %d %d\n", e.xbutton.x, e.xbutton.y);
      std::fflush(stderr);
    }
  }
}
