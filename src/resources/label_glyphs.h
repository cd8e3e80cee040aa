// Built-in pictures of the seven wicket numbers, the negative circled numerals one
// to seven (a solid disc with the numeral left open), drawn the size the label font
// shows them at 12 pt bold on a 96-dpi screen. A platform without that font prints
// these, so its pictures are the same on every build.
#pragma once

#include <cstdint>

#include "raster/surface.h"
#include "resources/catalogue.h"

namespace quorla {

constexpr int kLabelCellW = 16;
constexpr int kLabelCellH = 19;

// The text cell of label i (0..6): advance width and line height.
inline TextSize LabelGlyphSize(int /*i*/) {
  return {kLabelCellW, kLabelCellH};
}

// Where label i's pixels lie relative to its cell's top-left: within the cell.
inline Rect LabelGlyphBounds(int i) {
  return i >= 0 && i < 7 ? Rect{0, 0, kLabelCellW, kLabelCellH} : Rect{};
}

// Whether pixel (x, y) of label i's cell is painted; false outside the cell or for
// a label other than 0..6.
bool LabelGlyphPixel(int i, int x, int y);

// Paints label i black with its cell's top-left at (x, y): only the glyph's own
// pixels, clipped to dst, marking what it paints dirty.
void DrawLabelGlyph(Surface& dst, int i, int x, int y);

}  // namespace quorla
