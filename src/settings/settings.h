// The four user settings, their store and their silent repair.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/names.h"

namespace quorla {

// Per-user string values under application, section and key. The application and
// section are the store's own (kSettingsApplication, kSettingsSection).
struct SettingText {
  std::string_view key;
  std::string text;
};

// What became of a write: stored, or not and why, in words the user can act on
// ("'/home/ann/.config' is read-only").
struct WriteResult {
  bool ok = true;
  std::string reason;

  static WriteResult Stored() { return {}; }
  static WriteResult Failed(std::string why) { return {false, std::move(why)}; }
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text, or def when the key is absent or cannot be read.
  virtual std::string Read(std::string_view key, std::string_view def) = 0;
  virtual WriteResult Write(std::string_view key, std::string_view text) = 0;
  // Several values in the order given. A store that can replaces them together, so
  // that no reader ever sees some old and some new; this one writes them in turn and
  // stops at the first that fails.
  virtual WriteResult WriteAll(const std::vector<SettingText>& values);
};

// For tests and tools: remembers every write. With failWith set, every write fails
// with that reason and stores nothing.
class MemorySettingsStore : public SettingsStore {
 public:
  std::string Read(std::string_view key, std::string_view def) override;
  WriteResult Write(std::string_view key, std::string_view text) override;

  std::map<std::string, std::string, std::less<>> values;
  int writes = 0;
  std::string failWith;
};

// Live for the whole process; the engine and the dialog read and write them directly.
extern int16_t SpeedSetting;
extern int16_t WicketSetting;
extern int16_t ActivitySetting;
extern int16_t PlayerSetting;

// One setting: its key in the store, where it lives, its range and its default.
// Every value is one digit.
struct SettingKey {
  std::string_view key;
  int16_t* variable;
  int16_t low, high, def;
};

// The one table of the settings, in the order they are read, repaired and written;
// the store, the dialog and quorla-render's flags all read it.
enum class SettingId { Speed, Wickets, Frisky, Players };
constexpr int kSettingKeyCount = 4;
inline constexpr std::array<SettingKey, kSettingKeyCount> kSettingKeys = {{
    {"Speed", &SpeedSetting, 1, 9, 5},
    {"Wickets", &WicketSetting, 3, 7, 5},
    {"Frisky", &ActivitySetting, 2, 6, 4},
    {"Players", &PlayerSetting, 1, 3, 2},
}};
constexpr const SettingKey& SettingFor(SettingId id) {
  return kSettingKeys[static_cast<size_t>(id)];
}
inline const SettingKey* SettingKeys() {
  return kSettingKeys.data();
}

// Reads, validates and repairs the four settings in the order Speed, Wickets,
// Frisky, Players; writes a key only to repair it. A repair that cannot be stored
// is not reported: the repaired values hold in memory all the same.
void LoadSettings(SettingsStore& store);

// The stored form of a value: plain decimal digits (the pattern "0").
std::string FormatSetting(int value);

// The flag of a setting on a tool's command line: its key in lower case ("--speed"
// for "Speed").
std::string SettingFlag(const SettingKey& key);
// The setting whose flag is flag ("--speed"), or null.
const SettingKey* SettingOfFlag(std::string_view flag);

}  // namespace quorla
