#include "platform/web/web_settings.h"

#include <array>

#include "platform/web/page_bridge.h"
#include "settings/names.h"

namespace quorla {

namespace {

// Far more than a valid value's one digit: a longer one, cut, is still too long and
// repaired, never cut down to one good digit.
constexpr int kValueRoom = 64;

bool ReadInto(int (*read)(const char*, char*, int), const std::string& name, std::string& out) {
  std::array<char, kValueRoom> buf{};
  const int n = read(name.c_str(), buf.data(), static_cast<int>(buf.size()));
  if (n < 0) return false;
  out.assign(buf.data());
  return true;
}

}  // namespace

std::string WebSettingsStore::StorageKey(std::string_view key) {
  std::string k(kSettingsApplication);
  return ((k += '/') += kSettingsSection) += '/' + std::string(key);
}

std::string WebSettingsStore::ParamName(std::string_view key) {
  // The same name as the tools' flags, without their dashes.
  return SettingFlag(SettingKey{key, nullptr, 0, 0, 0}).substr(2);
}

std::string WebSettingsStore::Read(std::string_view key, std::string_view def) {
  std::string text;
  if (ReadInto(quorla_param, ParamName(key), text)) {
    fromAddress_.emplace(key);
    return text;
  }
  if (ReadInto(quorla_store_read, StorageKey(key), text)) return text;
  return std::string(def);
}

WriteResult WebSettingsStore::Write(std::string_view key, std::string_view text) {
  if (!fromAddress_.contains(key))
    quorla_store_write(StorageKey(key).c_str(), std::string(text).c_str());
  return WriteResult::Stored();
}

}  // namespace quorla
