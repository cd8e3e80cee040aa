// The four user settings, their store and their silent repair.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "settings/names.h"

namespace quorla {

// Per-user string values under application, section and key. The application and
// section are the store's own (kSettingsApplication, kSettingsSection).
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text, or def when the key is absent or cannot be read.
  virtual std::string Read(std::string_view key, std::string_view def) = 0;
  virtual void Write(std::string_view key, std::string_view text) = 0;
};

// For tests and tools: remembers every write.
class MemorySettingsStore : public SettingsStore {
 public:
  std::string Read(std::string_view key, std::string_view def) override;
  void Write(std::string_view key, std::string_view text) override;

  std::map<std::string, std::string, std::less<>> values;
  int writes = 0;
};

// Live for the whole process; the engine and the dialog read and write them directly.
extern int16_t SpeedSetting;     // "Speed", 1..9, default 5
extern int16_t WicketSetting;    // "Wickets", 3..7, default 5
extern int16_t ActivitySetting;  // "Frisky", 2..6, default 4
extern int16_t PlayerSetting;    // "Players", 1..3, default 2

struct SettingKey {
  std::string_view key;
  int16_t* variable;
  int16_t low, high;
  std::string_view defaultText;
};

// In the order they are read and repaired.
const SettingKey* SettingKeys();  // four entries
constexpr int kSettingKeyCount = 4;

// Reads, validates and repairs the four settings in the order Speed, Wickets,
// Frisky, Players; writes a key only to repair it.
void LoadSettings(SettingsStore& store);

// The stored form of a value: plain decimal digits (the pattern "0").
std::string FormatSetting(int value);

}  // namespace quorla
