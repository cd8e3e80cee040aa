#include "platform/qt/x11_preview.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstdio>
#include <utility>

#include "platform/qt/x11_pixels.h"
#include "platform/qt/x11_windows.h"
#include "raster/pixel_scale.h"
#include "resources/catalogue.h"

namespace quorla {

struct X11Preview::X {
  ::Display* d = nullptr;
  Window carrier = 0, picture = 0, host = 0;
  GC gc = nullptr;
  x11::PixelImage ximage;
  bool hostWatched = false;
  int hostW = 0, hostH = 0;  // the host's size as its last ConfigureNotify gave it
  int pictureW = 0, pictureH = 0;
};

namespace {

unsigned long SkyPixel() {
  return kSkyColour & 0xFFFFFFu;
}

}  // namespace

void X11Preview::DropXImage() {
  x_->ximage.Drop();
}

X11Preview::X11Preview(ScaleAt scaleAt) : x_(std::make_unique<X>()), scaleAt_(std::move(scaleAt)) {
  // A connection of our own, so that no toolkit takes our events.
  x_->d = XOpenDisplay(nullptr);
}

X11Preview::~X11Preview() {
  DestroyWindows();
  if (x_->d) XCloseDisplay(x_->d);
}

void X11Preview::CreateWindows() {
  ::Display* d = x_->d;
  if (!d) return;
  const Window root = DefaultRootWindow(d);
  XSetWindowAttributes a{};
  a.override_redirect = True;  // the carrier is never shown nor managed
  a.background_pixel = SkyPixel();
  x_->carrier = XCreateWindow(d, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWOverrideRedirect | CWBackPixel, &a);
  XStoreName(d, x_->carrier, "QuorlaPreview");
  x_->picture = XCreateSimpleWindow(d, x_->carrier, 0, 0, 1, 1, 0, 0, SkyPixel());
  XStoreName(d, x_->picture, "QuorlaPic");
  XSelectInput(d, x_->picture, ExposureMask);
  XMapWindow(d, x_->picture);
  x_->gc = XCreateGC(d, x_->picture, 0, nullptr);
  XFlush(d);
}

void X11Preview::PutPictureInHost(uintptr_t host) {
  ::Display* d = x_->d;
  if (!d || !x_->picture) return;
  x11::ErrorTrap trap(d);
  XReparentWindow(d, x_->picture, static_cast<Window>(host), 0, 0);
  // The host's unmapping and destruction wake the wait.
  XSelectInput(d, static_cast<Window>(host), StructureNotifyMask);
  if (!trap.Failed()) {
    x_->host = static_cast<Window>(host);
    x_->hostWatched = true;
  }
}

Rect X11Preview::HostClientArea(uintptr_t host) {
  ::Display* d = x_->d;
  if (!d) return {};
  x11::ErrorTrap trap(d);
  XWindowAttributes a;
  if (XGetWindowAttributes(d, static_cast<Window>(host), &a) && !trap.Failed())
    return {0, 0, a.width, a.height};
  return {};
}

void X11Preview::PlacePicture(int32_t w, int32_t h) {
  // The XImage points at image_'s pixels, which are about to be replaced.
  DropXImage();
  // The picture as large as asked; what is drawn, no larger than the cap.
  image_ = Surface(CapDrawn(w), CapDrawn(h), kSkyColour);
  x_->pictureW = w;
  x_->pictureH = h;
  ::Display* d = x_->d;
  if (!d || !x_->picture || w <= 0 || h <= 0) return;
  x11::ErrorTrap trap(d);
  XMoveResizeWindow(d, x_->picture, 0, 0, unsigned(w), unsigned(h));
}

void X11Preview::RefreshPicture() {
  ::Display* d = x_->d;
  if (!d || !x_->picture || !image_.Valid()) return;
  x11::ErrorTrap trap(d);
  // In the picture's own visual (the screen's default), whatever its depth.
  if (!x_->ximage.Get() && !x_->ximage.Make(d, DefaultVisual(d, DefaultScreen(d)),
                                            DefaultDepth(d, DefaultScreen(d)), image_))
    return;
  x_->ximage.Convert(0, 0, image_.Width(), image_.Height());
  x_->ximage.Put(d, x_->picture, x_->gc, image_.Bounds());
  x_->ximage.FillBeyond(d, x_->picture, x_->gc, x_->pictureW, x_->pictureH);
  XFlush(d);
}

void X11Preview::Pump() {
  ::Display* d = x_->d;
  if (!d) return;
  bool exposed = false;
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == Expose && e.xexpose.window == x_->picture) exposed = true;
    if (e.type == DestroyNotify && e.xdestroywindow.window == x_->host) {
      // The picture went with its host.
      x_->picture = 0;
      x_->host = 0;
    }
    if (e.type == ConfigureNotify && e.xconfigure.window == x_->host) {
      x_->hostW = e.xconfigure.width;
      x_->hostH = e.xconfigure.height;
    }
  }
  if (exposed) RefreshPicture();
}

