// Rectangles of one of our surfaces put straight on an X11 window: from a shared
// memory segment the server reads itself (MIT-SHM) where it offers that, else
// through the connection with PutImage. Nothing waits for the server, and nothing is
// allocated per put: the requests go through XCB's own buffer (Xlib's would keep a
// record of every request on the heap).
#pragma once

#include <memory>
#include <span>

#include "platform/qt/x11_windows.h"
#include "raster/surface.h"

struct xcb_connection_t;

namespace quorla::x11 {

// The XCB connection of this Qt application, or nullptr (Wayland, no X11).
xcb_connection_t* QtConnection();

class ImagePresenter {
 public:
  // For width x height images on windows of the default visual of d, whose
  // connection c is. Usable() is false where that visual does not take our pixels as
  // they are.
  ImagePresenter(Display* d, xcb_connection_t* c, int width, int height);
  ~ImagePresenter();
  ImagePresenter(const ImagePresenter&) = delete;
  ImagePresenter& operator=(const ImagePresenter&) = delete;

  bool Usable() const;
  // width x height pixels in the segment the server shares, or nullptr without
  // MIT-SHM. An image over them goes to the window with no copy on either side.
  uint32_t* SharedPixels() const;
  // Puts each rectangle of image, clipped to it, at the same place on window w;
  // false, with nothing put, when the window does not take our pixels.
  bool Put(unsigned long w, const Surface& image, std::span<const Rect> rects);

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace quorla::x11
