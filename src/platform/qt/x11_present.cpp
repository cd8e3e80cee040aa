#include "platform/qt/x11_present.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace quorla::x11 {

struct ImagePresenter::State {
  Display* d = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  int width = 0, height = 0;
  bool usable = false;
  XShmSegmentInfo shm{};
  XImage* shared = nullptr;  // over the segment
  XImage plain{};            // a header over any other surface's pixels
  unsigned long window = 0;  // the window gc was made for, and whether it takes the image
  bool fits = false;
  GC gc = nullptr;
};

namespace {

// Our pixels are 0x??RRGGBB in native byte order: a 24-bit TrueColor visual with
// 32-bit pixels takes them as they are.
bool TakesOurPixels(Display* d, Visual* v, int depth) {
  if (depth != 24 || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF)
    return false;
  int n = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(d, &n);
  bool ok = false;
  for (int i = 0; i < n; ++i)
    if (formats[i].depth == 24) ok = formats[i].bits_per_pixel == 32;
  if (formats) XFree(formats);
  return ok;
}

}  // namespace

ImagePresenter::ImagePresenter(Display* d, int width, int height) : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.d = d;
  s.width = width;
  s.height = height;
  if (!d || width <= 0 || height <= 0) return;
  s.visual = DefaultVisual(d, DefaultScreen(d));
  s.depth = DefaultDepth(d, DefaultScreen(d));
  s.usable = TakesOurPixels(d, s.visual, s.depth);
  if (!s.usable) return;
  if (!XShmQueryExtension(d)) return;
  XImage* image =
      XShmCreateImage(d, s.visual, static_cast<unsigned>(s.depth), ZPixmap, nullptr, &s.shm,
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image) return;
  if (image->bytes_per_line != width * 4) {
    XDestroyImage(image);
    return;
  }
  s.shm.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
  void* at = s.shm.shmid >= 0 ? shmat(s.shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  if (at == reinterpret_cast<void*>(-1)) {
    if (s.shm.shmid >= 0) shmctl(s.shm.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return;
  }
  s.shm.shmaddr = image->data = static_cast<char*>(at);
  s.shm.readOnly = True;
  bool attached = false;
  {
    // A server on another machine cannot reach the segment: it refuses the attach.
    ErrorTrap trap(d);
    attached = XShmAttach(d, &s.shm) && !trap.Failed();
  }
  // Gone once both sides let go.
  shmctl(s.shm.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(s.shm.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    s.shm = {};
    return;
  }
  s.shared = image;
}

ImagePresenter::~ImagePresenter() {
  State& s = *s_;
  if (s.gc) XFreeGC(s.d, s.gc);
  if (s.shared) {
    XShmDetach(s.d, &s.shm);
    XSync(s.d, False);  // the server lets go before the segment goes
    shmdt(s.shm.shmaddr);
    s.shared->data = nullptr;
    XDestroyImage(s.shared);
  }
}

bool ImagePresenter::Usable() const {
  return s_->usable;
}

uint32_t* ImagePresenter::SharedPixels() const {
  return s_->shared ? reinterpret_cast<uint32_t*>(s_->shared->data) : nullptr;
}

bool ImagePresenter::Put(unsigned long w, const Surface& image, std::span<const Rect> rects) {
  State& s = *s_;
  if (!s.usable || !w || !image.Valid()) return false;
  if (w != s.window) {
    // Qt may make the window anew (a change of flags does): check the new one once.
    if (s.gc) XFreeGC(s.d, s.gc);
    s.gc = nullptr;
    s.window = w;
    XWindowAttributes a{};
    s.fits = XGetWindowAttributes(s.d, w, &a) && a.depth == s.depth &&
             a.visual->red_mask == s.visual->red_mask &&
             a.visual->green_mask == s.visual->green_mask &&
             a.visual->blue_mask == s.visual->blue_mask;
    if (s.fits) {
      XGCValues values{};
      values.graphics_exposures = False;  // no NoExpose event for every put
      s.gc = XCreateGC(s.d, w, GCGraphicsExposures, &values);
    }
  }
  if (!s.fits) return false;
  const bool shared = s.shared && image.Data() == SharedPixels() && image.Width() == s.width &&
                      image.Height() == s.height;
  if (!shared) {
    XImage& x = s.plain;
    x = {};
    x.width = image.Width();
    x.height = image.Height();
    x.format = ZPixmap;
    x.data = reinterpret_cast<char*>(const_cast<uint32_t*>(image.Data()));
    x.byte_order = ImageByteOrder(s.d);
    x.bitmap_unit = 32;
    x.bitmap_bit_order = BitmapBitOrder(s.d);
    x.bitmap_pad = 32;
    x.depth = s.depth;
    x.bytes_per_line = image.Width() * 4;
    x.bits_per_pixel = 32;
    x.red_mask = s.visual->red_mask;
    x.green_mask = s.visual->green_mask;
    x.blue_mask = s.visual->blue_mask;
    if (!XInitImage(&x)) return false;
  }
  for (const Rect& r : rects) {
    const Rect c = Intersect(r, image.Bounds());
    if (c.Empty()) continue;
    const auto cw = static_cast<unsigned>(c.w), ch = static_cast<unsigned>(c.h);
    if (shared)
      XShmPutImage(s.d, s.window, s.gc, s.shared, c.x, c.y, c.x, c.y, cw, ch, False);
    else
      XPutImage(s.d, s.window, s.gc, &s.plain, c.x, c.y, c.x, c.y, cw, ch);
  }
  XFlush(s.d);
  return true;
}

}  // namespace quorla::x11
