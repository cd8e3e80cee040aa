#include "platform/qt/x11_display_mode.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "platform/qt/pacing.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/x11_pixels.h"
#include "platform/qt/x11_present.h"
#include "platform/qt/x11_windows.h"
#include "raster/pixel_scale.h"
#include "resources/label_glyphs.h"

namespace quorla {

namespace {

// The owner's window can go at any moment; every request on it may fail after that.
Window gTarget = 0;
bool gTargetLost = false;

int OnXError(::Display*, XErrorEvent* e) {
  if (e->resourceid == gTarget || e->error_code == BadWindow || e->error_code == BadDrawable)
    gTargetLost = true;
  return 0;
}

class DisplayHost : public Host {
 public:
  DisplayHost(::Display* d, Window target, const XWindowAttributes& a,
              const DisplayOptions& options)
      : options_(options),
        d_(d),
        target_(target),
        visual_(a.visual),
        depth_(a.depth),
        width_(a.width),
        height_(a.height) {
    gc_ = XCreateGC(d_, target_, 0, nullptr);
    rng_.Seed(static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count() ^ Tick()));
  }

  ~DisplayHost() override {
    image_.Drop();
    if (gc_) XFreeGC(d_, gc_);
  }

  // One course after another at the window's size; a new size starts a new course,
  // at the scale chosen for that size.
  void Run() {
    while (!stop_) {
      resized_ = false;
      StartImage();
      Surface& logical = Logical();
      // A member, so that the end leaves it for the process's end to free.
      scene_ = Scene();
      Scene& scene = scene_;
      scene.host = this;
      StartScene(scene, logical.Width(), logical.Height());
      logical.MarkDirty(logical.Bounds());
      Present();
      if (!logical_.Valid() &&
          (width_ > screen_.Physical().Width() || height_ > screen_.Physical().Height()))
        image_.FillBeyond(d_, target_, gc_, width_, height_);
      PlayMatches(scene);
      // At the end the process gives everything back at once.
      if (stop_) return;
      ReleaseSurfaces(scene);
      if (resized_) width_ = newWidth_, height_ = newHeight_;
    }
  }

  // Host.
  uint32_t Tick() override { return MillisecondTick(); }

  void Pump() override {
    if (QuitSignalPending() && TakeQuitSignal()) stop_ = true;
    // The connection is read only when it holds something: a read of an empty one
    // fails, and would at every frame. What XCB read already, with a reply, waits in
    // its queue.
    xcb_generic_event_t* e =
        Readable(ConnectionNumber(d_)) ? xcb_poll_for_event(xcb_) : xcb_poll_for_queued_event(xcb_);
    for (; e; e = xcb_poll_for_queued_event(xcb_)) {
      if (!stop_) Handle(*e);
      std::free(e);
    }
    if (gTargetLost || xcb_connection_has_error(xcb_)) stop_ = true;
  }

  void WaitUntil(uint32_t deadline) override {
    const auto left = static_cast<int32_t>(deadline - Tick());
    if (left <= 0 || !Alive()) return;
    XFlush(d_);
    pollfd p[2] = {{ConnectionNumber(d_), POLLIN, 0}, {QuitSignalFd(), POLLIN, 0}};
    poll(p, 2, left);
  }

  bool Alive() override { return !stop_ && !resized_; }

  void Present() override {
    if (!Alive()) return;
    pacer_.Pace(QuitSignalFd());
    if (QuitSignalPending()) return;  // ending: nothing more to show
    DirtyRegion& dirty = Logical().Dirty();
    if (dirty.Empty()) return;
    if (logical_.Valid()) {
      presenter_->PutScaled(target_, logical_, dirty.Rects(), scale_);
    } else {
      Show(screen_.ScaleDirty());
    }
    dirty.Clear();
  }

