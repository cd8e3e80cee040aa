// The saver's main loop: lay out a course, bring the players in, let them take
// turns until everyone has passed every wicket, and start over.
#include "engine/engine.h"
#include "settings/settings.h"

namespace quorla {

namespace {

// Shots one player may take at one wicket before the course is laid out anew. On
// screens from 640 x 480 up no player has needed more than 42 in thousands of
// matches; on screens too small for the course a ball may never get through, and
// the game would stand still for good.
constexpr int kShotsBeforeNewCourse = 300;

}  // namespace

float StandingX(const Scene& s, int j) {
  const double hx = s.HogX[j];
  const int n = s.NextWicket[j];
  const double wx = n >= 0 && n < kMaxWickets ? s.WicketX[n] : 0;
  if (hx > 71 && (hx < wx || hx - wx < 131 || hx > s.ScreenW - 114)) return F(hx - 126);
  return s.HogX[j];
}

namespace {

bool SpotFree(const Scene& s, double cx, double cy) {
  for (int i = 0; i < PlayerSetting; ++i) {
    const double hx = s.HogX[i], hy = s.HogY[i];
    if (hx + 74 >= cx + kCardBody.left && cx + kCardBody.right >= hx &&
        hy + 33 >= cy + kCardBody.top && cy + kCardBody.bottom >= hy)
      return false;
  }
  for (int i = 0; i < WicketSetting && i < kMaxWickets; ++i) {
    if (i != s.NextWicket[0] && i != s.NextWicket[1] && i != s.NextWicket[2]) continue;
    const double wx = s.WicketX[i], wy = s.WicketY[i];
    if (wx + 40 >= cx + kCardBody.left && cx + kCardBody.right >= wx &&
        wy + 34 >= cy + kCardBody.top && cy + kCardBody.bottom >= wy - 6)
      return false;
  }
  return true;
}

}  // namespace

float AimShot(Scene& s, int j, float* distance) {
  Host& h = *s.host;
  const int n = s.NextWicket[j];
  const double wx = s.WicketX[n], wy = s.WicketY[n];
  const double hx = s.HogX[j], hy = s.HogY[j];
  const float d = F(Distance(hx, hy, wx + 7, wy));
  AimSteps(s, wx - hx, wy - hy, d);
  s.ThroughShot = kFalse;
  float steps;
  if (hy + 4 > wy) {
    if (d < 141 || (Coin(h) == 1 && d < 169)) {
      steps = F(2 + Floor(h.Random() * 5.0) + (d + 33 / 2.0) / 6);
      s.ThroughShot = kTrue;
    } else {
      steps = F((d / 4.0 + Floor(h.Random() * (d / 2.0))) / 6);
      s.StepX = F(s.StepX - 1.0 + Floor(h.Random() * 3.0));
      s.StepY = F(s.StepY - 1.0 + Floor(h.Random() * 3.0));
    }
  } else {
    s.StepY = F(2 + Floor(h.Random() * 21.0) / 10);
    s.StepX = F(3 + Floor(h.Random() * 21.0) / 10);
    if (hx > wx) s.StepX = -s.StepX;
    steps = F((wy - hy + 33 + static_cast<double>(h.Random()) * 33) / s.StepY);
  }
  if (steps > 60) steps = 60;
  if (distance) *distance = d;
  return steps;
}

std::pair<float, float> StepAsideSpot(const Scene& s, int j) {
  double y0 = s.HogY[j] - 119.0;
  if (s.ScreenH * 0.125 > y0 + 110) y0 = s.ScreenH * 0.125 - 110;
  y0 = F(y0);
  const double x0 = StandingX(s, j);
  double cx = x0, cy = y0;
  for (int c = 0; c < 5; ++c) {
    cx = x0, cy = y0;
    if (c % 2 == 1) cx = x0 + 114 - 57 * c;
    if (c >= 2 && c % 2 == 0) cy = y0 + 282 - 94 * c;
    if (SpotFree(s, F(cx), F(cy))) break;
  }
  return {F(cx), F(cy)};
}

namespace {

void Show(Scene& s) {
  RedrawScene(s);
  s.host->Present();
  s.host->Pump();
}

void EnterPlayer(Scene& s, int j, std::array<int16_t, kMaxPlayers>& finished) {
  Host& h = *s.host;
  finished[j] = kFalse;
  s.HogFrame[j] = 0;
  s.NextWicket[j] = 0;
  s.HogDir[j] = 1;
  if (s.WicketX[0] > s.ScreenW / 2.0) {
    s.PlayerX[j] = F(s.ScreenW);
    s.HogX[j] = F(s.ScreenW);
  } else {
    s.PlayerX[j] = F(-s.SpriteSize[kPlayerBoxSize].w);
    s.HogX[j] = F(-s.SpriteSize[kHogBoxSize].w);
  }
  const float tx = F(s.ScreenW * 0.25 + Floor(h.Random() * (s.ScreenW * 0.5)));
  s.HogY[j] = F(s.ScreenH * (j + 28.0) / 32.0);
  s.PlayerY[j] = F(s.HogY[j] - 119.0);
  s.Shown[ShownHog(j)] = kTrue;
  const float ty = F(s.HogY[j] - 4.0 + Floor(h.Random() * 8));
  RollHedgehog(s, j, tx, ty);
  if (!h.Alive()) return;
  s.PlayerPose[j] = 0;
  ComposePlayer(s, static_cast<int16_t>(j));
  const float x = StandingX(s, j);
  s.Shown[ShownPlayer(j)] = kTrue;
  WalkPlayer(s, j, x, s.PlayerY[j]);
}

// The phases of a turn. Each that pumps returns whether the window is still there.

// A hedgehog that uncurled curls up into a ball again.
void CurlUp(Scene& s, int j) {
  if (s.HogFrame[j] > 4) {
    EraseSprite(s, s.HogX[j], s.HogY[j], kHogBoxSize);
    s.HogFrame[j] = 1;
    s.HogDir[j] = 1;
    Show(s);
  }
}

// The player walks up to its ball and waits a moment, shorter at a higher speed.
bool AddressBall(Scene& s, int j) {
  Host& h = *s.host;
  const double wx = s.WicketX[s.NextWicket[j]];
  WalkPlayer(s, j, F(s.HogX[j] - (s.HogX[j] <= wx ? 73.0 : 47.0)), F(s.HogY[j] - 107.0));
  if (!h.Alive()) return false;
  PumpUntil(h, h.Tick() + static_cast<uint32_t>((10 - SpeedSetting) * 15));
  return h.Alive();
}

// The backswing (pose 1, or 3 from the wicket's right) and the swing (pose 2).
bool Swing(Scene& s, int j) {
  Host& h = *s.host;
  const int16_t j16 = static_cast<int16_t>(j);
  s.PlayerPose[j] = s.HogX[j] <= s.WicketX[s.NextWicket[j]] ? 1 : 3;
  ComposePlayer(s, j16);
  EraseSprite(s, s.PlayerX[j], s.PlayerY[j], kPlayerBoxSize);
  Show(s);
  if (!h.Alive()) return false;
  s.PlayerPose[j] = 2;
  ComposePlayer(s, j16);
  EraseSprite(s, s.PlayerX[j], s.PlayerY[j], kPlayerBoxSize);
  Show(s);
  return h.Alive();
}

// The shot aimed, and the first flight step, straight off the mallet; the roll's
// step count in steps.
bool Strike(Scene& s, int j, float& steps) {
  Host& h = *s.host;
  float d = 0;
  steps = AimShot(s, j, &d);
  if (s.observer) s.observer->OnShot(s, j, d, steps);
  EraseSprite(s, s.HogX[j], s.HogY[j], kHogBoxSize);
  s.HogX[j] = F(static_cast<double>(s.HogX[j]) + s.StepX);
  s.HogY[j] = F(static_cast<double>(s.HogY[j]) + s.StepY);
  NextBallFrame(s, j);
  RedrawRolling(s, j, s.StepX < 0);
  h.Present();
  h.Pump();
  return h.Alive();
}

// Follow-through: the player stands at rest again.
bool FollowThrough(Scene& s, int j) {
  EraseSprite(s, s.PlayerX[j], s.PlayerY[j], kPlayerBoxSize);
  s.PlayerPose[j] = 0;
  ComposePlayer(s, static_cast<int16_t>(j));
  Show(s);
  return s.host->Alive();
}

// A ball through its wicket scores it; the last wicket finishes the player.
void Score(Scene& s, int j, std::array<int16_t, kMaxPlayers>& finished,
           std::array<int, kMaxPlayers>& misses) {
  ++misses[j];
  if (!s.ThroughShot) return;
  misses[j] = 0;
  ++s.NextWicket[j];
  finished[j] = Flag(s.NextWicket[j] > WicketSetting - 1);
  if (s.observer) s.observer->OnScore(s, j);
}

// A finished player walks off the nearer side of the screen.
void LeaveCourse(Scene& s, int j) {
  if (s.observer) s.observer->OnFinished(s, j);
  const float x =
      s.PlayerX[j] > s.ScreenW / 2.0 ? F(s.ScreenW) : F(-s.SpriteSize[kPlayerBoxSize].w);
  WalkPlayer(s, j, x, s.PlayerY[j]);
  s.Shown[ShownPlayer(j)] = kFalse;
}

void PlayTurn(Scene& s, int j, std::array<int16_t, kMaxPlayers>& finished,
              std::array<int, kMaxPlayers>& misses) {
  Host& h = *s.host;
  CurlUp(s, j);
  if (!h.Alive() || !AddressBall(s, j) || !Swing(s, j)) return;
  float steps = 0;
  if (!Strike(s, j, steps) || !FollowThrough(s, j)) return;
  RollHedgehog(s, j, F(s.HogX[j] + static_cast<double>(s.StepX) * steps),
               F(s.HogY[j] + static_cast<double>(s.StepY) * steps));
  if (!h.Alive()) return;
  Score(s, j, finished, misses);
  if (finished[j]) return LeaveCourse(s, j);
  const auto [cx, cy] = StepAsideSpot(s, j);
  WalkPlayer(s, j, cx, cy);
}

}  // namespace

void PlayMatches(Scene& s) {
  Host& h = *s.host;
  std::array<int16_t, kMaxPlayers> finished{};
  while (h.Alive()) {
    LayOutCourse(s, finished);
    if (!h.Alive()) return;
    if (s.observer) s.observer->OnMatch(s);
    for (int j = 0; j < PlayerSetting && h.Alive(); ++j) EnterPlayer(s, j, finished);
    std::array<int, kMaxPlayers> misses{};
    const auto stuck = [&] {
      for (int m : misses)
        if (m >= kShotsBeforeNewCourse) return true;
      return false;
    };
    while (h.Alive() && !(finished[0] && finished[1] && finished[2])) {
      for (int j = 0; j < PlayerSetting && h.Alive(); ++j)
        if (!finished[j]) PlayTurn(s, j, finished, misses);
      if (h.Alive()) h.Pump();
      if (stuck()) {
        if (s.observer) s.observer->OnNewCourse(s);
        break;
      }
    }
  }
}

}  // namespace quorla
