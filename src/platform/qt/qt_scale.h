// Pixel density on Qt: the saver scales its pixels by hand, in whole numbers, so
// Qt's own scaling is off for it and the monitor's ratio is read from its DPI.
#pragma once

class QScreen;

namespace quorla {

// Before the application object exists: our windows in device pixels.
void UseDevicePixels();
// The integer scale for a monitor (or a window on it) of w x h: QUORLA_SCALE (1..8)
// when set, otherwise ScaleFor the display's DPI (on X11 the server's Xft.dpi, as display
// mode reads it; elsewhere the screen's logical DPI) and that size.
int ScreenScale(const QScreen* screen, int w, int h);

}  // namespace quorla
