/*
 * Turns game events into JSON text, one object to a line. A handler calls Begin, which starts
 * line_ afresh with the event's name and the host's virtual time, appends its own members through
 * Raw and Num, and calls End, which closes the object and writes it to out_. The handlers share
 * line_, so one event must be ended before the next is begun.
 */
#include "platform/headless/trace.h"

#include <cerrno>
#include <charconv>

#include "settings/settings.h"

namespace quorla {

void TraceWriter::Raw(const char* text) {
  line_ += text;
}

void TraceWriter::Num(float v) {
  char buf[32];
  // The shortest text that reads back as the same float: 0.1f gives 0.1, where widening it to
  // double first would give 0.10000000149011612. No terminator is written, so r.ptr marks the end.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  line_.append(buf, r.ptr);
}

void TraceWriter::Num(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  line_.append(buf, r.ptr);
}

void TraceWriter::Num(long long v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  line_.append(buf, r.ptr);
}

void TraceWriter::Begin(const char* ev) {
  // Assigning drops the previous event's text. ev goes in unescaped, so it must hold no quote or
  // backslash.
  line_ = "{\"ev\":\"";
  line_ += ev;
  line_ += "\",\"t\":";
  Num(static_cast<long long>(host_.VirtualMs()));
}

void TraceWriter::End() {
  line_ += "}\n";
  if (error_ != 0) return;
  // Cleared so that an old errno is not taken for this write's cause; a short write that sets none
  // counts as EIO.
  errno = 0;
  if (std::fwrite(line_.data(), 1, line_.size(), out_) != line_.size())
    error_ = errno ? errno : EIO;
}

void TraceWriter::OnMatch(const Scene& s) {
  Begin("match");
  Raw(",\"w\":");
  Num(static_cast<long long>(s.ScreenW));
  Raw(",\"h\":");
  Num(static_cast<long long>(s.ScreenH));
  Raw(",\"wickets\":[");
  for (int i = 0; i < WicketSetting; ++i) {
    Raw(i ? ",[" : "[");
    Num(static_cast<long long>(s.WicketX[i]));
    Raw(",");
    Num(static_cast<long long>(s.WicketY[i]));
    Raw("]");
  }
  Raw("],\"cards\":[");
  for (int k = 0; k < kMaxPlayers; ++k) {
    if (k) Raw(",");
    Num(static_cast<long long>(s.PlayerCard[k]));
  }
  Raw("]");
  End();
}

void TraceWriter::OnFrame(const Scene& s) {
  Begin("frame");
  Raw(",\"p\":[");
  for (int k = 0; k < kMaxPlayers; ++k) {
    Raw(k ? ",[" : "[");
    Num(s.PlayerX[k]);
    Raw(",");
    Num(s.PlayerY[k]);
    Raw(",");
    Num(static_cast<long long>(s.PlayerPose[k]));
    Raw(",");
    Num(static_cast<long long>(s.PlayerCard[k]));
    // The last element is the shown flag, so an entry reads [x,y,pose,card,shown].
    Raw(s.Shown[ShownPlayer(k)] ? ",1]" : ",0]");
  }
  Raw("],\"g\":[");
  for (int k = 0; k < kMaxPlayers; ++k) {
    Raw(k ? ",[" : "[");
    Num(s.HogX[k]);
    Raw(",");
    Num(s.HogY[k]);
    Raw(",");
    Num(s.HogFrame[k]);
    Raw(",");
    Num(static_cast<long long>(s.HogDir[k]));
    Raw(s.Shown[ShownHog(k)] ? ",1]" : ",0]");
  }
  Raw("],\"next\":[");
  for (int k = 0; k < kMaxPlayers; ++k) {
    if (k) Raw(",");
    Num(static_cast<long long>(s.NextWicket[k]));
  }
  Raw(s.ThroughShot ? "],\"through\":1" : "],\"through\":0");
  End();
}

void TraceWriter::OnShot(const Scene& s, int j, float d, float steps) {
  Begin("shot");
  Raw(",\"j\":");
  Num(static_cast<long long>(j));
  Raw(",\"d\":");
  Num(d);
  Raw(",\"steps\":");
  Num(steps);
  Raw(",\"sx\":");
  Num(s.StepX);
  Raw(",\"sy\":");
  Num(s.StepY);
  Raw(s.ThroughShot ? ",\"through\":1" : ",\"through\":0");
  End();
}

void TraceWriter::OnScore(const Scene& s, int j) {
  Begin("score");
  Raw(",\"j\":");
  Num(static_cast<long long>(j));
  Raw(",\"next\":");
  // j is used as an index unchecked, so it must be a valid player.
  Num(static_cast<long long>(s.NextWicket[j]));
  End();
}

void TraceWriter::OnFinished(const Scene&, int j) {
  Begin("finished");
  Raw(",\"j\":");
  Num(static_cast<long long>(j));
  End();
}

void TraceWriter::OnNewCourse(const Scene&) {
  Begin("newcourse");
  End();
}

}  // namespace quorla
