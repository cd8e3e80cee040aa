// The server's dpi, where xrdb gives one: a plain Xlib call, for display mode too.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>

#include "platform/qt/x11_windows.h"

namespace quorla::x11 {

double ServerDpi(Display* d) {
  if (!d) return 0;
  // The resources as the server holds them now (xrdb), not as they were at connection.
  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  double dpi = 0;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING,
                         &type, &format, &n, &after, &data) == Success &&
      data && format == 8) {
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(reinterpret_cast<const char*>(data));
    char* kind = nullptr;
    XrmValue value{};
    if (db && XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &kind, &value) && value.addr)
      dpi = std::atof(value.addr);
    if (db) XrmDestroyDatabase(db);
  }
  if (data) XFree(data);
  return dpi > 0 ? dpi : 0;
}

}  // namespace quorla::x11
