// A fresh course at the start of every match: wickets scattered without touching,
// three cards drawn from three different suits.
#include <utility>

#include "engine/engine.h"
#include "settings/settings.h"

namespace quorla {

namespace {

// Far more than a real screen ever needs; on a screen too small for the wickets
// the last position drawn is kept instead of hanging.
constexpr int kPlacementAttempts = 1000;

}  // namespace

void LayOutCourse(Scene& s, std::array<int16_t, kMaxPlayers>& finished) {
  Host& h = *s.host;
  if (s.surfaces.Created && h.Alive())
    BitBlt(h.BackingImage(), 0, 0, s.ScreenW, s.ScreenH, s.surfaces.BackgroundImage, 0, 0,
           Rop::SrcCopy);
  s.Shown.fill(kFalse);

  const SpriteDim wk = s.SpriteSize[kWicketSize];
  for (int i = 0; i < WicketSetting && i < kMaxWickets; ++i) {
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
      s.WicketX[i] = Round16(RandomBelow(h, s.ScreenW - wk.w));
      const double r = h.Random();
      s.WicketY[i] =
          Round16(s.ScreenH * 0.125 + wk.h / 2.0 + Floor(r * (s.ScreenH * 0.75 - wk.h * 1.5)));
      bool overlaps = false;
      for (int k = 0; k < i; ++k) {
        if (s.WicketX[k] < s.WicketX[i] + wk.w && s.WicketX[i] < s.WicketX[k] + wk.w &&
            s.WicketY[i] + wk.h >= s.WicketY[k] - wk.h / 2.0 &&
            s.WicketY[i] - wk.h / 2.0 < s.WicketY[k] + wk.h)
          overlaps = true;
      }
      if (!overlaps) break;
    }
    DrawWicket(s, static_cast<int16_t>(i));
    s.Shown[ShownWicket(i)] = kTrue;
  }

  h.Present();
  h.Pump();
  if (!h.Alive()) return;

  const int skipped = RandomBelow(h, 4);
  int j = 0;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == skipped) continue;
    int v = RandomBelow(h, 6);
    if (v > 3) v -= 2;
    s.PlayerCard[j++] = static_cast<int16_t>(CardSlot(suit, v));
  }
  for (int k = 2; k >= 0; --k) {
    const int m = RandomBelow(h, 3);
    std::swap(s.PlayerCard[k], s.PlayerCard[m]);
  }
  for (int k = 0; k < kMaxPlayers; ++k) {
    finished[k] = kTrue;
    s.NextWicket[k] = -1;
  }
}

}  // namespace quorla
