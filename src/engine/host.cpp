/*
 * Forwards the host's default bitmap loading to the built-in bitmaps.
 */
#include "engine/host.h"

#include "resources/bitmap_resource.h"

namespace quorla {

bool Host::LoadBitmap(int id, Surface& out) {
  return LoadBuiltInBitmap(id, out);
}

}  // namespace quorla
