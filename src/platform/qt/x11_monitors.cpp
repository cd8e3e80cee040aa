/*
 * Finds places to show a picture in two independent ways: the server's other X screens, each named
 * from the connection's own display string, and the Xinerama heads; a null display gives an empty
 * list.
 */
#include "platform/qt/x11_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

namespace quorla::x11 {

std::vector<OtherScreen> OtherScreens(Display* d) {
  std::vector<OtherScreen> out;
  if (!d) return out;
  // ":5.0" or "host:5" to ":5." or "host:5." and the screen's number after it.
  std::string name = DisplayString(d);
  const size_t colon = name.rfind(':');
  if (colon == std::string::npos) return out;
  // Searched from the colon on, so that dots in a host name survive: "a.b:5.0" becomes "a.b:5",
  // and screen 1 is then "a.b:5.1".
  const size_t dot = name.find('.', colon);
  if (dot != std::string::npos) name.resize(dot);
  for (int i = 0; i < ScreenCount(d); ++i) {
    if (i == DefaultScreen(d)) continue;
    out.push_back(
        {name + "." + std::to_string(i), {0, 0, DisplayWidth(d, i), DisplayHeight(d, i)}});
  }
  return out;
}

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
