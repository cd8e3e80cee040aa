// A recording fake of the saver window's platform and host, shared by the saver-window
// and monitors tests: every step the window asks for is a line of its log. By default
// the system wants its password, and the check passes.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host.h"
#include "saver/saver_window.h"

namespace quorla {

struct FakeSaverWindow : SaverPlatform, Host {
  std::vector<std::string> log;
  int32_t count = 0;  // the pointer's display count
  int32_t width = 800, height = 600;
  bool active = true;  // the system's activation before start-up
  bool wantsPassword = true;
  std::deque<bool> checks;  // what CheckPassword answers, in turn; then true
  // Runs at the n-th pump (1-based), then is dropped.
  std::map<int, std::function<void()>> atPump;
  int pumps = 0;
  bool alive = true;
  Surface backing;

  void Note(const std::string& s) { log.push_back(s); }
  // How many log lines start with prefix.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& e : log) n += e.rfind(prefix, 0) == 0;
    return n;
  }

  // SaverPlatform.
  uintptr_t WindowHandle() override { return Note("WindowHandle"), 77; }
  int32_t ScreenWidth() override { return width; }
  int32_t ScreenHeight() override { return height; }
  void SetCaption(std::string_view c) override { Note("SetCaption " + std::string(c)); }
  bool ScreenSaverActive() override { return active; }
  void SetScreenSaverActive(bool on) override { Note(on ? "Activation on" : "Activation off"); }
  bool WantsPassword() override { return Note("WantsPassword"), wantsPassword; }
  void SetScreenSaverRunning(bool r) override { Note(r ? "Running on" : "Running off"); }
  void CoverScreen(int32_t w, int32_t h) override {
    Note("CoverScreen " + std::to_string(w) + "x" + std::to_string(h));
  }
  int32_t HidePointer() override {
    Note("HidePointer -> " + std::to_string(--count));
    return count;
  }
  int32_t ShowPointer() override {
    Note("ShowPointer -> " + std::to_string(++count));
    return count;
  }
  void StayOnTop() override { Note("StayOnTop"); }
  void SeedRandomFromClock() override { Note("SeedRandom"); }
  void ShowWindow() override { Note("ShowWindow"); }
  bool CheckPassword() override {
    Note("CheckPassword");
    const bool r = checks.empty() || checks.front();
    if (!checks.empty()) checks.pop_front();
    return r;
  }
  void DestroyWindow() override {
    Note("DestroyWindow");
    alive = false;
  }
  // Set with alive false: the screen changed size under the game.
  bool screenChanged = false;
  bool TakeScreenChange() override {
    if (!screenChanged) return false;
    screenChanged = false;
    alive = true;
    return true;
  }

  // Host.
  uint32_t Tick() override { return 0; }
  void Pump() override {
    Note("Pump");
    ++pumps;
    auto it = atPump.find(pumps);
    if (it != atPump.end()) {
      auto f = it->second;
      atPump.erase(it);
      f();
    }
  }
  void WaitUntil(uint32_t) override {}
  bool Alive() override { return alive; }
  void Present() override {}
  float Random() override { return 0.5f; }
  TextSize MeasureLabel(int) override { return {}; }
  void PrintLabel(int, int, int) override {}
  Surface& BackingImage() override { return backing; }
};

}  // namespace quorla
