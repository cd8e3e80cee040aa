// The settings store on Windows: string values under HKCU\Software\Morvane\Quorla.
#pragma once

#include <string>

#include "settings/settings.h"

namespace quorla {

class RegistrySettingsStore : public SettingsStore {
 public:
  RegistrySettingsStore();
  // Another key under HKCU, for tests.
  explicit RegistrySettingsStore(std::string subKey);

  std::string Read(std::string_view key, std::string_view def) override;
  WriteResult Write(std::string_view key, std::string_view text) override;

 private:
  std::string subKey_;
};

}  // namespace quorla
