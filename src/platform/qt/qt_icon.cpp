/*
 * Builds an icon from two built-in bitmaps, the second deciding which pixels of the first show.
 */
#include "platform/qt/qt_icon.h"

#include <QImage>
#include <QPixmap>

#include "resources/bitmap_resource.h"

namespace quorla {

QIcon ProgramIcon() {
  // Ball frame 1 and its mask (black where the ball is).
  Surface image, mask;
  // Equal sizes let one pair of bounds index both surfaces.
  if (!LoadBuiltInBitmap(5, image) || !LoadBuiltInBitmap(6, mask) ||
      image.Width() != mask.Width() || image.Height() != mask.Height())
    return {};
  QImage icon(image.Width(), image.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      // The top byte is ignored: 0xFF000000 counts as black, 0x00010101 does not.
      const bool opaque = (mask.At(x, y) & 0xFFFFFFu) == 0;
      icon.setPixel(x, y, opaque ? (0xFF000000u | image.At(x, y)) : 0u);
    }
  return QIcon(QPixmap::fromImage(icon));
}

}  // namespace quorla
