// What the X server itself says, for the end-to-end checks:
//   e2e_xprobe cursor   the pointer's image as the server shows it: "W H VISIBLE",
//                       VISIBLE the number of pixels that are not fully transparent;
//                       with FILE, the image itself too (PAM, RGB with alpha)
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "cursor") != 0) {
    std::fprintf(stderr, "usage: e2e_xprobe cursor [FILE.pam]\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "e2e_xprobe: no display\n");
    return 1;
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
