#include <gtest/gtest.h>

#include <windows.h>

#include "platform/win32/registry_store.h"

namespace quorla {
namespace {

constexpr const char* kTestKey = "Software\\Morvane\\QuorlaTest";

TEST(RegistryStore, WritesStringValuesAndRepairs) {
  RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
  RegistrySettingsStore store(kTestKey);
  EXPECT_EQ(store.Read("Speed", "5"), "5");
  store.Write("Speed", "10");
  store.Write("Players", "3");
  EXPECT_EQ(store.Read("Speed", "5"), "10");
  LoadSettings(store);
  EXPECT_EQ(SpeedSetting, 5);
  EXPECT_EQ(PlayerSetting, 3);
  EXPECT_EQ(store.Read("Speed", "?"), "5");

  // A DWORD value is not a digit text and is repaired.
  HKEY h;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, KEY_SET_VALUE, &h), ERROR_SUCCESS);
  DWORD one = 1;
  RegSetValueExA(h, "Wickets", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
  RegCloseKey(h);
  LoadSettings(store);
  EXPECT_EQ(WicketSetting, 5);
  EXPECT_EQ(store.Read("Wickets", "?"), "5");
  RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
}

}  // namespace
}  // namespace quorla
