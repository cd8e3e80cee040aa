#include "platform/qt/qt_scale.h"

#include <QScreen>
#include <QtGlobal>

#include "raster/pixel_scale.h"

namespace quorla {

void UseDevicePixels() {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

int ScreenScale(const QScreen* screen) {
  if (const auto forced = ParseScale(qgetenv("QUORLA_SCALE").toStdString())) return *forced;
  return screen ? ScaleFromRatio(screen->logicalDotsPerInch() / 96.0) : 1;
}

}  // namespace quorla
