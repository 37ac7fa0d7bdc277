#pragma once
// A loan account of "BANK.TN" (39-byte records; this system uses records 1 to 99 only).
// An account belongs to the player whose handle equals its name; "NOBODY" marks a free
// record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/record_layout.h"

namespace gamedata {

inline constexpr std::size_t kBankRecordSize = 39;
inline constexpr int kFirstAccount = 1;
inline constexpr int kLastAccount = 99;
inline constexpr std::string_view kFreeAccountName = "NOBODY";

struct BankAccount {
  std::array<std::uint8_t, kBankRecordSize> bytes{};

  using U8 = NumberField<BankAccount, std::uint8_t>;
  using S32 = NumberField<BankAccount, std::int32_t>;

  static constexpr TextField<BankAccount> kAccountName{"AccountName", 0, 20};
  static constexpr S32 kLoanAmount{"LoanAmount", 21};
  static constexpr U8 kGoodCredit{"GoodCredit", 25};
  static constexpr U8 kBadCredit{"BadCredit", 26};
  static constexpr U8 kReserved27{"Reserved27", 27, 5};  // the game's; a new account gets 0
  static constexpr S32 kFinesDue{"FinesDue", 32};
  static constexpr NumberField<BankAccount, std::int16_t> kDaysLeft{"DaysLeft", 36};
  static constexpr U8 kAccountFlag{"AccountFlag", 38};
};

inline constexpr FieldSpec kBankLayout[] = {
    BankAccount::kAccountName.spec, BankAccount::kLoanAmount.spec,
    BankAccount::kGoodCredit.spec,  BankAccount::kBadCredit.spec,
    BankAccount::kReserved27.spec,  BankAccount::kFinesDue.spec,
    BankAccount::kDaysLeft.spec,    BankAccount::kAccountFlag.spec,
};

// Turns a free record, as read, into a new account for `handle`: the name, then loan,
// credits, the five reserved bytes, fines and days left all 0. The account flag and the
// bytes behind the name are left as read.
void StartNewAccount(BankAccount& account, std::string_view handle);

// Writes the account into record `slot` (1..99) of GamePath + "BANK.TN", but only when
// its name equals `holder`, the handle under which the game's files know the loaded
// player; otherwise, or for a slot outside 1..99, nothing is written. Returns whether it
// wrote. Checked.
bool StoreAccount(const std::string& gamePath, const BankAccount& account, int slot,
                  std::string_view holder);

// In every account 1..99 named `oldHandle`, the name becomes `newName` (cut to 20
// characters); nothing else of the account changes. An empty old handle changes nothing,
// and neither does a rename from or to "NOBODY", which would turn the free records into
// one player's accounts or his account into a free record. Checked: a file shorter than
// its 99 accounts is a read error before anything is written. Returns the number of
// accounts changed.
int RenameAccountHolder(const std::string& gamePath, std::string_view oldHandle,
                        std::string_view newName);

}  // namespace gamedata
