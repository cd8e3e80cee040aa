/*
 * Switches Qt's scaling off through the environment, then picks a whole-number scale from an
 * override or the DPI.
 */
#include "platform/qt/qt_scale.h"

#include <QScreen>
#include <QtGlobal>

#include "platform/qt/x11_windows.h"
#include "raster/pixel_scale.h"

namespace quorla {

void UseDevicePixels() {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

int ScreenScale(const QScreen* screen, int w, int h) {
  if (const auto forced = ParseScale(qgetenv("QUORLA_SCALE").toStdString())) return *forced;
  double dpi = 0;
  if (x11::Display* d = x11::QtDisplay()) {
    dpi = x11::ServerDpi(d);
  } else if (screen) {
    dpi = screen->logicalDotsPerInch();
  }
  // Without an X display or a screen, dpi is still 0 here.
  return ScaleFor(dpi, w, h);
}

}  // namespace quorla
