#include "gamedata/bank_account.h"

#include "common/name_tables.h"
#include "gamedata/record_io.h"

namespace gamedata {

void StartNewAccount(BankAccount& account, std::string_view handle) {
  Set(account, BankAccount::kAccountName, handle);
  Set(account, BankAccount::kLoanAmount, 0);
  Set(account, BankAccount::kGoodCredit, 0);
  Set(account, BankAccount::kBadCredit, 0);
  for (int k = 1; k <= BankAccount::kReserved27.spec.count; ++k) {
    Set(account, BankAccount::kReserved27, 0, k);
  }
  Set(account, BankAccount::kFinesDue, 0);
  Set(account, BankAccount::kDaysLeft, 0);
}

bool StoreAccount(const std::string& gamePath, const BankAccount& account, int slot,
                  std::string_view holder) {
  if (Get(account, BankAccount::kAccountName) != holder) return false;
  // Record 100 and beyond are never written, nor the unused record 0.
  if (slot < kFirstAccount || slot > kLastAccount) return false;
  auto bank = OpenGameFile(gamePath, common::kBankFileName, kBankRecordSize);
  WriteRecord(bank, static_cast<std::uint32_t>(slot), account);
  bank.Close();
  return true;
}

int RenameAccountHolder(const std::string& gamePath, std::string_view oldHandle,
                        std::string_view newName) {
  // "NOBODY" marks a free account: no rename makes one, or takes one over.
  if (oldHandle == kFreeAccountName || newName == kFreeAccountName) return 0;
  return RenameInRecords<BankAccount>(gamePath, common::kBankFileName, kFirstAccount, kLastAccount,
                                      BankAccount::kAccountName, oldHandle, newName);
}

}  // namespace gamedata