  float Random() override { return rng_.Next(); }
  TextSize MeasureLabel(int i) override { return LabelGlyphSize(i); }
  Rect LabelBounds(int i) override { return LabelGlyphBounds(i); }
  void PrintLabel(int i, int x, int y) override {
    if (Alive()) DrawLabelGlyph(BackingImage(), i, x, y);
  }
  Surface& BackingImage() override { return Logical(); }

 private:
  void Handle(const xcb_generic_event_t& e) {
    switch (e.response_type & 0x7F) {
      case 0: {  // an error of a request sent without waiting for its answer
        const auto& error = reinterpret_cast<const xcb_generic_error_t&>(e);
        if (error.resource_id == target_ || error.error_code == BadWindow ||
            error.error_code == BadDrawable)
          gTargetLost = true;
        break;
      }
      case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t&>(e).window == target_) stop_ = true;
        break;
      case XCB_CONFIGURE_NOTIFY: {
        const auto& c = reinterpret_cast<const xcb_configure_notify_event_t&>(e);
        if (c.window != target_) break;
        if (c.width != width_ || c.height != height_) {
          resized_ = true;
          newWidth_ = c.width;
          newHeight_ = c.height;
        } else if (resized_) {
          resized_ = false;  // back to the size being played
        }
        break;
      }
      case XCB_EXPOSE: {
        const auto& x = reinterpret_cast<const xcb_expose_event_t&>(e);
        if (x.window != target_ || !Alive()) break;
        const Rect r{x.x, x.y, x.width, x.height};
        if (logical_.Valid()) {
          // The logical pixels whose blocks the exposed area touches; the edge strip
          // belongs to the last ones.
          const int n = scale_;
          const int lx = std::min(r.x / n, logical_.Width() - 1);
          const int ly = std::min(r.y / n, logical_.Height() - 1);
          const Rect l{lx, ly, (r.Right() + n - 1) / n - lx, (r.Bottom() + n - 1) / n - ly};
          presenter_->PutScaled(target_, logical_, {&l, 1}, n);
        } else {
          Show({&r, 1});
        }
        break;
      }
    }
  }

  static bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
  }

  // Without shared memory, the dirty rectangles of the window's pixels on the window:
  // through the connection by XCB where the window takes our pixels as they are and
  // the whole window is drawn, else converted and sent by Xlib.
  void Show(std::span<const Rect> rects) {
    if (presenter_ && presenter_->Put(target_, screen_.Physical(), rects)) return;
    for (const Rect& r : rects) Put(r);
    XFlush(d_);
  }

  Surface& Logical() { return logical_.Valid() ? logical_ : screen_.Logical(); }

  void StartImage() {
    image_.Drop();
    screen_ = ScaledScreen();
    presenter_.reset();
    logical_ = Surface();
    const int w = CapDrawn(width_), h = CapDrawn(height_);
    const int scale = DisplayScale(options_, std::getenv("QUORLA_SCALE"), x11::ServerDpi(d_), w, h);
    if (xcb_ && w == width_ && h == height_ && visual_ == DefaultVisual(d_, DefaultScreen(d_))) {
      // With shared memory the segment holds the game's own screen, which the server
      // never reads, so the game draws without waiting for it, and a staging area of
      // a quarter of the window's pixels that each frame's blocks are packed into, one
      // rectangle after another, and put from (a frame rarely fills it, so the server
      // is waited for only at the next frame's start, when it is long done). The
      // process's end leaves both to the server, which frees them when it lets go of
      // the segment.
      const LogicalSize l = LogicalScreen(w, h, scale);
      presenter_ = std::make_unique<x11::ImagePresenter>(d_, xcb_, w, h, size_t(l.w) * size_t(l.h),
                                                         size_t(w) * size_t(StagingRows(h)));
      if (!presenter_->Usable()) {
        presenter_.reset();
      } else if (presenter_->Staging()) {
        logical_ = Surface::Over(presenter_->SparePixels(), l.w, l.h);
        std::fill_n(presenter_->SparePixels(), size_t(l.w) * size_t(l.h), kSkyColour);
        logical_.TrackDirty(true);
        scale_ = scale;
        return;
      }
    }
    // Without shared memory the window's pixels are ours, sent through the connection.
    screen_ = ScaledScreen(Surface(w, h, kSkyColour), scale, kSkyColour);
    screen_.Logical().TrackDirty(true);
    image_.Make(d_, visual_, depth_, screen_.Physical());
  }

  // A quarter of the window's rows: a whole row of the window always fits.
  static int StagingRows(int h) { return (h + 3) / 4; }

  // Writes the pixels of r (the window's own) in the window's format, then sends them;
  // what lies beyond the drawn area takes its edge's colours.
  void Put(Rect r) {
    const Surface& shown = screen_.Physical();
    if (!image_.Get() || !shown.Valid()) return;
    const Rect c = Intersect(r, shown.Bounds());
    if (!c.Empty()) {
      image_.Convert(c.x, c.y, c.Right(), c.Bottom());
      image_.Put(d_, target_, gc_, c);
    }
    if (r.Right() > shown.Width() || r.Bottom() > shown.Height())
      image_.FillBeyond(d_, target_, gc_, width_, height_);
  }

  const DisplayOptions& options_;
  ::Display* d_;
  xcb_connection_t* xcb_ = XGetXCBConnection(d_);
  std::unique_ptr<x11::ImagePresenter> presenter_;
  Window target_;
  Visual* visual_;
  int depth_, width_, height_;
  int newWidth_ = 0, newHeight_ = 0;
  GC gc_ = nullptr;
  x11::PixelImage image_;
  // The logical screen the game plays on and the window's pixels it is shown in.
  ScaledScreen screen_;
  // With shared memory: the logical screen in the segment, shown at scale_.
  Surface logical_;
  int scale_ = 1;
  Scene scene_;
  Rng rng_;
  bool stop_ = false;
  bool resized_ = false;
  RefreshPacer pacer_;
};

}  // namespace

