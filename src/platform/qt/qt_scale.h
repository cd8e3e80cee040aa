// Pixel density on Qt: the saver scales its pixels by hand, in whole numbers, so
// Qt's own scaling is off for it and the monitor's ratio is read from its DPI.
#pragma once

class QScreen;

namespace quorla {

// Before the application object exists: our windows in device pixels.
void UseDevicePixels();
// The integer scale for a monitor: QUORLA_SCALE (1..8) when set, otherwise the whole
// part of its device pixel ratio (its logical DPI / 96 with Qt's scaling off).
int ScreenScale(const QScreen* screen);

}  // namespace quorla
