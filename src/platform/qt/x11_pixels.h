// Our 0x00RRGGBB pixels in an XImage of any true-colour visual: as they are where
// the visual takes them so (24 bits in 32, native byte order, no alpha), else
// converted, channel by channel, into the image's own buffer. Xlib's header comes
// with it: include it after any toolkit's.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "raster/surface.h"

namespace quorla::x11 {

class PixelImage {
 public:
  PixelImage() = default;
  ~PixelImage();
  PixelImage(const PixelImage&) = delete;
  PixelImage& operator=(const PixelImage&) = delete;

  // An image of pixels.Width() x pixels.Height() for a window of visual and depth;
  // pixels stays ours and must outlive the image. False where Xlib makes none.
  bool Make(Display* d, Visual* visual, int depth, Surface& pixels);
  void Drop();
  XImage* Get() const { return image_; }
  // Whether the image is the surface's own pixels (nothing to convert).
  bool Direct() const { return direct_; }
  // Brings rows [y0, y1) and columns [x0, x1) of the surface into the image's format.
  void Convert(int x0, int y0, int x1, int y1);
  // One of our colours as a pixel of the image's visual.
  unsigned long PixelOf(uint32_t colour) const;
  // Puts rectangle r of the image (converted already) at the same place on drawable,
  // in bands of rows a request of a few megabytes each, however large r is.
  void Put(Display* d, Drawable drawable, GC gc, Rect r) const;
  // The part of a width x height drawable beyond the image (right of it and below)
  // in the colours of the image's edge: each row of the right strip the colour of its
  // last pixel, each column of the bottom strip that of its last row.
  void FillBeyond(Display* d, Drawable drawable, GC gc, int width, int height) const;

 private:
  struct Channel {
    int shift = 0, bits = 0;
    unsigned long Place(uint32_t c8) const;
  };
  XImage* image_ = nullptr;
  const Surface* pixels_ = nullptr;
  Channel red_, green_, blue_;
  unsigned long opaque_ = 0;  // the bits of the visual's alpha channel, all set
  bool direct_ = false;
  std::vector<char> converted_;
};

}  // namespace quorla::x11
