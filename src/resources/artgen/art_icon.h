// The program's icon: a curled hedgehog on a patch of lawn, drawn at any size with
// smooth edges (straight alpha), for the Windows icon file and the desktop's PNGs.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

// The sizes in the Windows icon file: the small, menu, normal, large and the
// Explorer's "extra large" views.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 256};

// size x size pixels, RGBA, rows from the top.
std::vector<uint8_t> IconPixels(int size);
// A PNG file of the icon at size x size.
std::vector<uint8_t> IconPng(int size);
// The .ico file: every size of kIconSizes in 32 bits with alpha, 256 as PNG.
std::vector<uint8_t> IconFile();

}  // namespace artgen
