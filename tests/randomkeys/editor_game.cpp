#include "tests/randomkeys/editor_game.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>

#include "common/name_tables.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/control_record.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/ship_record.h"
#include "gamedata/squadron_record.h"
#include "tools/tarnworld/demo_world.h"

namespace randomkeys {

namespace {

using Bytes = std::vector<std::uint8_t>;
using gamedata::PlayerRecord;

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void MarkField(Bytes& bytes, std::size_t recordSize, std::size_t record, const gamedata::FieldSpec& field) {
  for (int element = 1; element <= field.count; ++element) {
    const std::size_t from = gamedata::ElementOffset(field, element);
    for (std::size_t at = from; at < from + gamedata::ElementSize(field); ++at) {
      bytes[record * recordSize + at] = UnnamedMark(record, at);
    }
  }
}

void MarkPlayers(const std::string& path) {
  Bytes bytes = ReadAll(path);
  for (std::size_t n = gamedata::kFirstPlayer; n <= gamedata::kLastPlayer; ++n) {
    MarkField(bytes, gamedata::kPlayerRecordSize, n, PlayerRecord::kReserved69.spec);
    MarkField(bytes, gamedata::kPlayerRecordSize, n, PlayerRecord::kReserved215.spec);
  }
  WriteAll(path, bytes);
}

void MarkSquadrons(const std::string& path) {
  Bytes bytes = ReadAll(path);
  const std::size_t records = bytes.size() / gamedata::kSquadronRecordSize;
  for (std::size_t n = 0; n < records; ++n) {
    for (std::size_t at = gamedata::FieldEnd(gamedata::SquadronRecord::kAccessCode.spec);
         at < gamedata::kSquadronRecordSize; ++at) {
      bytes[n * gamedata::kSquadronRecordSize + at] = UnnamedMark(n, at);
    }
  }
  WriteAll(path, bytes);
}

// Records 100 and beyond copy an account that a player owns, so that a screen that
// looked past record 99 would find it.
void AddBankRecordsBeyond(const std::string& path) {
  Bytes bytes = ReadAll(path);
  const std::size_t size = gamedata::kBankRecordSize;
  std::size_t owned = gamedata::kFirstAccount;
  for (std::size_t n = gamedata::kFirstAccount; n <= gamedata::kLastAccount; ++n) {
    gamedata::BankAccount account;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * size), size, account.bytes.begin());
    if (Get(account, gamedata::BankAccount::kAccountName) != gamedata::kFreeAccountName) {
      owned = n;
      break;
    }
  }
  bytes.resize((gamedata::kLastAccount + 1) * size);
  const Bytes copied(bytes.begin() + static_cast<std::ptrdiff_t>(owned * size),
                     bytes.begin() + static_cast<std::ptrdiff_t>((owned + 1) * size));
  for (int k = 0; k < kBankRecordsBeyond; ++k) {
    const std::size_t n = gamedata::kLastAccount + 1 + static_cast<std::size_t>(k);
    bytes.insert(bytes.end(), copied.begin(), copied.end());
    bytes[n * size + size - 1] = UnnamedMark(n, size - 1);
  }
  WriteAll(path, bytes);
}

void MarkMonsters(const std::string& path) {
  Bytes bytes = ReadAll(path);
  const std::size_t size = gamedata::kMonsterRecordSize;
  const auto& counts = gamedata::MonsterHeaderRecord::kLevelCounts.spec;
  for (std::size_t at = 0; at < size; ++at) {
    if (at < counts.offset || at >= gamedata::FieldEnd(counts)) bytes[at] = UnnamedMark(0, at);
  }
  for (std::size_t n = 1; n <= gamedata::kLastMonsterRecord; ++n) bytes[n * size + 58] = UnnamedMark(n, 58);
  WriteAll(path, bytes);
}

// Every third used monster renamed, so that a merge adds monsters to every level.
void WriteMergeSource(const std::string& dir) {
  Bytes bytes = ReadAll(dir + "/" + std::string(common::kMonstersFileName));
  const std::size_t size = gamedata::kMonsterRecordSize;
  for (std::size_t n = 3; n <= gamedata::kLastMonsterRecord; n += 3) {
    gamedata::MonsterRecord monster;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * size), size, monster.bytes.begin());
    if (gamedata::IsEmptyMonsterSlot(monster)) continue;
    Set(monster, gamedata::MonsterRecord::kName, "Stray " + std::to_string(n));
    std::copy(monster.bytes.begin(), monster.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(n * size));
  }
  WriteAll(dir + "/" + std::string(kMergeSourceName), bytes);
}

constexpr gamedata::FieldSpec kPrisonerFields[] = {gamedata::PrisonRecord::kPrisonerName.spec,
                                                   gamedata::PrisonRecord::kCellValue.spec};
// Every byte of a monster record, as three runs of bytes.
constexpr gamedata::FieldSpec kWholeMonsterRecord[] = {
    {"Bytes0", 0, gamedata::FieldKind::kU8, 0, 255, 0},
    {"Bytes255", 255, gamedata::FieldKind::kU8, 0, 255, 0},
    {"Bytes510", 510, gamedata::FieldKind::kU8, 0, gamedata::kMonsterRecordSize - 510, 0},
};
// The player editor renames a base's owner and nothing else of a base.

}  // namespace

