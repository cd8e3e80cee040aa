#pragma once

#include <string>

#include "raster/surface.h"

namespace quorla {

// Writes the surface as an RGB PNG. False when the file cannot be opened, or any
// write or its close fails (a full disk shows only there); why then says why, and a
// partial file is removed. A path that is no plain file (a device, a pipe) is left
// where it is.
bool WritePng(const Surface& surface, const std::string& path, std::string* why = nullptr);

// Removes what a failed write left at path, if it is a plain file.
void RemovePartialFile(const std::string& path);

}  // namespace quorla
