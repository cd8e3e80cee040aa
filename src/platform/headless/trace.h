// The scene trace of quorla-render: JSON Lines, one event per line, numbers written
// by std::to_chars so that every build writes the same bytes.
#pragma once

#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "platform/headless/headless_host.h"

namespace quorla {

class TraceWriter : public GameObserver {
 public:
  TraceWriter(HeadlessHost& host, std::FILE* out) : host_(host), out_(out) {}

  void OnMatch(const Scene& s) override;
  void OnShot(const Scene& s, int j, float d, float steps) override;
  void OnScore(const Scene& s, int j) override;
  void OnFinished(const Scene& s, int j) override;
  void OnNewCourse(const Scene& s) override;
  void OnFrame(const Scene& s);

  // A write that failed (a full disk, a closed pipe) and why; once it has, nothing
  // more is written.
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }

 private:
  void Begin(const char* ev);
  void End();
  void Num(double v);
  void Num(float v);
  void Num(long long v);
  void Raw(const char* text);

  HeadlessHost& host_;
  std::FILE* out_;
  std::string line_;
  int error_ = 0;
};

}  // namespace quorla