std::uint8_t UnnamedMark(std::size_t record, std::size_t offset) {
  return static_cast<std::uint8_t>(0xA5 ^ (record * 7 + offset * 13));
}

void EditorGame(const std::string& dir) {
  worldgen::WriteDemoWorld(dir, {});
  const std::string path = dir + "/";
  MarkPlayers(path + std::string(common::kUserFileName));
  MarkSquadrons(path + std::string(common::kSquadronFileName));
  AddBankRecordsBeyond(path + std::string(common::kBankFileName));
  MarkMonsters(path + std::string(common::kMonstersFileName));
  WriteMergeSource(dir);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ::chmod(entry.path().c_str(), 0664);
  }
}

namespace {

// A text field with a length byte of 255 and every character place filled.
void FillText(Bytes& bytes, std::size_t recordStart, const gamedata::FieldSpec& field, int element = 1) {
  const std::size_t at = recordStart + gamedata::ElementOffset(field, element);
  bytes[at] = 255;
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 1), field.capacity, 'W');
}

void SetEvery(std::span<std::uint8_t> record, const gamedata::FieldSpec& field, std::int64_t value) {
  for (int k = 1; k <= field.count; ++k) gamedata::WriteNumber(record, field, value, k);
}

}  // namespace

void DamagedEditorGame(const std::string& dir) {
  EditorGame(dir);
  const std::string path = dir + "/";
  const std::string players = path + std::string(common::kUserFileName);
  Bytes bytes = ReadAll(players);
  for (std::size_t n : {7, 23, 38}) {
    const std::size_t start = n * gamedata::kPlayerRecordSize;
    const std::span<std::uint8_t> record(bytes.data() + start, gamedata::kPlayerRecordSize);
    FillText(bytes, start, PlayerRecord::kRealName.spec);
    SetEvery(record, PlayerRecord::kVaccines.spec, 255);
    SetEvery(record, PlayerRecord::kInfluxDosage.spec, 255);
    for (const auto& field : {PlayerRecord::kLastDay.spec, PlayerRecord::kLastHour.spec, PlayerRecord::kLastMinute.spec}) {
      SetEvery(record, field, -32768);
    }
  }
  WriteAll(players, bytes);

  const std::string monsters = path + std::string(common::kMonstersFileName);
  bytes = ReadAll(monsters);
  for (std::size_t n = 11; n <= 50; ++n) {
    for (int line = 1; line <= gamedata::kMonsterTextLineCount; ++line) {
      FillText(bytes, n * gamedata::kMonsterRecordSize, gamedata::MonsterRecord::kDescription.spec, line);
    }
  }
  WriteAll(monsters, bytes);

  const std::string control = path + std::string(common::kControlFileName);
  bytes = ReadAll(control);
  SetEvery(std::span<std::uint8_t>(bytes.data(), gamedata::kControlRecordSize), gamedata::ControlRecord::kOracleMonsters.spec,
           -32768);
  WriteAll(control, bytes);
}

const std::vector<FileRule>& EditorFileRules() {
  static const std::vector<FileRule> rules = {
      {std::string(common::kFrontierFileName), FileChange::kAppendRecords, gamedata::kNewsRecordSize, {}},
      {std::string(common::kShipFileName), FileChange::kRecordsInPlace, gamedata::kShipRecordSize,
       gamedata::kShipLayout},
      {std::string(common::kUserFileName), FileChange::kRecordsInPlace, gamedata::kPlayerRecordSize,
       gamedata::kPlayerLayout},
      {std::string(common::kBankFileName), FileChange::kRecordsInPlace, gamedata::kBankRecordSize,
       gamedata::kBankLayout},
      {std::string(common::kSquadronFileName), FileChange::kRecordsInPlace, gamedata::kSquadronRecordSize,
       gamedata::kSquadronLayout},
      {std::string(common::kPrisonFileName), FileChange::kRecordsInPlace, gamedata::kPrisonRecordSize,
       kPrisonerFields},
      {std::string(common::kBasesFileName), FileChange::kRecordsInPlace, gamedata::kBaseRecordSize,
       gamedata::kBaseLayout},
      {std::string(common::kControlFileName), FileChange::kRecordsInPlace, gamedata::kControlRecordSize,
       gamedata::kControlLayout},
      // A base's data and log files come and go with the base; maps are saved under the
      // names typed, listings written beside them: their own checks judge them.
      {"BASE*.TN", FileChange::kWholeFile, 0, {}},
      {"*.MAP", FileChange::kWholeFile, 0, {}},
      {"*.TXT", FileChange::kWholeFile, 0, {}},
      // A monster that fills an erased one's place moves with every byte of its record:
      // the monster checks follow the bytes no field names.
      {std::string(common::kMonstersFileName), FileChange::kRecordsInPlace, gamedata::kMonsterRecordSize,
       kWholeMonsterRecord},
      {std::string(kMergedFileName), FileChange::kReplacedWhole, gamedata::kMonsterRecordSize, {}},
      {std::string(kMergeLogName), FileChange::kReplacedWhole, 0, {}},
  };
  return rules;
}

}  // namespace randomkeys
