// What the engine needs from the window it plays in. A platform implements it; the
// headless host implements it on a virtual clock for tests and tools.
#pragma once

#include <cstdint>

#include "raster/numeric.h"
#include "raster/surface.h"
#include "resources/catalogue.h"

namespace quorla {

class Host {
 public:
  virtual ~Host() = default;

  // The wrap-around millisecond counter.
  virtual uint32_t Tick() = 0;
  // Handles every pending event and returns; never blocks. Input that ends the
  // saver is handled here, so the engine checks Alive() after every call.
  virtual void Pump() = 0;
  // Blocks until an event is pending or Tick() has reached the deadline.
  virtual void WaitUntil(uint32_t deadline) = 0;
  // The saver window still exists.
  virtual bool Alive() = 0;
  // Shows the dirty part of BackingImage() and clears the dirty region; paced by the
  // display's refresh.
  virtual void Present() = 0;
  // A value r with 0 <= r < 1.
  virtual float Random() = 0;
  // Wicket number i (0..6): its text cell in the window's font, and printing it in
  // black with a transparent background, the cell's top-left at (x, y), into
  // BackingImage() (marking what it paints dirty).
  virtual TextSize MeasureLabel(int i) = 0;
  virtual void PrintLabel(int i, int x, int y) = 0;
  // Every pixel PrintLabel(i, x, y) reads or paints lies in this box moved by (x, y);
  // empty where the host cannot say, and then every print is made.
  virtual Rect LabelBounds(int /*i*/) { return {}; }
  // The window's persistent image, ScreenW x ScreenH.
  virtual Surface& BackingImage() = 0;
  // Sprite bitmap resource `id` decoded into out; false when there is none. The
  // default reads the bitmaps built into the program; a platform with a resource
  // section of its own may read them from there.
  virtual bool LoadBitmap(int id, Surface& out);
};

// Pump at least once, then keep pumping, blocking in between, until the deadline
// has passed or the window is gone.
inline void PumpUntil(Host& host, uint32_t deadline) {
  host.Pump();
  while (host.Alive() && !TickReached(host.Tick(), deadline)) {
    host.WaitUntil(deadline);
    host.Pump();
  }
}

}  // namespace quorla
