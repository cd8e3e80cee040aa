#include "platform/qt/x11_present.h"

#include <X11/Xlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include "raster/pixel_scale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

namespace quorla::x11 {

struct ImagePresenter::State {
  xcb_connection_t* c = nullptr;
  int width = 0, height = 0;
  uint8_t depth = 0;
  bool usable = false;
  uint32_t* shared = nullptr;  // the attached segment
  size_t pixels = 0;           // the staging area's, which puts are copied into
  size_t markAt = 0;           // the mark's pixel, after the spare pixels
  size_t used = 0;             // of the staging area, since the server last caught up
  bool unmarked = false;       // puts sent since the last mark
  xcb_shm_seg_t segment = 0;
  // The completion mark: a 1 x 1 pixmap over the segment's last pixel, filled with
  // the count of the last put; 0 where the server has no shared pixmaps.
  xcb_pixmap_t mark = 0;
  xcb_gcontext_t markGc = 0;
  uint32_t marked = 0;  // the count of the last put, 0 for none outstanding
  uint32_t count = 0;
  // Where a put's rows do not all fit, the area is used as two halves in turn: the
  // server reads one while the other is written. The count that marks each half's
  // last put, 0 for none outstanding, and whether it has puts not yet marked.
  uint32_t halfMarked[2] = {0, 0};
  bool halfUnmarked[2] = {false, false};
  int half = 0;             // the half being written
  xcb_window_t window = 0;  // the window gc was made for, and whether it takes our pixels
  bool fits = false;
  xcb_gcontext_t gc = 0;

  // The server has done every put: the whole area is free again, from its start.
  void AllDone() {
    marked = 0;
    halfMarked[0] = halfMarked[1] = 0;
    half = 0;
    used = 0;
  }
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
  // Not read-only: the server writes the completion mark into it.
  xcb_generic_error_t* error =
      xcb_request_check(c, xcb_shm_attach_checked(c, segment, static_cast<uint32_t>(id), 0));
  // Gone once both sides let go.
  shmctl(id, IPC_RMID, nullptr);
  if (error) {
    std::free(error);
    shmdt(at);
    return nullptr;
  }
  return static_cast<uint32_t*>(at);
}

// A 1 x 1 pixmap over the pixel at the given offset of the segment, where the server
// offers pixmaps in shared memory; 0 where it does not.
xcb_pixmap_t MarkPixmap(xcb_connection_t* c, xcb_window_t root, uint8_t depth,
                        xcb_shm_seg_t segment, uint32_t offset) {
  xcb_shm_query_version_reply_t* v =
      xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
  const bool pixmaps = v && v->shared_pixmaps && v->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP;
  std::free(v);
  if (!pixmaps) return 0;
  const xcb_pixmap_t mark = xcb_generate_id(c);
  xcb_generic_error_t* error = xcb_request_check(
      c, xcb_shm_create_pixmap_checked(c, mark, root, 1, 1, depth, segment, offset));
  if (!error) return mark;
  std::free(error);
  return 0;
}

// The mark's pixel as the server last wrote it (24 bits of a 32-bit pixel).
uint32_t ReadMark(const uint32_t* pixel) {
  return __atomic_load_n(pixel, __ATOMIC_ACQUIRE) & 0xFFFFFFu;
}

// Whether the server, having written count read, is done with the puts marked by
// count target: the counts go round in 24 bits, and fewer than half of them are ever
// outstanding.
bool Reached(uint32_t read, uint32_t target) {
  return ((read - target) & 0xFFFFFFu) < 0x800000u;
}

}  // namespace

ImagePresenter::ImagePresenter(Display* d, xcb_connection_t* c, int width, int height, size_t spare,
                               size_t stagingPixels)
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
  // The staging area, the spare pixels, then one more: the completion mark.
  s.pixels = stagingPixels > 0 ? stagingPixels : static_cast<size_t>(width) * height;
  s.markAt = s.pixels + spare;
  s.shared = AttachSegment(c, (s.markAt + 1) * 4, s.segment);
  if (!s.shared) return;
  s.shared[s.markAt] = 0;
  s.mark = MarkPixmap(c, static_cast<xcb_window_t>(DefaultRootWindow(d)), s.depth, s.segment,
                      static_cast<uint32_t>(s.markAt * 4));
  if (s.mark) {
    s.markGc = xcb_generate_id(c);
    xcb_create_gc(c, s.markGc, s.mark, 0, nullptr);
  }
}

