// The loan screen (U): the player's account in "BANK.TN", made in the first free record
// when he has none, written back when the screen is left.
#include <array>
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "fileio/program_journal.h"
#include "gamedata/bank_account.h"
#include "gamedata/bank_lookup.h"
#include "gamedata/record_io.h"
#include "wardesk/players/account_screens.h"
#include "wardesk/players/player_commands.h"
#include "wardesk/players/screen_parts.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::BankAccount;
using gamedata::Get;
using gamedata::Set;

struct LoanLine {
  char key;
  std::string_view label;
  gamedata::FieldSpec field;
  NumberPrompt ask;
};

const std::array<LoanLine, 5> kLoanLines = {{
    {'L', "Loan Amount :[ ", BankAccount::kLoanAmount.spec,
     {0, 1000000, "Enter new value for amount Loaned", "Amount Loaned"}},
    {'G', "Good Credit :[ ", BankAccount::kGoodCredit.spec,
     {0, 100, "Enter new value for Good Credit (0..100)", "Good Credit"}},
    {'B', "Bad Credit  :[ ", BankAccount::kBadCredit.spec,
     {0, 100, "Enter new value for Bad Credit (0..100)", "Bad Credit"}},
    {'F', "Fines Due   :[ ", BankAccount::kFinesDue.spec, {0, 1000000, "Enter new value for Loan Fine", "Loan Fine"}},
    {'D', "Days Left   :[ ", BankAccount::kDaysLeft.spec,
     {-20, 25, "Enter new value for Days Until Due (-20..25)", "Days Until Due"}},
}};

// The first record 1..99 named "NOBODY", or 0.
int FindFreeAccount(const std::string& gamePath, BankAccount& account) {
  const auto bank = gamedata::OpenGameFile(gamePath, common::kBankFileName, gamedata::kBankRecordSize,
                                           fileio::RecordFile::Access::kReadOnly);
  for (int n = gamedata::kFirstAccount; n <= gamedata::kLastAccount; ++n) {
    bank.Read(static_cast<std::uint32_t>(n), account.bytes);
    if (Get(account, BankAccount::kAccountName) == gamedata::kFreeAccountName) return n;
  }
  return 0;
}

void DrawLoan(UiState& ui, const BankAccount& account) {
  DotMenuPanel(ui, 0);
  WriteScreenTitle(ui, 4, TitleRow(ui, 7), "Current Loan Values:");
  for (std::size_t i = 0; i < kLoanLines.size(); ++i) {
    ui.con.GotoXY(3, LineRow(ui, 10 + static_cast<int>(i)));
    WriteKeyLabel(ui, kLoanLines[i].label);
    WriteInField(ui.con, FieldValueText(account.bytes, kLoanLines[i].field), kMenuPanelLastColumn);
  }
  WriteMenuItem(ui, 3, LineRow(ui, 17), 1, "ESC", "Return");
  WriteSaveWarning(ui, LineRow(ui, 22), " changes to the", "above values will save", 4, "the current player!");
}

bool SameLoanValues(const BankAccount& a, const BankAccount& b) {
  for (const LoanLine& line : kLoanLines) {
    if (gamedata::ReadNumber(a.bytes, line.field) != gamedata::ReadNumber(b.bytes, line.field)) return false;
  }
  return true;
}

}  // namespace

void LoanScreen(PlayerSession& session) {
  UiState& ui = session.ui;
  // The account is filed under the handle on disk; a rename not saved yet reaches it
  // when the player is saved.
  const std::string handle = session.FiledHandle();
  BankAccount account;
  int slot = gamedata::FindBankAccount(session.GamePath(), handle, account);
  if (slot == gamedata::kAccountNotFound) {
    slot = FindFreeAccount(session.GamePath(), account);
    if (slot == 0) {
      ShowNotice(ui, "No further loans can be added to anyone!", 0);
      return;
    }
    gamedata::StartNewAccount(account, handle);
  }
  const BankAccount opened = account;

  for (;;) {
    DrawLoan(ui, account);
    const std::uint8_t key = ReadCommandKey(ui, keys::KeySet({keys::kEsc, 'L', 'G', 'B', 'F', 'D'}));
    if (key == keys::kEsc) break;
    for (const LoanLine& line : kLoanLines) {
      if (static_cast<std::uint8_t>(line.key) == key) EnterNumberField(ui, line.ask, account.bytes, line.field);
    }
  }

  Set(account, BankAccount::kAccountFlag, 0);
  Set(session.record, gamedata::PlayerRecord::kLoans, Get(account, BankAccount::kLoanAmount));
  // The account and the player's save that follows it are one save; a save the player
  // refuses (a field left empty) leaves the account's own.
  fileio::SaveCommand save("Save the loan of " + handle);
  gamedata::StoreAccount(session.GamePath(), account, slot, handle);
  if (!SameLoanValues(account, opened)) SavePlayer(session);
  save.Commit();
}

}  // namespace wardesk
