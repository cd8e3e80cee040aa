// Every picture of the catalogue, drawn from the primitives of canvas.h. Edit these
// sources, then run tools/regen-art.
#pragma once

#include "artgen/canvas.h"

namespace artgen {

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};
constexpr Color kYellow{255, 255, 0};
constexpr Color kPink{255, 0, 128};
constexpr Color kCrimson{192, 0, 64};
constexpr Color kOrange{255, 128, 64};
constexpr Color kBrown{128, 64, 0};
constexpr Color kDarkBrown{96, 32, 0};

// 80 x 60, every pixel opaque; tiles without seams.
Canvas GrassTile();
// 40 x 34; opaque = the black line of the hoop.
Canvas WicketHoop();
// Ball frame 1..4, 33 x 33.
Canvas BallFrame(int frame);
// The walking hedgehog, 74 x 28, facing right.
Canvas WalkingHedgehog();
// The flamingo of pose q in composite coordinates (145 x 141), and its pose box.
Canvas MalletComposite(int q);
Canvas MalletPose(int q);
// 71 x 96: the card outline (opaque = black in the mask) and the face of a card slot.
Canvas CardOutline();
Canvas CardFaceFor(int slot);

}  // namespace artgen
