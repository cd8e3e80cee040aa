// The X server's Xinerama heads, apart from Qt so that no toolkit header meets Xlib's.
#pragma once

#include <string>
#include <vector>

#include "platform/qt/x11_windows.h"
#include "raster/surface.h"

namespace quorla::x11 {

// Empty where Xinerama is off or missing.
std::vector<Rect> XineramaHeads(Display* d);

// The display's X screens other than the default one (":0.1" beside ":0.0", each with
// its own root and no Xinerama across them): the display name that opens each as the
// default, and its size.
struct OtherScreen {
  std::string display;
  Rect size;
};
std::vector<OtherScreen> OtherScreens(Display* d);

}  // namespace quorla::x11
