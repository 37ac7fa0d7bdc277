// Texts of every record the checks read: a text is a length byte and its characters, and
// a length byte above the text's capacity makes the game read on into the next field.
#include <span>
#include <string>

#include "common/name_tables.h"
#include "gamecheck/image_records.h"
#include "gamecheck/rules.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"

namespace gamecheck {

namespace {

using gamedata::FieldKind;
using gamedata::FieldSpec;

// A record file whose records `first`..`last` hold texts, and the editor command that
// enters a text of record n anew (empty: no editor reaches the record).
struct TextRecords {
  std::string_view file;
  std::size_t recordSize;
  std::span<const FieldSpec> layout;
  int first, last;
  std::string (*mend)(int n, std::string_view field);
};

std::string PlayerTextMend(int n, std::string_view field) {
  const std::string load = "wardesk: Player Editor, F1 Load Player " + std::to_string(n) + ", ";
  if (field == "Handle") return load + "B (Handle)";
  if (field == "RealName") return load + "A (Real Name)";
  if (field == "Password") return load + "C (Password)";
  if (field == "Training") return load + "D (Training)";
  if (field == "Quote") return load + "4 (Quote)";
  return {};
}

std::string BaseTextMend(int n, std::string_view field) {
  const std::string load = "wardesk: Base Editor, F1 Load Base " + std::to_string(n) + ", ";
  if (field == "BaseName") return load + "A (Base Name)";
  if (field == "BaseAccessCode") return load + "C (Access)";
  if (field == "OwnerName") return load + "B (Owner)";
  return {};
}

std::string NoEditor(int, std::string_view) { return {}; }

const TextRecords kTextRecords[] = {
    {common::kUserFileName, gamedata::kPlayerRecordSize, gamedata::kPlayerLayout, gamedata::kFirstPlayer,
     gamedata::kLastPlayer, PlayerTextMend},
    {common::kSquadronFileName, gamedata::kSquadronRecordSize, gamedata::kSquadronLayout, gamedata::kFirstSquadron,
     gamedata::kLastSquadron, NoEditor},
    {common::kBankFileName, gamedata::kBankRecordSize, gamedata::kBankLayout, gamedata::kFirstAccount,
     gamedata::kLastAccount, NoEditor},
    {common::kPrisonFileName, gamedata::kPrisonRecordSize, gamedata::kPrisonLayout, gamedata::kFirstCell,
     gamedata::kLastCell, NoEditor},
    {common::kBasesFileName, gamedata::kBaseRecordSize, gamedata::kBaseLayout, gamedata::kFirstBase,
     gamedata::kLastBase, BaseTextMend},
    {common::kMonstersFileName, gamedata::kMonsterRecordSize, gamedata::kMonsterLayout, 1,
     gamedata::kLastMonsterRecord, NoEditor},
};

}  // namespace

std::vector<Finding> CheckTextsFit(const GameImage& game) {
  std::vector<Finding> findings;
  for (const TextRecords& records : kTextRecords) {
    const FileBytes* bytes = FileOf(game, records.file);
    if (bytes == nullptr) continue;
    for (int n = records.first; n <= records.last; ++n) {
      const std::size_t start = static_cast<std::size_t>(n) * records.recordSize;
      if (start + records.recordSize > bytes->size()) break;  // a short file is the files area's finding
      for (const FieldSpec& field : records.layout) {
        if (field.kind != FieldKind::kText) continue;
        for (int element = 1; element <= field.count; ++element) {
          const int length = (*bytes)[start + gamedata::ElementOffset(field, element)];
          if (length <= field.capacity) continue;
          std::string name(field.name);
          if (field.count > 1) name += " line " + std::to_string(element);
          const std::string mend = records.mend(n, field.name);
          findings.push_back({std::string(records.file), n,
                              "the length byte of its " + name + " is " + std::to_string(length) + ", above the " +
                                  std::to_string(field.capacity) +
                                  " characters it holds: the game reads on into the bytes behind it",
                              mend.empty() ? "no editor command mends it: copy " + std::string(records.file) +
                                                 " from a backup"
                                           : mend + " and enter it anew"});
        }
      }
    }
  }
  return findings;
}

}  // namespace gamecheck
