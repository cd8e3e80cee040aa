// Writes pictures as the catalogue stores them: bottom-up, uncompressed .bmp files
// with the fixed palettes.
#pragma once

#include <cstdint>
#include <vector>

#include "artgen/canvas.h"

namespace artgen {

// The palette of a stored depth: 1 bit black, white; 4 bits the standard 16 colours;
// 8 bits the uniform 3-3-2 cube. Empty for 24 bits.
std::vector<Color> PaletteFor(int bits);

// Appends v little-endian in 2 or 4 bytes, as the file headers store numbers.
void Put16(std::vector<uint8_t>& b, uint32_t v);
void Put32(std::vector<uint8_t>& b, uint32_t v);

// A whole .bmp file of w x h pixels (top row first). Every colour must be in the
// palette of the depth; a stray colour is a drawing mistake and stops the generator.
std::vector<uint8_t> EncodeBmp(int w, int h, int bits, const std::vector<Color>& pixels);

// The image of a sprite (its colours where opaque, black elsewhere) and its mask
// (black where opaque, white elsewhere).
std::vector<uint8_t> ImageBmp(const Canvas& c, int bits);
std::vector<uint8_t> MaskBmp(const Canvas& c);

}  // namespace artgen
