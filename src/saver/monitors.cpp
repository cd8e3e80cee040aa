/*
 * Converts a monitor rectangle to command-line text and back, picks which monitors to cover, and
 * hands a follower's input characters to the leading window's handlers. The writer and the parser
 * must agree on field order and separators, since one process writes what another reads. None of
 * the functions keeps state between calls.
 */
#include "saver/monitors.h"

#include <limits>

#include "raster/numeric.h"
#include "saver/saver_window.h"

namespace quorla {

std::string FollowerCommandLine(const FollowerArgs& args) {
  const Rect& m = args.monitor;
  std::string s = std::string(kFollowerSwitch) + ' ' + std::to_string(m.x) + ',' +
                  std::to_string(m.y) + ',' + std::to_string(m.w) + ',' + std::to_string(m.h);
  if (args.leader) s += ',' + std::to_string(args.leader);
  return s;
}

// X,Y,W,H[,LEADER]: a place within 2^20 of the origin, a size of at least 1 x 1, a
// leader's handle of 0 or more.
std::optional<FollowerArgs> ParseFollowerArgs(std::string_view text) {
  constexpr long long kLimit = (1 << 20) - 1;
  const long long lo[5] = {-kLimit, -kLimit, 1, 1, 0};
  const long long hi[5] = {kLimit, kLimit, kLimit, kLimit, std::numeric_limits<long long>::max()};
  long long v[5] = {0, 0, 0, 0, 0};
  int n = 0;
  for (;;) {
    // A fifth comma leads here with n at 5, so a sixth field is refused before lo, hi or v is
    // indexed past its end.
    if (n == 5) return std::nullopt;
    const size_t comma = text.find(',');
    const auto field = ParseNumber(text.substr(0, comma), lo[n], hi[n]);
    if (!field) return std::nullopt;
    v[n++] = *field;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (n < 4) return std::nullopt;
  FollowerArgs a;
  a.monitor = {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
  a.leader = static_cast<uintptr_t>(v[4]);
  return a;
}

std::vector<Rect> MonitorsToCover(const std::vector<Rect>& heads, const Rect& primary) {
  std::vector<Rect> out;
  auto add = [&](const Rect& r) {
    if (r.Empty()) return;
    for (Rect& o : out)
      if (o.x == r.x && o.y == r.y) {
        // A larger twin replaces the entry in place, so the primary stays first. The 64-bit
        // product keeps large sizes from overflowing int.
        if (static_cast<long long>(r.w) * r.h > static_cast<long long>(o.w) * o.h) o = r;
        return;
      }
    out.push_back(r);
  };
  // The head that holds the primary's origin comes first.
  for (const Rect& h : heads)
    if (h.x == primary.x && h.y == primary.y) add(h);
  if (out.empty()) add(primary);
  // Heads added by the pass above come round again, but they match an entry's origin and are no
  // larger, so nothing is doubled.
  for (const Rect& h : heads) add(h);
  return out;
}

void DeliverFollowerInput(SaverWindow& leader, char input) {
  switch (static_cast<FollowerInput>(input)) {
    case FollowerInput::Key:
      return leader.OnKeyDown();
    case FollowerInput::Button:
      return leader.OnButtonDown();
    case FollowerInput::Move:
      return leader.OnMouseMove();
    case FollowerInput::Close:
      return leader.OnCloseRequest();
  }
}

}  // namespace quorla
