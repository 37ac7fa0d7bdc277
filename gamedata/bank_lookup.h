#pragma once
// Finding a player's loan account in "BANK.TN" by handle, as the loan screen does.
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/bank_account.h"

namespace gamedata {

// The record number FindBankAccount gives when no account matches, and the name it puts
// into the account then.
inline constexpr std::uint8_t kAccountNotFound = 100;
inline constexpr std::string_view kNotFoundName = "NOTFOUND";

// Reads records 1 to 99 of GamePath + "BANK.TN" in order into `account` and stops at the
// first whose name equals `handle` exactly (letter case counts): returns its number.
// When none matches, `account` holds record 99 with its name changed to "NOTFOUND", and
// the result is 100. Record 0 and records from 100 on are never read. Checked: a missing
// file, or one too short for the records searched, is a run-time error.
std::uint8_t FindBankAccount(const std::string& gamePath, std::string_view handle,
                             BankAccount& account);

}  // namespace gamedata
