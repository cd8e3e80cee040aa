// Text printed once and stamped after: black text on any background is a
// per-channel darkening, so a cell printed on white says, for every pixel and
// channel, how much of the background the text keeps. Stamping that is a few
// multiplies per pixel and no font work at all.
#pragma once

#include <cstdint>

#include "raster/surface.h"

namespace quorla {

// How the platform's text renderer rounds background x keep / 255.
enum class KeepRounding {
  Nearest,  // Qt's raster engine: (t + (t >> 8) + 0x80) >> 8 with t = background x keep
  Down,     // GDI: background x keep / 255, truncated
};

struct TextMask {
  int cellW = 0, cellH = 0;  // the text cell: advance width and line height
  Rect ink;                  // keep's place relative to the cell's top-left
  Surface keep;              // what each channel keeps of the background, of 255
  KeepRounding rounding = KeepRounding::Nearest;
};

// The mask of a cell printed in black on a white canvas with the cell's top-left at
// (cellX, cellY): cropped to the pixels the text touched.
TextMask MaskFromWhite(const Surface& printedOnWhite, int cellX, int cellY, int cellW, int cellH,
                       KeepRounding rounding);

// Prints the mask with its cell's top-left at (x, y), clipped to dst; only pixels
// that change are marked dirty, so a label stamped over itself adds nothing.
void StampText(Surface& dst, const TextMask& mask, int x, int y);

}  // namespace quorla
