/*
 * Searches the bank file record by record for an account name, reading each record straight into
 * the caller's account.
 */
#include "gamedata/bank_lookup.h"

#include "common/name_tables.h"
#include "gamedata/record_io.h"

namespace gamedata {

std::uint8_t FindBankAccount(const std::string& gamePath, std::string_view handle,
                             BankAccount& account) {
  const auto bank = OpenGameFile(gamePath, common::kBankFileName, kBankRecordSize,
                                 fileio::RecordFile::Access::kReadOnly);
  for (int n = kFirstAccount; n <= kLastAccount; ++n) {
    bank.Read(static_cast<std::uint32_t>(n), account.bytes);
    // n stays at or below 99, so the byte cast loses nothing and cannot yield kAccountNotFound.
    if (Get(account, BankAccount::kAccountName) == handle) return static_cast<std::uint8_t>(n);
  }
  Set(account, BankAccount::kAccountName, kNotFoundName);
  return kAccountNotFound;
}

}  // namespace gamedata
