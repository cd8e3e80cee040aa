#include "platform/qt/x11_display_mode.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "platform/qt/pacing.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/x11_pixels.h"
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
      Surface& logical = screen_.Logical();
      Scene scene;
      scene.host = this;
      StartScene(scene, logical.Width(), logical.Height());
      logical.MarkDirty(logical.Bounds());
      Present();
      if (width_ > screen_.Physical().Width() || height_ > screen_.Physical().Height())
        image_.FillBeyond(d_, target_, gc_, width_, height_);
      PlayMatches(scene);
      ReleaseSurfaces(scene);
      if (resized_) width_ = newWidth_, height_ = newHeight_;
    }
  }

  // Host.
  uint32_t Tick() override { return MillisecondTick(); }

  void Pump() override {
    if (TakeQuitSignal()) stop_ = true;
    while (!stop_ && XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
      if (e.type == DestroyNotify && e.xdestroywindow.window == target_) {
        stop_ = true;
      } else if (e.type == ConfigureNotify && e.xconfigure.window == target_) {
        if (e.xconfigure.width != width_ || e.xconfigure.height != height_) {
          resized_ = true;
          newWidth_ = e.xconfigure.width;
          newHeight_ = e.xconfigure.height;
        } else if (resized_) {
          resized_ = false;  // back to the size being played
        }
      } else if (e.type == Expose && e.xexpose.window == target_ && Alive()) {
        Put({e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height});
      }
    }
    if (gTargetLost) stop_ = true;
  }

  void WaitUntil(uint32_t deadline) override {
    const auto left = static_cast<int32_t>(deadline - Tick());
    if (left <= 0 || !Alive()) return;
    XFlush(d_);
    if (XPending(d_)) return;
    pollfd p[2] = {{ConnectionNumber(d_), POLLIN, 0}, {QuitSignalFd(), POLLIN, 0}};
    poll(p, 2, left);
  }

  bool Alive() override { return !stop_ && !resized_; }

  void Present() override {
    if (!Alive()) return;
    pacer_.Pace();
    DirtyRegion& dirty = screen_.Logical().Dirty();
    for (const Rect& r : screen_.ScaleDirty()) Put(r);
    dirty.Clear();
    XFlush(d_);
  }

  float Random() override { return rng_.Next(); }
  TextSize MeasureLabel(int i) override { return LabelGlyphSize(i); }
  void PrintLabel(int i, int x, int y) override {
    if (Alive()) DrawLabelGlyph(screen_.Logical(), i, x, y);
  }
  Surface& BackingImage() override { return screen_.Logical(); }

 private:
  // The window's frames at its refresh rate, as the saver paces them.

  void StartImage() {
    image_.Drop();
    const int w = CapDrawn(width_), h = CapDrawn(height_);
    const int scale = DisplayScale(options_, std::getenv("QUORLA_SCALE"), x11::ServerDpi(d_), w, h);
    screen_ = ScaledScreen(Surface(w, h, kSkyColour), scale, kSkyColour);
    screen_.Logical().TrackDirty(true);
    image_.Make(d_, visual_, depth_, screen_.Physical());
  }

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
  Window target_;
  Visual* visual_;
  int depth_, width_, height_;
  int newWidth_ = 0, newHeight_ = 0;
  GC gc_ = nullptr;
  x11::PixelImage image_;
  // The logical screen the game plays on and the window's pixels it is shown in.
  ScaledScreen screen_;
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
  {
    DisplayHost host(d, gTarget, a, options);
    host.Run();
  }
  XCloseDisplay(d);
  return 0;
}

}  // namespace quorla
