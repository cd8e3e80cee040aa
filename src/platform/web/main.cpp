// The web page's program: plays in the canvas until the page goes, a new course at
// every change of the window's size or of the settings; with ?virtual=1 it plays on
// the headless host's virtual clock instead and prints the frames' summary.
#include <emscripten.h>

#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "platform/web/page_bridge.h"
#include "platform/web/settings_form.h"
#include "platform/web/virtual_run.h"
#include "platform/web/web_host.h"
#include "platform/web/web_settings.h"
#include "raster/pixel_scale.h"
#include "settings/settings.h"

namespace quorla {
namespace {

// A whole number from the address within lo..hi, else none.
bool WholeParam(const char* name, uint64_t lo, uint64_t hi, uint64_t& out) {
  char buf[24];
  const int n = quorla_param(name, buf, sizeof buf);
  if (n <= 0 || n >= static_cast<int>(sizeof buf)) return false;
  uint64_t v = 0;
  const auto [end, ec] = std::from_chars(buf, buf + n, v);
  if (ec != std::errc() || end != buf + n || v < lo || v > hi) return false;
  out = v;
  return true;
}

void PlayInPage() {
  uint64_t seedParam = 0;
  const bool seeded = WholeParam("seed", 0, UINT32_MAX, seedParam);
  for (;;) {
    WebSettingsStore store;
    LoadSettings(store);
    const int n = ScaleFromRatio(quorla_pixel_ratio());
    const LogicalSize size = LogicalScreen(quorla_device_width(), quorla_device_height(), n);
    quorla_set_canvas(size.w, size.h, n);
    const uint32_t seed =
        seeded ? static_cast<uint32_t>(seedParam)
               : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() ^
                                       static_cast<uint64_t>(quorla_now() * 1000));
    Scene scene;
    WebHost host(scene, size.w, size.h, seed);
    host.StartUp();
    quorla_started(size.w, size.h, n);
    PlayMatches(scene);
    host.Close();
  }
}

// ?virtual=1&seconds=N&seed=S: the game on the virtual clock at the window's size.
void PlayVirtualInPage() {
  WebSettingsStore store;
  LoadSettings(store);
  VirtualRun run;
  uint64_t v = 0;
  if (WholeParam("seed", 0, UINT32_MAX, v)) run.seed = static_cast<uint32_t>(v);
  if (WholeParam("seconds", 1, 100000, v)) run.ms = v * 1000;
  run.scale = ScaleFromRatio(quorla_pixel_ratio());
  run.width = quorla_device_width(), run.height = quorla_device_height();
  const LogicalSize size = LogicalScreen(run.width, run.height, run.scale);
  quorla_set_canvas(size.w, size.h, run.scale);
  std::vector<uint32_t> rgba;
  const VirtualResult r = PlayVirtual(run, [&](const Surface& last) {
    for (int y = 0; y < last.Height(); ++y)
      for (int x = 0; x < last.Width(); ++x) rgba.push_back(CanvasPixel(last.At(x, y)));
    quorla_show(rgba.data(), 0, 0, last.Width(), last.Height());
  });
  quorla_report(Summary(r).c_str());
}

}  // namespace
}  // namespace quorla

extern "C" {

// The settings form's rows, in the dialog's order, as JSON (settings_form.h).
EMSCRIPTEN_KEEPALIVE const char* quorla_form() {
  static const std::string json = quorla::FormRowsJson();
  return json.c_str();
}

// The values the game plays with now, as JSON by setting key.
EMSCRIPTEN_KEEPALIVE const char* quorla_values() {
  static std::string json;
  json = quorla::ValuesJson();
  return json.c_str();
}

}  // extern "C"

int main() {
  uint64_t on = 0;
  if (quorla::WholeParam("virtual", 1, 1, on))
    quorla::PlayVirtualInPage();
  else
    quorla::PlayInPage();
  return 0;
}
