// Temporary: lets the front-ends link and run until the game itself lands.
#include "engine/engine.h"

namespace quorla {

void CreateSurfaces(Scene& s) { s.surfaces.Created = true; }
void ReleaseSurfaces(Scene& s) { s.surfaces = Surfaces{}; }
void PlayMatches(Scene& s) {
  while (s.host->Alive()) PumpUntil(*s.host, s.host->Tick() + 100);
}
void SetGameObserver(GameObserver*) {}

}  // namespace quorla
