// The rest of the field stays alive while one thing moves: hedgehogs uncurl and
// wander, cards shift their mallets.
#include "engine/engine.h"
#include "settings/settings.h"

namespace quorla {

// Gives idle hedgehogs and cards small random changes within each step of the walk and roll loops.
// Both routines erase the old sprite before altering its position or picture, and leave drawing to
// the RedrawScene that follows in the same step.
void IdleHedgehog(Scene& s, int i, Mover mover, int moverIndex) {
  if (mover == Mover::Roll && i == moverIndex) return;
  Host& h = *s.host;
  const double calm = 8 - ActivitySetting;
  if (s.HogFrame[i] > 4) {
    if (RandomBelow(h, calm * calm) != 2) return;
    EraseSprite(s, s.HogX[i], s.HogY[i], kHogBoxSize);
    const double x = s.HogX[i];
    const bool inBounds = mover == Mover::Walk ? (-s.SpriteSize[kHogBoxSize].w < x &&
                                                  x <= s.ScreenW + s.SpriteSize[kBallSize].w)
                                               : (x <= s.ScreenW + s.SpriteSize[kHogBoxSize].w);
    if (!inBounds) return;
    if (RandomBelow(h, 3) > 0) s.HogX[i] = static_cast<float>(x + s.HogDir[i] * 2.0);
    const int side = ActivitySetting < 4 ? 1 : 2;
    s.HogY[i] = static_cast<float>(static_cast<double>(s.HogY[i]) + (RandomBelow(h, 3) - 1) * side);
    return;
  }
  // The walking player's own ball stays curled, though one already uncurled may still wander
  // above.
  if (mover == Mover::Walk && i == moverIndex) return;
  if (!s.Shown[ShownHog(i)]) return;
  if (RandomBelow(h, Pow2_5(calm)) != 2) return;
  EraseSprite(s, s.HogX[i], s.HogY[i], kHogBoxSize);
  s.HogFrame[i] = 18.5f;
  s.HogDir[i] = Coin(h) != 0 ? -1 : 1;
}

void FidgetCard(Scene& s, int i) {
  const bool chance = RandomBelow(*s.host, 57) == 4;
  if (!chance || !s.Shown[ShownPlayer(i)]) return;
  EraseSprite(s, s.PlayerX[i], s.PlayerY[i], kPlayerBoxSize);
  // Mirrors the pose around 2: rest pose 0 becomes 4, a later fidget gives 0 again, and 2 stays 2.
  s.PlayerPose[i] = static_cast<int16_t>(4 - s.PlayerPose[i]);
  ComposePlayer(s, static_cast<int16_t>(i));
}

}  // namespace quorla
