// Rectangles of one of our surfaces put straight on an X11 window: from a shared
// memory segment the server reads itself (MIT-SHM) where it offers that, else
// through the connection with PutImage. Nothing is allocated per put: the requests go
// through XCB's own buffer (Xlib's would keep a record of every request on the heap).
//
// The server reads the segment when it gets to the put, which on a busy (or stopped)
// server is later than the put was sent: the segment is written only once every put
// from it is done (WaitForPuts), never while one is outstanding, or the window could
// show a frame half drawn. A put's completion is read from the segment itself: after
// the puts the server fills a pixel of a pixmap in the segment's last bytes with a
// count of ours, so knowing costs neither a round trip nor an allocation.
#pragma once

#include <cstddef>
#include <cstdint>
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
  // they are. Every put copies its rectangles into a staging area in the segment
  // first, of stagingPixels (an image's size for 0), so the image is the caller's own
  // memory and the segment costs little. With spare, that many pixels more in the
  // segment, after the staging area's.
  ImagePresenter(Display* d, xcb_connection_t* c, int width, int height, size_t spare = 0,
                 size_t stagingPixels = 0);
  ~ImagePresenter();
  ImagePresenter(const ImagePresenter&) = delete;
  ImagePresenter& operator=(const ImagePresenter&) = delete;

  bool Usable() const;
  // Whether puts go through a staging segment (PutScaled can be used).
  bool Staging() const;
  // The spare pixels in the segment, or nullptr without one: memory of the caller's
  // that the server never reads, given back when the server lets go of the segment,
  // not when the process ends.
  uint32_t* SparePixels() const;
  // Blocks until the server has done every put from the segment so far; returns at
  // once when none is outstanding (the usual case a frame later) or the connection
  // is broken.
  void WaitForPuts();
  // Puts each rectangle of image, clipped to it, at the same place on window w;
  // false, with nothing put, when the window does not take our pixels.
  bool Put(unsigned long w, const Surface& image, std::span<const Rect> rects);

  // With a staging segment: each rectangle of image (a logical screen) shown with
  // every pixel an n x n block on a window of width x height pixels, the strip at the
  // right and bottom edge taking the colour of the edge (as ScaleRect draws it), the
  // blocks made in the segment itself; false, with nothing put, where that cannot be.
  bool PutScaled(unsigned long w, const Surface& image, std::span<const Rect> rects, int n);

 private:
  // Marks the puts so far for WaitForPuts and sends every request.
  void Mark();
  void WaitForMark(uint32_t target, long longestPause);
  uint32_t* StagingRows(size_t w, int want, int& rows);
  void PutStaged(uint32_t window, size_t w, int rows, int x, int y);
  void Stage(uint32_t window, const Surface& image, const Rect& r);
  void StageScaled(uint32_t window, const Surface& image, const Rect& r, int n);
  bool UseWindow(uint32_t window);

  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace quorla::x11
