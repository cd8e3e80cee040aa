// The page's settings: a value in the address (?players=3) wins over the one kept in
// localStorage, which the settings form writes. Both go through LoadSettings and its
// repair; a repaired address value is only used, never stored.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace quorla {

class WebSettingsStore : public SettingsStore {
 public:
  std::string Read(std::string_view key, std::string_view def) override;
  // Only the start-up repair writes from here (the page's form stores through the page
  // itself), and a repair is silent: so the result is always stored.
  WriteResult Write(std::string_view key, std::string_view text) override;

  // "Morvane/Quorla/Speed": the page's storage shares its origin with other pages.
  static std::string StorageKey(std::string_view key);
  // The address's name for a setting: its key in lower case ("speed").
  static std::string ParamName(std::string_view key);

 private:
  std::set<std::string, std::less<>> fromAddress_;
};

}  // namespace quorla