void X11Preview::WaitAndPump() {
  ::Display* d = x_->d;
  if (!d) return;
  XFlush(d);
  if (!XPending(d)) {
    // Blocks until the server sends something; the bound only guards against a
    // host hidden through an ancestor, which sends us nothing.
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, 1000);
  }
  Pump();
  // A host that changed its size while the picture is up gets the picture of the new
  // size, drawn as the first was.
  if (x_->host && x_->hostW > 0 && x_->hostH > 0 &&
      (x_->hostW != x_->pictureW || x_->hostH != x_->pictureH)) {
    PlacePicture(x_->hostW, x_->hostH);
    Surface surfaces[4];
    for (int k = 0; k < 4; ++k) LoadBitmap(kPreviewBitmaps[k], surfaces[k]);
    DrawPreviewPicture(image_, surfaces, PictureScale(x_->host));
    RefreshPicture();
  }
}

bool X11Preview::HostVisible(uintptr_t host) {
  ::Display* d = x_->d;
  if (!d || !host) return false;
  x11::ErrorTrap trap(d);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, static_cast<Window>(host), &a) || trap.Failed()) return false;
  return a.map_state == IsViewable;
}

int X11Preview::PictureScale(uintptr_t host) {
  ::Display* d = x_->d;
  if (!d || !host || !scaleAt_) return 1;
  x11::ErrorTrap trap(d);
  XWindowAttributes a;
  int x = 0, y = 0;
  Window child;
  if (!XGetWindowAttributes(d, static_cast<Window>(host), &a) ||
      !XTranslateCoordinates(d, static_cast<Window>(host), DefaultRootWindow(d), a.width / 2,
                             a.height / 2, &x, &y, &child) ||
      trap.Failed())
    return 1;
  return scaleAt_(x, y);
}

void X11Preview::DestroyWindows() {
  ::Display* d = x_->d;
  if (!d) return;
  x11::ErrorTrap trap(d);
  DropXImage();
  if (x_->gc) XFreeGC(d, x_->gc), x_->gc = nullptr;
  if (x_->hostWatched && x_->host) XSelectInput(d, x_->host, NoEventMask);
  x_->hostWatched = false;
  if (x_->picture) XDestroyWindow(d, x_->picture), x_->picture = 0;
  if (x_->carrier) XDestroyWindow(d, x_->carrier), x_->carrier = 0;
  XSync(d, False);
}

bool X11Preview::HasDisplay() const {
  return x_->d != nullptr;
}

bool X11Preview::HostExists(uintptr_t host) const {
  return x11::WindowExists(x_->d, static_cast<unsigned long>(host));
}

int RunX11Preview(std::optional<uint32_t> host, ScaleAt scaleAt) {
  X11Preview preview(std::move(scaleAt));
  if (!preview.HasDisplay()) {
    std::fprintf(stderr, "quorla: no display to show on (cannot open display %s)\n",
                 XDisplayName(nullptr));
    return 1;
  }
  if (host && !preview.HostExists(*host)) {
    std::fprintf(stderr, "quorla: there is no window 0x%lx\n", static_cast<unsigned long>(*host));
    return 1;
  }
  RunPreview(preview, host);
  return 0;
}

}  // namespace quorla
