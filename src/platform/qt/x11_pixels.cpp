/*
 * Brings a surface's pixels into the format of a window's visual and sends them with Xlib. Make
 * works out the visual's channels and points the XImage either straight at the surface or at a
 * separate buffer; with the buffer, Convert has to run over a rectangle before Put sends it.
 * FillBeyond needs no conversion, as it reads edge colours from the surface and has the server
 * fill rectangles.
 */
#include "platform/qt/x11_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

namespace quorla::x11 {

unsigned long PixelImage::Channel::Place(uint32_t c8) const {
  // Low bits are dropped or added as zeros: 0xFF in 5 bits is 0xFF >> 3 = 31, and in 10 bits 0xFF
  // << 2 = 1020.
  const unsigned long v = bits <= 8 ? c8 >> (8 - bits) : c8 << (bits - 8);
  return v << shift;
}

PixelImage::~PixelImage() {
  Drop();
}

void PixelImage::Drop() {
  if (!image_) return;
  // XDestroyImage frees data too, so it must not find memory the image doesn't own.
  image_->data = nullptr;  // the pixels are the surface's or converted_'s
  XDestroyImage(image_);
  image_ = nullptr;
}

bool PixelImage::Make(Display* d, Visual* visual, int depth, Surface& pixels) {
  Drop();
  const int width = pixels.Width(), height = pixels.Height();
  if (!visual || width <= 0 || height <= 0) return false;
  auto channel = [](unsigned long mask) {
    // A mask of 0xF800 gives shift 11 and 5 bits. An empty mask has to be caught, since its count
    // of trailing zeros is the full width of the type, too far to shift by.
    return Channel{mask ? std::countr_zero(mask) : 0, std::popcount(mask)};
  };
  red_ = channel(visual->red_mask);
  green_ = channel(visual->green_mask);
  blue_ = channel(visual->blue_mask);
  // A visual with an alpha channel (a compositing preview's 32-bit one, say) shows
  // our pixels only when that channel is opaque.
  const unsigned long all = depth >= 32 ? ~0ul : (1ul << depth) - 1;
  // Depth 24 with masks covering 0xFFFFFF leaves 0, which direct_ requires; depth 32 with the same
  // masks leaves 0xFF000000 in the low 32 bits.
  opaque_ = all & ~(visual->red_mask | visual->green_mask | visual->blue_mask);
  image_ = XCreateImage(d, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(width),
                        unsigned(height), 32, 0);
  if (!image_) return false;
  pixels_ = &pixels;
  direct_ =
      image_->bits_per_pixel == 32 && opaque_ == 0 && red_.shift == 16 && red_.bits == 8 &&
      green_.shift == 8 && green_.bits == 8 && blue_.shift == 0 && blue_.bits == 8 &&
      image_->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst) &&
      image_->bytes_per_line == width * 4;
  if (direct_) {
    image_->data = reinterpret_cast<char*>(pixels.Data());
  } else {
    converted_.assign(size_t(image_->bytes_per_line) * size_t(height), 0);
    image_->data = converted_.data();
  }
  return true;
}

unsigned long PixelImage::PixelOf(uint32_t c) const {
  return red_.Place((c >> 16) & 0xFF) | green_.Place((c >> 8) & 0xFF) | blue_.Place(c & 0xFF) |
         opaque_;
}

void PixelImage::Put(Display* d, Drawable drawable, GC gc, Rect r) const {
  if (!image_) return;
  const Rect c = Intersect(r, pixels_->Bounds());
  if (c.Empty()) return;
  // Xlib sizes one request's bytes in an int: a band stays far below that.
  constexpr size_t kBandBytes = 8u << 20;
  // Rows of 7680 bytes go 1092 to a band; the minimum of 1 keeps the loop moving however long a
  // row is.
  const int rows = int(std::max<size_t>(1, kBandBytes / size_t(image_->bytes_per_line)));
  for (int y = c.y; y < c.Bottom(); y += rows) {
    const int h = std::min(rows, c.Bottom() - y);
    XPutImage(d, drawable, gc, image_, c.x, y, c.x, y, unsigned(c.w), unsigned(h));
  }
}

void PixelImage::FillBeyond(Display* d, Drawable drawable, GC gc, int width, int height) const {
  if (!image_) return;
  const int w = pixels_->Width(), h = pixels_->Height();
  // Runs of one colour, one rectangle each.
  auto strip = [&](int count, auto colourAt, auto fill) {
    for (int i = 0; i < count;) {
      const uint32_t c = colourAt(i);
      int j = i + 1;
      while (j < count && colourAt(j) == c) ++j;
      XSetForeground(d, gc, PixelOf(c));
      fill(i, j - i);
      i = j;
    }
  };
  if (width > w)
    strip(
        h, [&](int y) { return pixels_->At(w - 1, y); },
        [&](int y, int n) {
          XFillRectangle(d, drawable, gc, w, y, unsigned(width - w), unsigned(n));
        });
  if (height > h)
    strip(
        w, [&](int x) { return pixels_->At(x, h - 1); },
        [&](int x, int n) {
          XFillRectangle(d, drawable, gc, x, h, unsigned(n), unsigned(height - h));
        });
  // The strips above stop at the image's own height and width, so the corner beyond both is still
  // unfilled.
  if (width > w && height > h) {
    XSetForeground(d, gc, PixelOf(pixels_->At(w - 1, h - 1)));
    XFillRectangle(d, drawable, gc, w, h, unsigned(width - w), unsigned(height - h));
  }
}

// The bounds are not clipped here as Put clips its own: the caller keeps them within the surface.
void PixelImage::Convert(int x0, int y0, int x1, int y1) {
  if (!image_ || direct_) return;
  const int bytes = image_->bits_per_pixel / 8;
  const bool msb = image_->byte_order == MSBFirst;
  // Whole bytes of 2 to 4 are packed here; any other layout is Xlib's to place.
  const bool byXlib = bytes < 2 || bytes > 4 || image_->bits_per_pixel % 8;
  for (int y = y0; y < y1; ++y) {
    const uint32_t* src = pixels_->Row(y);
    auto* row = reinterpret_cast<unsigned char*>(image_->data) + size_t(y) * image_->bytes_per_line;
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = src[x];
      const unsigned long p = PixelOf(c);
      if (byXlib) {
        XPutPixel(image_, x, y, p);
        continue;
      }
      unsigned char* out = row + size_t(x) * size_t(bytes);
      // The pixel 0xF81F in two bytes is stored as 1F F8 for LSBFirst and F8 1F for MSBFirst,
      // whatever the machine's own order.
      for (int b = 0; b < bytes; ++b)
        out[msb ? bytes - 1 - b : b] = static_cast<unsigned char>(p >> (8 * b));
    }
  }
}

}  // namespace quorla::x11
