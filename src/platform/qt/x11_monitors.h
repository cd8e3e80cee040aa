// The X server's Xinerama heads, apart from Qt so that no toolkit header meets Xlib's.
#pragma once

#include <vector>

#include "platform/qt/x11_windows.h"
#include "raster/surface.h"

namespace quorla::x11 {

// Empty where Xinerama is off or missing.
std::vector<Rect> XineramaHeads(Display* d);

}  // namespace quorla::x11
