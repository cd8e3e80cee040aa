#include "engine/host.h"

namespace quorla {

// Wired to the built-in bitmaps once the artwork lands.
bool Host::LoadBitmap(int, Surface&) {
  return false;
}

}  // namespace quorla
