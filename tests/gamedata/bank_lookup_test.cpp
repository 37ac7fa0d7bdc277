// Looking up a player's loan account by handle.
#include "gamedata/bank_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/run_time_error.h"
#include "tests/support/temp_dir.h"

namespace {

using gamedata::BankAccount;

// A bank file of `records` accounts: every one "NOBODY" except those named, each with
// its record number as loan amount so that a test can tell which record it got.
std::vector<std::uint8_t> BankOf(int records, const std::vector<std::pair<int, std::string>>& named) {
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n < records; ++n) {
    BankAccount account;
    Set(account, BankAccount::kAccountName, "NOBODY");
    for (const auto& [number, name] : named) {
      if (number == n) Set(account, BankAccount::kAccountName, name);
    }
    Set(account, BankAccount::kLoanAmount, n * 1000);
    Set(account, BankAccount::kDaysLeft, static_cast<std::int16_t>(n % 40 - 20));
    bytes.insert(bytes.end(), account.bytes.begin(), account.bytes.end());
  }
  return bytes;
}

struct LookupCase {
  std::string name;
  std::string handle;
  int expectedNumber;
  std::string expectedName;
  int expectedLoan;  // tells the record the account was read from
};

class FindBankAccountTest : public testing::TestWithParam<LookupCase> {};

TEST_P(FindBankAccountTest, FindsTheAccountOrReportsNotFound) {
  const LookupCase& c = GetParam();
  testsupport::TempDir dir;
  // ZAK in 7, VIPER in 99, GHOST only in record 0 and OUTSIDER only in record 100.
  dir.WriteFile("BANK.TN",
                BankOf(101, {{0, "GHOST"}, {7, "ZAK"}, {99, "VIPER"}, {100, "OUTSIDER"}}));

  BankAccount account;
  const int number = gamedata::FindBankAccount(dir.Path() + "/", c.handle, account);

  EXPECT_EQ(number, c.expectedNumber);
  EXPECT_EQ(Get(account, BankAccount::kAccountName), c.expectedName);
  EXPECT_EQ(Get(account, BankAccount::kLoanAmount), c.expectedLoan);
}

INSTANTIATE_TEST_SUITE_P(
    Handles, FindBankAccountTest,
    testing::Values(LookupCase{"InRecord7", "ZAK", 7, "ZAK", 7000},
                    LookupCase{"InRecord99", "VIPER", 99, "VIPER", 99000},
                    // Not found: record 99's fields under the name NOTFOUND.
                    LookupCase{"OnlyInRecord100", "OUTSIDER", 100, "NOTFOUND", 99000},
                    LookupCase{"OnlyInRecord0", "GHOST", 100, "NOTFOUND", 99000},
                    LookupCase{"OtherLetterCase", "Zak", 100, "NOTFOUND", 99000},
                    LookupCase{"Prefix", "ZA", 100, "NOTFOUND", 99000},
                    // "NOBODY" marks the free records; the first is record 1.
                    LookupCase{"FreeRecord", "NOBODY", 1, "NOBODY", 1000}),
    [](const testing::TestParamInfo<LookupCase>& param) { return param.param.name; });

TEST(FindBankAccountFailureTest, ShortOrMissingFileIsARunTimeError) {
  struct Case {
    bool present;
    int records;
    int error;
  };
  for (const Case c : {Case{false, 0, 2}, Case{true, 50, 100}, Case{true, 99, 100}}) {
    testsupport::TempDir dir;
    if (c.present) dir.WriteFile("BANK.TN", BankOf(c.records, {}));
    BankAccount account;
    try {
      gamedata::FindBankAccount(dir.Path() + "/", "ZAK", account);
      ADD_FAILURE() << "no run-time error for " << c.records << " records";
    } catch (const fileio::RunTimeError& error) {
      EXPECT_EQ(error.Number(), c.error) << c.records << " records";
    }
  }
}

}  // namespace
