/*
 * Keeps each setting as a text value of one key under the current user. A read that fails gives
 * the caller's default, while a failed write comes back as a message with the place and the
 * system's reason. Both open the key for the one call and close it again, so the object holds only
 * the path.
 */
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
  // The first query passes no buffer and learns only the type and size.
  if (RegQueryValueExA(h, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      std::string buf(size + 1, '\0');
      // Room going in, bytes stored coming out. Should the value have grown since the first query,
      // the second one fails and the default stands.
      DWORD got = size;
      if (RegQueryValueExA(h, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()),
                           &got) == ERROR_SUCCESS) {
        // Registry text may be stored with or without its ending NUL; both forms must read alike.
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

namespace {

// The system's words for an error code, without the line break it ends in.
std::string ErrorText(LONG code) {
  char text[256] = {};
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
  std::string s(text, n);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.'))
    s.pop_back();
  // FormatMessage returns 0 when it has no words for the code, which leaves s empty.
  if (s.empty()) s = "error " + std::to_string(code);
  return s;
}

}  // namespace

WriteResult RegistrySettingsStore::Write(std::string_view key, std::string_view text) {
  const std::string where = "HKEY_CURRENT_USER\\" + subKey_;
  HKEY h = nullptr;
  // Opens the key when it exists and makes it when it does not.
  const LONG created = RegCreateKeyExA(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0,
                                       KEY_SET_VALUE, nullptr, &h, nullptr);
  if (created != ERROR_SUCCESS)
    return WriteResult::Failed("the key " + where + " cannot be made (" + ErrorText(created) + ")");
  const std::string name(key), value(text);
  // The size of a REG_SZ includes its NUL, so "5" is written as two bytes.
  const LONG set =
      RegSetValueExA(h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
  // Closed before the result is checked, so a failed write releases the key too.
  RegCloseKey(h);
  if (set != ERROR_SUCCESS)
    return WriteResult::Failed("the value " + name + " under " + where + " cannot be set (" +
                               ErrorText(set) + ")");
  return WriteResult::Stored();
}

}  // namespace quorla
