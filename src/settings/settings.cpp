#include "settings/settings.h"

#include "raster/numeric.h"

namespace quorla {

int16_t SpeedSetting = 5;
int16_t WicketSetting = 5;
int16_t ActivitySetting = 4;
int16_t PlayerSetting = 2;

namespace {

const SettingKey kKeys[kSettingKeyCount] = {
    {"Speed", &SpeedSetting, 1, 9, "5"},
    {"Wickets", &WicketSetting, 3, 7, "5"},
    {"Frisky", &ActivitySetting, 2, 6, "4"},
    {"Players", &PlayerSetting, 1, 3, "2"},
};

// A numeric-prefix parse of a one-character text: a digit gives its value, anything
// else 0.
double ParsePrefix(std::string_view text) {
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return 0;
}

}  // namespace

const SettingKey* SettingKeys() {
  return kKeys;
}

std::string MemorySettingsStore::Read(std::string_view key, std::string_view def) {
  auto it = values.find(key);
  return it == values.end() ? std::string(def) : it->second;
}

void MemorySettingsStore::Write(std::string_view key, std::string_view text) {
  values[std::string(key)] = std::string(text);
  ++writes;
}

std::string FormatSetting(int value) {
  return std::to_string(value);
}

void LoadSettings(SettingsStore& store) {
  for (const SettingKey& k : kKeys) {
    std::string text = store.Read(k.key, k.defaultText);
    if (text.size() != 1) text = "0";
    int32_t value = Round(ParsePrefix(text));
    if (value < k.low || value > k.high) {
      store.Write(k.key, k.defaultText);
      value = Round(ParsePrefix(k.defaultText));
    }
    *k.variable = static_cast<int16_t>(value);
  }
}

}  // namespace quorla
