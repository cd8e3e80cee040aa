#include "engine/host.h"

#include "resources/bmp_decode.h"

namespace quorla {

bool Host::LoadBitmap(int id, Surface& out) {
  return LoadBuiltInBitmap(id, out);
}

}  // namespace quorla