ImagePresenter::~ImagePresenter() {
  State& s = *s_;
  if (s.gc) xcb_free_gc(s.c, s.gc);
  if (s.markGc) xcb_free_gc(s.c, s.markGc);
  if (s.mark) xcb_free_pixmap(s.c, s.mark);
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

bool ImagePresenter::Staging() const {
  return s_->usable && s_->shared && static_cast<size_t>(s_->width) <= s_->pixels;
}

uint32_t* ImagePresenter::SparePixels() const {
  return s_->shared ? s_->shared + s_->pixels : nullptr;
}

void ImagePresenter::WaitForPuts() {
  if (s_->unmarked) Mark();
  WaitForMark(s_->marked, 2'000'000);
  s_->AllDone();
}

// Blocks until the server has done the puts marked by target (every put so far
// where it has no mark to read), with sleeps of at most longestPause nanoseconds.
void ImagePresenter::WaitForMark(uint32_t target, long longestPause) {
  State& s = *s_;
  if (!target) return;
  const uint32_t* mark = s.shared + s.markAt;
  if (!s.mark) {
    // No mark to read: the answer to a request sent after the puts.
    std::free(xcb_get_input_focus_reply(s.c, xcb_get_input_focus(s.c), nullptr));
    s.halfMarked[0] = s.halfMarked[1] = 0;
    return;
  }
  xcb_flush(s.c);
  // Short sleeps: the server is usually done within a few of them, and a stopped
  // one costs no processor time while it stays stopped.
  long nanoseconds = 50'000;
  while (!Reached(ReadMark(mark), target) && !xcb_connection_has_error(s.c)) {
    const timespec pause{0, nanoseconds};
    nanosleep(&pause, nullptr);
    nanoseconds = std::min(nanoseconds * 2, longestPause);
  }
}

void ImagePresenter::Mark() {
  State& s = *s_;
  if (s.unmarked) {
    s.unmarked = false;
    // After the puts, in the order the server takes requests: the mark says they are done.
    s.count = (s.count + 1) & 0xFFFFFFu;
    if (s.count == 0) s.count = 1;
    s.marked = s.count;
    for (int h = 0; h < 2; ++h)
      if (std::exchange(s.halfUnmarked[h], false)) s.halfMarked[h] = s.count;
    if (s.mark) {
      const xcb_rectangle_t pixel{0, 0, 1, 1};
      xcb_change_gc(s.c, s.markGc, XCB_GC_FOREGROUND, &s.count);
      xcb_poly_fill_rectangle(s.c, s.mark, s.markGc, 1, &pixel);
    }
  }
  xcb_flush(s.c);
}

// Room in the staging area for up to want rows of w pixels; rows says how many fit.
// Once a half of the area is full its puts are sent, and the other half is written
// once the server is done with that half's last puts; rows wider than a half wait
// for the whole area.
uint32_t* ImagePresenter::StagingRows(size_t w, int want, int& rows) {
  State& s = *s_;
  const size_t half = s.pixels / 2;
  const bool halves = w <= half;
  // Rows wider than a half may have run past the middle: the rest is the second half.
  if (s.used > half) s.half = 1;
  // Where the half being written ends (a half filled exactly is still that half's).
  auto end = [&] { return halves && s.half == 0 ? half : s.pixels; };
  if (end() - s.used < w) {
    // The server is at our puts right now: looked at more often than between frames.
    Mark();
    if (halves) {
      s.half = 1 - s.half;
      WaitForMark(std::exchange(s.halfMarked[s.half], 0), 200'000);
      s.used = s.half == 1 ? half : 0;
    } else {
      WaitForMark(s.marked, 200'000);
      s.AllDone();
    }
  }
  const size_t room = end() - s.used;
  rows = static_cast<int>(std::min<size_t>(room / w, want));
  return s.shared + s.used;
}

// The rows just written where StagingRows said, put at (x, y) on window.
void ImagePresenter::PutStaged(uint32_t window, size_t w, int rows, int x, int y) {
  State& s = *s_;
  xcb_shm_put_image(s.c, window, s.gc, static_cast<uint16_t>(w), static_cast<uint16_t>(rows), 0, 0,
                    static_cast<uint16_t>(w), static_cast<uint16_t>(rows), static_cast<int16_t>(x),
                    static_cast<int16_t>(y), s.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, s.segment,
                    static_cast<uint32_t>(s.used * 4));
  s.unmarked = true;
  const size_t half = s.pixels / 2;
  if (s.used < half) s.halfUnmarked[0] = true;
  if (s.used + rows * w > half) s.halfUnmarked[1] = true;
  s.used += rows * w;
}

// Rectangle r of image through the staging area, in bands of whole rows where it is
// larger than what is left.
void ImagePresenter::Stage(uint32_t window, const Surface& image, const Rect& r) {
  const size_t w = static_cast<size_t>(r.w);
  for (int y = r.y, rows = 0; y < r.Bottom(); y += rows) {
    uint32_t* at = StagingRows(w, r.Bottom() - y, rows);
    for (int k = 0; k < rows; ++k) std::memcpy(at + k * w, image.Row(y + k) + r.x, w * 4);
    PutStaged(window, w, rows, r.x, y);
  }
}

// Whether window takes our pixels, with a gc of its own; checked once a window.
bool ImagePresenter::UseWindow(uint32_t window) {
  State& s = *s_;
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
  return s.fits;
}

// The physical rows [y, y + rows) of rectangle p, blown up from image at scale n:
// physical pixel (x, y) is image pixel (min(x / n, W - 1), min(y / n, H - 1)).
void ImagePresenter::StageScaled(uint32_t window, const Surface& image, const Rect& r, int n) {
  State& s = *s_;
  const int lastX = image.Width() - 1, lastY = image.Height() - 1;
  // The physical rectangle, the edge strips joined to the last blocks.
  const int x0 = r.x * n, y0 = r.y * n;
  const int x1 = std::min(r.Right() == image.Width() ? s.width : r.Right() * n, s.width);
  const int y1 = std::min(r.Bottom() == image.Height() ? s.height : r.Bottom() * n, s.height);
  if (x1 <= x0 || y1 <= y0) return;
  const size_t w = static_cast<size_t>(x1 - x0);
  for (int y = y0, rows = 0; y < y1; y += rows) {
    uint32_t* at = StagingRows(w, y1 - y, rows);
    for (int k = 0; k < rows; ++k) {
      uint32_t* out = at + k * w;
      const int py = y + k, sy = std::min(py / n, lastY);
      // A block's other rows repeat its first, where that is in this turn too.
      if (k > 0 && std::min((py - 1) / n, lastY) == sy) {
        std::memcpy(out, out - w, w * 4);
        continue;
      }
      const uint32_t* in = image.Row(sy);
      // Whole blocks, then what is left: the last pixel's block and the strip.
      const int whole = std::max(std::min(x1 / n, lastX) - r.x, 0);
      WidenBy(n, in + r.x, out, whole);
      for (int px = x0 + whole * n; px < x1;) {
        const int sx = std::min(px / n, lastX);
        const int end = sx == lastX ? x1 : std::min((sx + 1) * n, x1);
        std::fill(out + (px - x0), out + (end - x0), in[sx]);
        px = end;
      }
    }
    PutStaged(window, w, rows, x0, y);
  }
}

bool ImagePresenter::PutScaled(unsigned long w, const Surface& image, std::span<const Rect> rects,
                               int n) {
  State& s = *s_;
  if (!Staging() || !w || !image.Valid() || n < 1) return false;
  const auto window = static_cast<xcb_window_t>(w);
  if (!UseWindow(window)) return false;
  if (s.marked) WaitForPuts();  // the area is written below
  for (const Rect& r : rects) {
    const Rect c = Intersect(r, image.Bounds());
    if (!c.Empty()) StageScaled(window, image, c, n);
  }
  Mark();
  return true;
}

bool ImagePresenter::Put(unsigned long w, const Surface& image, std::span<const Rect> rects) {
  State& s = *s_;
  if (!s.usable || !w || !image.Valid()) return false;
  const auto window = static_cast<xcb_window_t>(w);
  if (!UseWindow(window)) return false;
  if (s.marked) WaitForPuts();  // the area is written below
  // Staged rows must fit the area: the widest window's rows do (see the callers).
  const bool staged = s.shared && static_cast<size_t>(image.Width()) <= s.pixels;
  for (const Rect& r : rects) {
    const Rect c = Intersect(r, image.Bounds());
    if (c.Empty()) continue;
    const auto x = static_cast<int16_t>(c.x);
    const auto cw = static_cast<uint16_t>(c.w);
    if (staged) {
      Stage(window, image, c);
    } else {
      // A request carries whole rows of its own width: one a row, from our rows.
      for (int row = 0; row < c.h; ++row)
        xcb_put_image(s.c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, s.gc, cw, 1, x,
                      static_cast<int16_t>(c.y + row), 0, s.depth, static_cast<uint32_t>(c.w) * 4,
                      reinterpret_cast<const uint8_t*>(image.Row(c.y + row) + c.x));
    }
  }
  Mark();
  return true;
}

}  // namespace quorla::x11
