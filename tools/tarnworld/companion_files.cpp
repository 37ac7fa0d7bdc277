#include "tools/tarnworld/companion_files.h"

#include "gamedata/bank_account.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"

namespace worldgen {

namespace {

template <typename Record>
void Append(std::vector<std::uint8_t>& bytes, const Record& record) {
  bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
}

}  // namespace

std::vector<std::uint8_t> BankFileBytes(const WorldPlan& plan, WorldRandom& random) {
  using gamedata::BankAccount;
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n < kBankRecords; ++n) {
    BankAccount account;
    Set(account, BankAccount::kAccountName, gamedata::kFreeAccountName);
    for (const PlannedLoan& loan : plan.loans) {
      if (loan.record != n) continue;
      Set(account, BankAccount::kAccountName, loan.handle);
      Set(account, BankAccount::kLoanAmount, loan.amount);
      Set(account, BankAccount::kGoodCredit, static_cast<std::uint8_t>(random.Between(0, 100)));
      Set(account, BankAccount::kBadCredit, static_cast<std::uint8_t>(random.Between(0, 30)));
      Set(account, BankAccount::kFinesDue, random.Chance(30) ? random.Between(1, 50) * 100 : 0);
      Set(account, BankAccount::kDaysLeft, static_cast<std::int16_t>(random.Between(-20, 25)));
    }
    Append(bytes, account);
  }
  return bytes;
}

std::vector<std::uint8_t> SquadronFileBytes(const WorldPlan& plan) {
  using gamedata::SquadronRecord;
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n <= kSquadronSlots; ++n) {
    SquadronRecord record;
    for (const PlannedSquadron& squadron : plan.squadrons) {
      if (squadron.slot != n) continue;
      Set(record, SquadronRecord::kSquadronName, squadron.name);
      Set(record, SquadronRecord::kLeaderName, squadron.leader);
      Set(record, SquadronRecord::kAccessCode, squadron.accessCode);
    }
    Append(bytes, record);
  }
  return bytes;
}

std::vector<std::uint8_t> PrisonFileBytes(const WorldPlan& plan, WorldRandom& random) {
  using gamedata::PrisonRecord;
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n <= kPrisonCells; ++n) {
    PrisonRecord cell;
    for (const PlannedPrisoner& prisoner : plan.prisoners) {
      if (prisoner.cell != n) continue;
      Set(cell, PrisonRecord::kPrisonerName, prisoner.handle);
      Set(cell, PrisonRecord::kCellValue, static_cast<std::int16_t>(random.Between(1, 20)));
    }
    Append(bytes, cell);
  }
  return bytes;
}

}  // namespace worldgen
