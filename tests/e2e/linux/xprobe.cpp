// What the X server itself says, for the end-to-end checks:
//   e2e_xprobe cursor   the pointer's image as the server shows it: "W H VISIBLE",
//                       VISIBLE the number of pixels that are not fully transparent;
//                       with FILE, the image itself too (PAM, RGB with alpha)
//   e2e_xprobe pixel WINDOW X Y
//                       the pixel of the window at (X, Y) as its own visual holds it, in
//                       hex, and the window's depth: "0xAARRGGBB 32"
//   e2e_xprobe saver    the X server's own screen saver: "on", "off" or "disabled"
//   e2e_xprobe grab SECONDS
//                       holds the keyboard and the pointer for SECONDS, as a client in
//                       the middle of a drag or a menu does; "grabbed" once it has both

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/scrnsaver.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Pixel(Display* d, char** argv) {
  const Window w = std::strtoul(argv[2], nullptr, 0);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 1;
  XImage* im = XGetImage(d, w, std::atoi(argv[3]), std::atoi(argv[4]), 1, 1, AllPlanes, ZPixmap);
  if (!im) return 1;
  std::printf("0x%08lx %d\n", XGetPixel(im, 0, 0), a.depth);
  XDestroyImage(im);
  return 0;
}

int Saver(Display* d) {
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (!info || !XScreenSaverQueryInfo(d, DefaultRootWindow(d), info)) return 1;
  std::puts(info->state == ScreenSaverOn    ? "on"
            : info->state == ScreenSaverOff ? "off"
                                            : "disabled");
  XFree(info);
  return 0;
}

int Grab(Display* d, double seconds) {
  const Window root = DefaultRootWindow(d);
  if (XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess ||
      XGrabPointer(d, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                   CurrentTime) != GrabSuccess)
    return 1;
  XSync(d, False);
  std::puts("grabbed");
  std::fflush(stdout);
  usleep(static_cast<useconds_t>(seconds * 1e6));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "";
  const bool pixel = argc == 5 && std::strcmp(what, "pixel") == 0;
  const bool saver = argc == 2 && std::strcmp(what, "saver") == 0;
  const bool grab = argc == 3 && std::strcmp(what, "grab") == 0;
  if (!pixel && !saver && !grab && std::strcmp(what, "cursor") != 0) {
    std::fprintf(stderr,
                 "usage: e2e_xprobe cursor [FILE.pam] | pixel WINDOW X Y | saver | grab SECONDS\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "e2e_xprobe: no display\n");
    return 1;
  }
  if (pixel || saver || grab) {
    const int status = pixel ? Pixel(d, argv) : saver ? Saver(d) : Grab(d, std::atof(argv[2]));
    XCloseDisplay(d);
    return status;
  }
  int event = 0, error = 0;
  if (!XFixesQueryExtension(d, &event, &error)) {
    std::fprintf(stderr, "e2e_xprobe: no XFIXES\n");
    return 1;
  }
  XFixesCursorImage* c = XFixesGetCursorImage(d);
  if (!c) return 1;
  int visible = 0;
  for (int i = 0; i < int(c->width) * int(c->height); ++i)
    if ((c->pixels[i] >> 24) & 0xff) ++visible;
  std::printf("%d %d %d\n", int(c->width), int(c->height), visible);
  if (argc > 2) {
    if (FILE* f = std::fopen(argv[2], "wb")) {
      std::fprintf(f, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                   int(c->width), int(c->height));
      for (int i = 0; i < int(c->width) * int(c->height); ++i) {
        const unsigned long p = c->pixels[i];
        const unsigned char px[4] = {
            static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
            static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
        std::fwrite(px, 1, 4, f);
      }
      std::fclose(f);
    }
  }
  XFree(c);
  XCloseDisplay(d);
  return 0;
}
