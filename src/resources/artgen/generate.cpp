/*
 * Draws the sprites and stores each encoded file under its bitmap id, which the catalogue derives
 * from the slot. Ball, pose and hedgehog masks come from the same canvas as their images, so the
 * pairs match.
 */
#include "artgen/generate.h"

#include "artgen/art.h"
#include "artgen/bmp_writer.h"
#include "resources/catalogue.h"

namespace artgen {

std::map<int, std::vector<uint8_t>> GenerateAll() {
  using quorla::BitmapForSlot;
  std::map<int, std::vector<uint8_t>> out;
  out[BitmapForSlot(quorla::kGrassSlot)] = ImageBmp(GrassTile(), 24);
  out[BitmapForSlot(quorla::kWicketSlot)] = ImageBmp(WicketHoop(), 1);
  for (int f = 1; f <= 4; ++f) {
    const Canvas ball = BallFrame(f);
    // Frame f takes slot 2f + 1 and its mask the next: f = 1 gives slots 3 and 4, bitmaps 5 and 6.
    const int slot = quorla::HogImageSlot(static_cast<float>(f));
    out[BitmapForSlot(slot)] = ImageBmp(ball, 8);
    out[BitmapForSlot(slot + 1)] = MaskBmp(ball);
  }
  for (int q = 0; q < quorla::kPoseCount; ++q) {
    const Canvas pose = MalletPose(q);
    out[BitmapForSlot(quorla::PoseImageSlot(q))] = ImageBmp(pose, 8);
    out[BitmapForSlot(quorla::PoseMaskSlot(q))] = MaskBmp(pose);
  }
  // The card mask: opaque (black) everywhere but the rounded corners.
  out[BitmapForSlot(quorla::kCardMaskSlot)] = MaskBmp(CardOutline());
  // Depth varies by slot: 22, a six of clubs, takes 1 bit, 24, a queen, 4.
  for (int s = quorla::kFirstCardSlot; s <= quorla::kLastCardSlot; ++s)
    out[BitmapForSlot(s)] = ImageBmp(CardFaceFor(s), quorla::BitmapInfoForSlot(s).bits);
  const Canvas hog = WalkingHedgehog();
  out[BitmapForSlot(quorla::kHogUncurledSlot)] = ImageBmp(hog, 8);
  out[BitmapForSlot(quorla::kHogUncurledSlot + 1)] = MaskBmp(hog);
  return out;
}

}  // namespace artgen
