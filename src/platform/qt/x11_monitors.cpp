#include "platform/qt/x11_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

namespace quorla::x11 {

std::vector<Rect> XineramaHeads(Display* d) {
  std::vector<Rect> heads;
  if (!d || !XineramaIsActive(d)) return heads;
  int n = 0;
  if (XineramaScreenInfo* info = XineramaQueryScreens(d, &n)) {
    for (int i = 0; i < n; ++i)
      heads.push_back({info[i].x_org, info[i].y_org, info[i].width, info[i].height});
    XFree(info);
  }
  return heads;
}

}  // namespace quorla::x11
