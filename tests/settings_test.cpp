/*
 * Runs LoadSettings on in-memory stores and checks both the global setting variables and what is
 * written back. The table stores one key at a time; the others are absent and cost no write, so
 * the store's write count speaks for the key under test. The variables outlive each test, so every
 * test loads before it reads them. A last store answers junk to each read and logs its calls,
 * which shows the order of reads and repairs.
 */
#include <gtest/gtest.h>

#include "settings/settings.h"

namespace quorla {
namespace {

struct RepairCase {
  const char* key;
  const char* stored;  // nullptr: absent
  int expected;
  bool repaired;
};

// Gives the global itself, not a copy; an unknown key throws, so a misspelt table row fails.
int16_t& VariableOf(const std::string& key) {
  for (int i = 0; i < kSettingKeyCount; ++i)
    if (SettingKeys()[i].key == key) return *SettingKeys()[i].variable;
  throw std::logic_error("no such key");
}

class RepairTable : public ::testing::TestWithParam<RepairCase> {};

TEST_P(RepairTable, ReadsOrRepairsWithOneWrite) {
  const RepairCase& c = GetParam();
  MemorySettingsStore store;
  // An absent key and an empty text are different cases: the first takes the default silently, the
  // second is repaired.
  if (c.stored) store.values[c.key] = c.stored;
  LoadSettings(store);
  EXPECT_EQ(VariableOf(c.key), c.expected);
  EXPECT_EQ(store.writes, c.repaired ? 1 : 0);
  if (c.repaired) {
    // The repair must also reach the store, as text in the setting's own format.
    EXPECT_EQ(store.values[c.key], FormatSetting(c.expected));
  } else if (!c.stored) {
    EXPECT_FALSE(store.values.contains(c.key)) << "reading must not create a key";
  }
}

// Rows sit on both sides of each limit: Speed 1 to 9, Wickets 3 to 7, Frisky 2 to 6, Players 1 to
// 3. Only the bare digit is accepted, so "05" is rewritten although the value stays 5.
INSTANTIATE_TEST_SUITE_P(
    Settings, RepairTable,
    ::testing::Values(RepairCase{"Speed", nullptr, 5, false}, RepairCase{"Speed", "", 5, true},
                      RepairCase{"Speed", "10", 5, true}, RepairCase{"Speed", "05", 5, true},
                      RepairCase{"Speed", "x", 5, true}, RepairCase{"Speed", "0", 5, true},
                      RepairCase{"Speed", "1", 1, false}, RepairCase{"Speed", "9", 9, false},
                      RepairCase{"Speed", " 7", 5, true}, RepairCase{"Wickets", "2", 5, true},
                      RepairCase{"Wickets", "3", 3, false}, RepairCase{"Wickets", "7", 7, false},
                      RepairCase{"Wickets", "8", 5, true}, RepairCase{"Frisky", "1", 4, true},
                      RepairCase{"Frisky", "2", 2, false}, RepairCase{"Frisky", "6", 6, false},
                      RepairCase{"Frisky", "7", 4, true}, RepairCase{"Players", "0", 2, true},
                      RepairCase{"Players", "1", 1, false}, RepairCase{"Players", "3", 3, false},
                      RepairCase{"Players", "4", 2, true}, RepairCase{"Players", "-", 2, true}));

TEST(Settings, EmptyStoreGivesDefaultsAndWritesNothing) {
  MemorySettingsStore store;
  // Zero is no setting's default, so a variable that was not loaded shows.
  SpeedSetting = WicketSetting = ActivitySetting = PlayerSetting = 0;
  LoadSettings(store);
  EXPECT_EQ(SpeedSetting, 5);
  EXPECT_EQ(WicketSetting, 5);
  EXPECT_EQ(ActivitySetting, 4);
  EXPECT_EQ(PlayerSetting, 2);
  EXPECT_EQ(store.writes, 0);
  EXPECT_TRUE(store.values.empty());
}

// A store that records the order of its calls.
class OrderStore : public SettingsStore {
 public:
  // The fallback argument is ignored, and "junk" is valid for no key, so each one needs a repair.
  std::string Read(std::string_view key, std::string_view) override {
    log += "R" + std::string(key) + " ";
    return "junk";
  }
  WriteResult Write(std::string_view key, std::string_view text) override {
    log += "W" + std::string(key) + "=" + std::string(text) + " ";
    return WriteResult::Stored();
  }
  std::string log;
};

TEST(Settings, RepairsInKeyOrderEachRightAfterItsRead) {
  OrderStore store;
  LoadSettings(store);
  // One string holds reads and writes together, so reading all keys first and repairing afterwards
  // would fail.
  EXPECT_EQ(store.log,
            "RSpeed WSpeed=5 RWickets WWickets=5 RFrisky WFrisky=4 RPlayers WPlayers=2 ");
}

}  // namespace
}  // namespace quorla
