#pragma once

#include <string>

#include "raster/surface.h"

namespace quorla {

// Writes the surface as an RGB PNG; false when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path);

}  // namespace quorla
