#include "platform/win32/registry_store.h"

#include <windows.h>

namespace quorla {

RegistrySettingsStore::RegistrySettingsStore()
    : subKey_("Software\\" + std::string(kSettingsApplication) + "\\" +
              std::string(kSettingsSection)) {}

RegistrySettingsStore::RegistrySettingsStore(std::string subKey) : subKey_(std::move(subKey)) {}

std::string RegistrySettingsStore::Read(std::string_view key, std::string_view def) {
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey_.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
    return std::string(def);
  const std::string name(key);
  DWORD type = 0, size = 0;
  std::string result(def);
  if (RegQueryValueExA(h, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      std::string buf(size + 1, '\0');
      DWORD got = size;
      if (RegQueryValueExA(h, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()),
                           &got) == ERROR_SUCCESS) {
        buf.resize(got);
        while (!buf.empty() && buf.back() == '\0') buf.pop_back();
        result = buf;
      }
    } else {
      result.clear();  // not a string: cannot be a valid digit
    }
  }
  RegCloseKey(h);
  return result;
}

void RegistrySettingsStore::Write(std::string_view key, std::string_view text) {
  HKEY h = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h,
                      nullptr) != ERROR_SUCCESS)
    return;
  const std::string name(key), value(text);
  RegSetValueExA(h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(h);
}

}  // namespace quorla
