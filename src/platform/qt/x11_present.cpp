#include "platform/qt/x11_present.h"

#include <QGuiApplication>
#include <cstdlib>

// After Qt: Xlib's macros (Bool, Status) would break its headers.
#include <X11/Xlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace quorla::x11 {

xcb_connection_t* QtConnection() {
  auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return app ? app->connection() : nullptr;
}

struct ImagePresenter::State {
  xcb_connection_t* c = nullptr;
  int width = 0, height = 0;
  uint8_t depth = 0;
  bool usable = false;
  uint32_t* shared = nullptr;  // the attached segment
  xcb_shm_seg_t segment = 0;
  xcb_window_t window = 0;  // the window gc was made for, and whether it takes our pixels
  bool fits = false;
  xcb_gcontext_t gc = 0;
};

namespace {

// Our pixels are 0x??RRGGBB in native byte order: a 24-bit TrueColor visual with
// 32-bit pixels takes them as they are.
bool TakesOurPixels(Display* d, Visual* v, int depth) {
  if (depth != 24 || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF)
    return false;
  if (ImageByteOrder(d) != (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst))
    return false;
  int n = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(d, &n);
  bool ok = false;
  for (int i = 0; i < n; ++i)
    if (formats[i].depth == 24) ok = formats[i].bits_per_pixel == 32;
  if (formats) XFree(formats);
  return ok;
}

// A segment of width x height pixels attached on the server's side too; nullptr
// where the server has no MIT-SHM or cannot reach it (another machine).
uint32_t* AttachSegment(xcb_connection_t* c, size_t bytes, xcb_shm_seg_t& segment) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
  if (!ext || !ext->present) return nullptr;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* at = shmat(id, nullptr, 0);
  if (at == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  segment = xcb_generate_id(c);
  xcb_generic_error_t* error =
      xcb_request_check(c, xcb_shm_attach_checked(c, segment, static_cast<uint32_t>(id), 1));
  // Gone once both sides let go.
  shmctl(id, IPC_RMID, nullptr);
  if (error) {
    std::free(error);
    shmdt(at);
    return nullptr;
  }
  return static_cast<uint32_t*>(at);
}

}  // namespace

ImagePresenter::ImagePresenter(Display* d, xcb_connection_t* c, int width, int height)
    : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.c = c;
  s.width = width;
  s.height = height;
  if (!d || !c || width <= 0 || height <= 0) return;
  const int depth = DefaultDepth(d, DefaultScreen(d));
  s.usable = TakesOurPixels(d, DefaultVisual(d, DefaultScreen(d)), depth);
  if (!s.usable) return;
  s.depth = static_cast<uint8_t>(depth);
  s.shared = AttachSegment(c, static_cast<size_t>(width) * height * 4, s.segment);
}

ImagePresenter::~ImagePresenter() {
  State& s = *s_;
  if (s.gc) xcb_free_gc(s.c, s.gc);
  if (s.shared) {
    xcb_shm_detach(s.c, s.segment);
    // The server lets go before the segment goes.
    std::free(xcb_get_input_focus_reply(s.c, xcb_get_input_focus(s.c), nullptr));
    shmdt(s.shared);
  }
}

bool ImagePresenter::Usable() const {
  return s_->usable;
}

uint32_t* ImagePresenter::SharedPixels() const {
  return s_->shared;
}

bool ImagePresenter::Put(unsigned long w, const Surface& image, std::span<const Rect> rects) {
  State& s = *s_;
  if (!s.usable || !w || !image.Valid()) return false;
  const auto window = static_cast<xcb_window_t>(w);
  if (window != s.window) {
    // Qt may make the window anew (a change of flags does): check the new one once.
    if (s.gc) xcb_free_gc(s.c, s.gc);
    s.gc = 0;
    s.window = window;
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(s.c, xcb_get_geometry(s.c, window), nullptr);
    s.fits = g && g->depth == s.depth;
    std::free(g);
    if (s.fits) {
      s.gc = xcb_generate_id(s.c);
      const uint32_t noExposures = 0;  // no NoExpose event for every put
      xcb_create_gc(s.c, s.gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    }
  }
  if (!s.fits) return false;
  const bool shared = s.shared && image.Data() == s.shared && image.Width() == s.width &&
                      image.Height() == s.height;
  for (const Rect& r : rects) {
    const Rect c = Intersect(r, image.Bounds());
    if (c.Empty()) continue;
    const auto x = static_cast<int16_t>(c.x), y = static_cast<int16_t>(c.y);
    const auto cw = static_cast<uint16_t>(c.w), ch = static_cast<uint16_t>(c.h);
    if (shared) {
      xcb_shm_put_image(s.c, window, s.gc, static_cast<uint16_t>(s.width),
                        static_cast<uint16_t>(s.height), x, y, cw, ch, x, y, s.depth,
                        XCB_IMAGE_FORMAT_Z_PIXMAP, 0, s.segment, 0);
    } else {
      // A request carries whole rows of its own width: one a row, from our rows.
      for (int row = 0; row < c.h; ++row)
        xcb_put_image(s.c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, s.gc, cw, 1, x,
                      static_cast<int16_t>(c.y + row), 0, s.depth, static_cast<uint32_t>(c.w) * 4,
                      reinterpret_cast<const uint8_t*>(image.Row(c.y + row) + c.x));
    }
  }
  xcb_flush(s.c);
  return true;
}

}  // namespace quorla::x11