int RunDisplayMode(DisplayOptions& options) {
  ApplyDisplaySettings(options);
  const char* named = std::getenv("XSCREENSAVER_WINDOW");
  const std::optional<uint32_t> id = DisplayTarget(options, named);
  if (!id) {
    std::fprintf(stderr, "quorla: XSCREENSAVER_WINDOW='%s' is no window id\n", named);
    return 2;
  }
  InstallQuitHandlers();
  ::Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "quorla: cannot open the X display '%s'\n", XDisplayName(nullptr));
    return 1;
  }
  // Events through XCB, which can say what it holds without reading; the errors of
  // Xlib's requests that wait for no answer come that way too.
  XSetEventQueueOwner(d, XCBOwnsEventQueue);
  gTarget = *id ? Window(*id) : DefaultRootWindow(d);
  XSetErrorHandler(&OnXError);
  // Size changes, destruction and exposure of the window, never its input; asked for
  // before its size is read, so that no change falls in between.
  XSelectInput(d, gTarget, StructureNotifyMask | ExposureMask);
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, gTarget, &a) || gTargetLost) {
    std::fprintf(stderr, "quorla: there is no window 0x%lx\n", static_cast<unsigned long>(gTarget));
    XCloseDisplay(d);
    return 1;
  }
  if (a.visual->c_class != TrueColor && a.visual->c_class != DirectColor) {
    std::fprintf(stderr, "quorla: window 0x%lx has no true-colour visual\n",
                 static_cast<unsigned long>(gTarget));
    XCloseDisplay(d);
    return 1;
  }
  // Nothing outside the process is left to give back: the server frees what the
  // connection made when it closes, and the process's end frees its memory, faster
  // than freeing it piece by piece. Ended by a signal, it ends by that signal.
  DisplayHost host(d, gTarget, a, options);
  host.Run();
  xcb_flush(XGetXCBConnection(d));
  std::fflush(nullptr);
  EndByQuitSignal();
  std::_Exit(0);
}

}  // namespace quorla
