// A card walking and a hedgehog rolling, six pixels a step, with the ambient
// activity of everything else inside every step.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "settings/settings.h"

namespace quorla {

namespace {

double Sign(double x) {
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// Wicket fields by an index that may be a finished player's one-past-the-end.
int16_t WicketXAt(const Scene& s, int i) {
  return i >= 0 && i < kMaxWickets ? s.WicketX[i] : 0;
}
int16_t WicketYAt(const Scene& s, int i) {
  return i >= 0 && i < kMaxWickets ? s.WicketY[i] : 0;
}

// Direction and step count toward a target. A zero distance moves nothing for its
// one step instead of dividing by zero.
int32_t Aim(Scene& s, float x, float y, float tx, float ty) {
  const float d = F(Distance(x, y, tx, ty));
  AimSteps(s, static_cast<double>(tx) - x, static_cast<double>(ty) - y, d);
  return Round(1.0 + d / 6.0);
}

bool Between(double lo, double x, double hi) {
  return lo < x && x < hi;
}  // lo < x < hi
bool FromTo(double lo, double x, double hi) {
  return lo <= x && x < hi;
}  // lo <= x < hi

// The post rules of one wicket, for a ball at x inside the post band.
void HitPosts(Scene& s, double x, double wx, bool& facingLeft) {
  const double sx = s.StepX;
  auto clear = [&] { s.ThroughShot = kFalse; };
  auto reverseX = [&] {
    s.StepX = -s.StepX;
    facingLeft = s.StepX < 0;
    clear();
  };
  auto reverseY = [&] {
    s.StepY = -s.StepY;
    clear();
  };
  auto glance = [&] {
    s.StepX = F(s.StepX * 1.25);
    s.StepY = F(s.StepY * 0.8);
    clear();
  };
  const bool outerNear = Between(wx - 28, x, wx - 22) || Between(wx + 10, x, wx + 16);
  const bool middle = FromTo(wx - 22, x, wx - 9) || FromTo(wx + 16, x, wx + 29);
  const bool innerFar = FromTo(wx - 9, x, wx - 3) || FromTo(wx + 29, x, wx + 35);
  if (sx > 0) {
    if (outerNear) reverseX();
    if (middle) reverseY();
    if (innerFar) glance();
  } else if (sx < 0) {
    if (innerFar) reverseX();
    if (middle) reverseY();
    if (outerNear) glance();
  } else {
    if (Between(wx - 22, x, wx - 10) || Between(wx + 17, x, wx + 29)) reverseY();
    if (Between(wx - 28, x, wx - 22) || Between(wx + 11, x, wx + 16)) {
      s.StepX = -std::fabs(s.StepY);
      clear();
    }
    if (Between(wx - 11, x, wx - 5) || Between(wx + 28, x, wx + 34)) {
      s.StepX = std::fabs(s.StepY);
      clear();
    }
  }
}

// The distance from the roller's corner to hedgehog a, curled or stretched out.
float CollisionDistance(const Scene& s, int p, int a) {
  const double x = s.HogX[p], y = s.HogY[p];
  const double ax = s.HogX[a], ay = s.HogY[a];
  if (!(s.HogFrame[a] > 4)) return F(Distance(x, y, ax, ay));
  const double midY = s.StepY > 0 ? ay - 16 : ay + 2;
  double best = Distance(x, y, ax + 21, midY);
  if (s.HogDir[a] == 1) {
    best = std::min(best, Distance(x, y, ax - 3, ay - 4));
    best = std::min(best, Distance(x, y, ax + 45, ay - 2));
  } else {
    best = std::min(best, Distance(x, y, ax - 2, ay - 2));
    best = std::min(best, Distance(x, y, ax + 46, ay - 4));
  }
  return F(best);
}

}  // namespace

void AimSteps(Scene& s, double dx, double dy, float d) {
  if (d > 0) {
    s.StepX = F(6.0 * dx / d);
    s.StepY = F(6.0 * dy / d);
  } else {
    s.StepX = s.StepY = 0;
  }
}

void WalkPlayer(Scene& s, int p, float tx, float ty) {
  Host& h = *s.host;
  const int32_t n = Aim(s, s.PlayerX[p], s.PlayerY[p], tx, ty);
  const uint32_t delay = static_cast<uint32_t>((9 - SpeedSetting) * 25);
  for (int32_t step = 0; step < n && h.Alive(); ++step) {
    const uint32_t deadline = h.Tick() + delay;
    EraseSprite(s, s.PlayerX[p], s.PlayerY[p], kPlayerBoxSize);
    for (int i = 0; i < PlayerSetting; ++i) {
      IdleHedgehog(s, i, Mover::Walk, p);
      FidgetCard(s, i);
    }
    s.PlayerX[p] = F(static_cast<double>(s.PlayerX[p]) + s.StepX);
    s.PlayerY[p] = F(static_cast<double>(s.PlayerY[p]) + s.StepY);
    RedrawScene(s);
    h.Present();
    PumpUntil(h, deadline);
  }
}

void RedrawRolling(Scene& s, int p, bool leftward) {
  const float frame = s.HogFrame[p];
  const int32_t f = Round(frame);
  if (leftward && f % 2 == 0) {
    s.HogFrame[p] = static_cast<float>(6 - f);
    RedrawScene(s);
    s.HogFrame[p] = frame;
  } else {
    RedrawScene(s);
  }
}

void NextBallFrame(Scene& s, int p) {
  s.HogFrame[p] = static_cast<float>(Round(s.HogFrame[p]) % 4 + 1);
}

void BounceOffPosts(Scene& s, int p, bool& facingLeft) {
  for (int b = 0; b < WicketSetting && b < kMaxWickets; ++b) {
    if (s.ThroughShot && b == s.NextWicket[p]) continue;
    const double x = s.HogX[p], y = s.HogY[p], wx = s.WicketX[b], wy = s.WicketY[b];
    const bool band =
        (s.StepY < 0 && Between(wy + 8, y, wy + 14)) || (s.StepY > 0 && Between(wy - 3, y, wy + 3));
    if (band) HitPosts(s, x, wx, facingLeft);
  }
}

namespace {

// A card in rolling ball p's way is pushed 5 pixels aside, against the roll.
void PushCardAside(Scene& s, int p, int c) {
  const double hx = s.HogX[p], hy = s.HogY[p], px = s.PlayerX[c], py = s.PlayerY[c];
  if (hx + 33 > px + kCardBody.left && hx < px + kCardBody.right && hy + 33 > py + kCardBody.top &&
      hy < py + kCardBody.bottom) {
    EraseSprite(s, s.PlayerX[c], s.PlayerY[c], kPlayerBoxSize);
    s.PlayerX[c] = F(px - Sign(s.StepX) * 5);
  }
}

// Two balls that meet both uncurl and spring apart, and the roll ends; a ball sent
// back above its wicket's line has missed it. True when ball p met another.
bool HitOtherBall(Scene& s, int p) {
  Host& h = *s.host;
  for (int a = 0; a < PlayerSetting; ++a) {
    if (a == p) continue;
    if (!(CollisionDistance(s, p, a) < 13.5f)) continue;
    EraseSprite(s, s.HogX[p], s.HogY[p], kHogBoxSize);
    EraseSprite(s, s.HogX[a], s.HogY[a], kHogBoxSize);
    s.HogFrame[p] = s.HogFrame[a] = 18.5f;
    s.HogX[p] = F(s.HogX[p] - 2.0 * s.StepX);
    s.HogY[p] = F(s.HogY[p] - 2.0 * s.StepY);
    s.HogDir[p] = Coin(h) != 0 ? -1 : 1;
    s.HogX[a] = F(s.HogX[a] + 2.0 * s.StepX);
    s.HogY[a] = F(s.HogY[a] + 2.0 * s.StepY);
    RedrawScene(s);
    h.Present();
    h.Pump();
    if (h.Alive() && s.HogY[p] + 4.0 > WicketYAt(s, s.NextWicket[p])) s.ThroughShot = kFalse;
    return true;
  }
  return false;
}

// The screen's edges and the sky's lower edge turn the ball back.
void BounceOffEdges(Scene& s, int p) {
  if ((s.StepX < 0 && s.HogX[p] < 0) || (s.StepX > 0 && s.HogX[p] > s.ScreenW - 33))
    s.StepX = -s.StepX;
  if (s.StepY > 0 && s.HogY[p] > s.ScreenH - 33) s.StepY = -s.StepY;
  if (s.StepY < 0 && s.HogY[p] < s.ScreenH * 0.125) s.StepY = -s.StepY;
}

// Where it stops, the ball may uncurl, the more often the friskier the hedgehogs.
void MaybeUncurl(Scene& s, int p) {
  Host& h = *s.host;
  if (RandomBelow(h, 2.5 * (8 - ActivitySetting)) != 2) return;
  if (SpeedSetting < 8) PumpUntil(h, h.Tick() + 75);
  if (!h.Alive()) return;
  EraseSprite(s, s.HogX[p], s.HogY[p], kHogBoxSize);
  s.HogFrame[p] = 18.5f;
  s.HogDir[p] = Coin(h) != 0 ? -1 : 1;
  RedrawScene(s);
  h.Present();
  h.Pump();
  if (SpeedSetting < 8 && h.Alive()) PumpUntil(h, h.Tick() + 75);
}

}  // namespace

void RollHedgehog(Scene& s, int p, float tx, float ty) {
  Host& h = *s.host;
  bool facingLeft = s.HogX[p] > WicketXAt(s, s.NextWicket[p]);
  const int32_t n = Aim(s, s.HogX[p], s.HogY[p], tx, ty);
  for (int32_t k = 0; k < n; ++k) {
    if (!h.Alive()) return;
    const uint32_t deadline = h.Tick() + (SpeedSetting < 6 ? static_cast<uint32_t>(k) : 0u);
    EraseSprite(s, s.HogX[p], s.HogY[p], kHogBoxSize);
    for (int c = 0; c < PlayerSetting; ++c) {
      IdleHedgehog(s, c, Mover::Roll, p);
      PushCardAside(s, p, c);
      FidgetCard(s, c);
    }
    s.HogX[p] = F(static_cast<double>(s.HogX[p]) + s.StepX);
    s.HogY[p] = F(static_cast<double>(s.HogY[p]) + s.StepY);
    NextBallFrame(s, p);
    RedrawRolling(s, p, facingLeft);

    BounceOffPosts(s, p, facingLeft);

    if (HitOtherBall(s, p)) return;

    h.Present();
    if (SpeedSetting < 6) {
      PumpUntil(h, deadline);
    } else {
      h.Pump();
    }
    if (!h.Alive()) return;

    BounceOffEdges(s, p);
  }

  if (!h.Alive()) return;
  MaybeUncurl(s, p);
}

}  // namespace quorla
