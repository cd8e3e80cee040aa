/*
 * Drives the registry store against real keys under HKEY_CURRENT_USER, one for each test, deleting
 * the key before and after so that a broken-off run leaves nothing that alters the next.
 */
#include <gmock/gmock.h>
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
  // Write takes 10 as it stands; the range is checked in LoadSettings, which puts 5 in its place.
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
  // The result is 5 and not 1: the stored number is not taken as a value.
  EXPECT_EQ(WicketSetting, 5);
  EXPECT_EQ(store.Read("Wickets", "?"), "5");
  RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
}

// Under a volatile key no lasting key can be made: the write says so and why.
TEST(RegistryStore, AKeyThatCannotBeMadeSaysWhy) {
  constexpr const char* kParent = "Software\\Morvane\\QuorlaVolatileTest";
  // An old key must go first, because RegCreateKeyExA opens an existing key and ignores the
  // volatile option.
  RegDeleteKeyA(HKEY_CURRENT_USER, kParent);
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kParent, 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &h, nullptr),
            ERROR_SUCCESS);
  // A volatile key outlives its handle, so the parent is still there for the store.
  RegCloseKey(h);
  RegistrySettingsStore store(std::string(kParent) + "\\Quorla");
  const WriteResult r = store.WriteAll({{"Speed", "3"}, {"Wickets", "4"}});
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(r.reason, ::testing::StartsWith("the key HKEY_CURRENT_USER\\Software\\Morvane\\"
                                              "QuorlaVolatileTest\\Quorla cannot be made ("));
  EXPECT_EQ(store.Read("Speed", "5"), "5");
  RegDeleteKeyA(HKEY_CURRENT_USER, kParent);
}

}  // namespace
}  // namespace quorla
