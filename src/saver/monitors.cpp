#include "saver/monitors.h"

#include <charconv>
#include <cstdint>

#include "saver/saver_window.h"

namespace quorla {

std::string FollowerCommandLine(const FollowerArgs& args) {
  const Rect& m = args.monitor;
  std::string s = std::string(kFollowerSwitch) + ' ' + std::to_string(m.x) + ',' +
                  std::to_string(m.y) + ',' + std::to_string(m.w) + ',' + std::to_string(m.h);
  if (args.leader) s += ',' + std::to_string(args.leader);
  return s;
}

std::optional<FollowerArgs> ParseFollowerArgs(std::string_view text) {
  long long v[4] = {0, 0, 0, 0};
  uintmax_t leader = 0;  // a window handle: pointer-wide and unsigned
  const char* p = text.data();
  const char* end = text.data() + text.size();
  int n = 0;
  for (; n < 5; ++n) {
    const auto r = n < 4 ? std::from_chars(p, end, v[n]) : std::from_chars(p, end, leader);
    if (r.ec != std::errc()) return std::nullopt;
    p = r.ptr;
    if (p == end) break;
    if (*p++ != ',') return std::nullopt;
  }
  if (p != end || n < 3) return std::nullopt;
  constexpr long long kLimit = 1 << 20;
  for (int i = 0; i < 4; ++i)
    if (v[i] <= -kLimit || v[i] >= kLimit) return std::nullopt;
  if (v[2] < 1 || v[3] < 1 || leader > UINTPTR_MAX) return std::nullopt;
  FollowerArgs a;
  a.monitor = {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
  a.leader = static_cast<uintptr_t>(leader);
  return a;
}

std::vector<Rect> MonitorsToCover(const std::vector<Rect>& heads, const Rect& primary) {
  std::vector<Rect> out;
  auto add = [&](const Rect& r) {
    if (r.Empty()) return;
    for (Rect& o : out)
      if (o.x == r.x && o.y == r.y) {
        if (static_cast<long long>(r.w) * r.h > static_cast<long long>(o.w) * o.h) o = r;
        return;
      }
    out.push_back(r);
  };
  // The head that holds the primary's origin comes first.
  for (const Rect& h : heads)
    if (h.x == primary.x && h.y == primary.y) add(h);
  if (out.empty()) add(primary);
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
