// Rectangles of one of our surfaces put straight on an X11 window: from a shared
// memory segment the server reads itself (MIT-SHM) where it offers that, else
// through the connection with XPutImage. Nothing waits for the server.
#pragma once

#include <memory>
#include <span>

#include "raster/surface.h"
#include "platform/qt/x11_windows.h"

namespace quorla::x11 {

class ImagePresenter {
 public:
  // For width x height images on windows of d's default visual. Usable() is false
  // where that visual does not take our pixels as they are.
  ImagePresenter(Display* d, int width, int height);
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
