// Writes the picture a window should show, for the end-to-end checks to compare
// screenshots with:
//   e2e_expect_picture preview W H OUT.ppm [N]   the preview of a W x H host at scale N
//   e2e_expect_picture field W H OUT.ppm     the saver's field before play
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "platform/headless/headless_host.h"
#include "preview/preview.h"
#include "saver/saver_window.h"

namespace {

bool WritePpm(const quorla::Surface& s, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", s.Width(), s.Height());
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const uint32_t p = s.At(x, y);
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                    static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, f);
    }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: e2e_expect_picture preview W H OUT.ppm [N] | field W H OUT.ppm\n");
    return 2;
  }
  const std::string what = argv[1];
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  const int n = argc == 6 ? std::atoi(argv[5]) : 1;
  if (w <= 0 || h <= 0 || n < 1) {
    std::fprintf(stderr, "e2e_expect_picture: bad size\n");
    return 2;
  }
  if (what == "preview") {
    quorla::Surface image(w, h, quorla::kSkyColour);
    quorla::Surface surfaces[4];
    for (int k = 0; k < 4; ++k) quorla::LoadBuiltInBitmap(quorla::kPreviewBitmaps[k], surfaces[k]);
    quorla::DrawPreviewPicture(image, surfaces, n);
    return WritePpm(image, argv[4]) ? 0 : 1;
  }
  if (what == "field") {
    quorla::Scene scene;
    quorla::HeadlessHost::Options o;
    o.width = w;
    o.height = h;
    quorla::HeadlessHost host(scene, o);
    host.StartUp();
    return WritePpm(scene.surfaces.BackgroundImage.Picture(), argv[4]) ? 0 : 1;
  }
  std::fprintf(stderr, "e2e_expect_picture: unknown picture %s\n", what.c_str());
  return 2;
}
