/*
 * Moves the four settings between one-digit text in a store and int16_t variables in memory.
 * LoadSettings walks kSettingKeys, reads each text, turns it into a number and writes the default
 * back when the number is out of range. WriteAll goes through the virtual Write, so a derived
 * store needs to supply only Read and Write.
 */
#include "settings/settings.h"

#include <cctype>

#include "raster/numeric.h"

namespace quorla {

// constinit takes the defaults from the table at compile time, so the variables hold valid values
// before any load or dynamic initialisation.
constinit int16_t SpeedSetting = SettingFor(SettingId::Speed).def;
constinit int16_t WicketSetting = SettingFor(SettingId::Wickets).def;
constinit int16_t ActivitySetting = SettingFor(SettingId::Frisky).def;
constinit int16_t PlayerSetting = SettingFor(SettingId::Players).def;

namespace {

// A numeric-prefix parse of a one-character text: a digit gives its value, anything
// else 0.
double ParsePrefix(std::string_view text) {
  return ParseNumber<int>(text.substr(0, 1), 0, 9).value_or(0);
}

}  // namespace

WriteResult SettingsStore::WriteAll(const std::vector<SettingText>& values) {
  for (const SettingText& v : values)
    if (WriteResult r = Write(v.key, v.text); !r.ok) return r;
  return WriteResult::Stored();
}

std::string MemorySettingsStore::Read(std::string_view key, std::string_view def) {
  auto it = values.find(key);
  return it == values.end() ? std::string(def) : it->second;
}

WriteResult MemorySettingsStore::Write(std::string_view key, std::string_view text) {
  if (!failWith.empty()) return WriteResult::Failed(failWith);
  values[std::string(key)] = std::string(text);
  ++writes;
  return WriteResult::Stored();
}

std::string FormatSetting(int value) {
  return std::to_string(value);
}

std::string SettingFlag(const SettingKey& key) {
  std::string flag = "--";
  for (const char c : key.key)
    flag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return flag;
}

const SettingKey* SettingOfFlag(std::string_view flag) {
  for (const SettingKey& k : kSettingKeys)
    if (SettingFlag(k) == flag) return &k;
  return nullptr;
}

void LoadSettings(SettingsStore& store) {
  for (const SettingKey& k : kSettingKeys) {
    const std::string defaultText = FormatSetting(k.def);
    std::string text = store.Read(k.key, defaultText);
    // Anything but one character becomes 0, which lies below every low bound and so is repaired: a
    // Speed of "12" ends as 5, not as 1.
    if (text.size() != 1) text = "0";
    int32_t value = Round(ParsePrefix(text));
    if (value < k.low || value > k.high) {
      (void)store.Write(k.key, defaultText);  // silent: see above
      value = k.def;
    }
    *k.variable = static_cast<int16_t>(value);
  }
}

}  // namespace quorla
