// Values from damaged records on the editors' screens: a text at full capacity behind a
// length byte of 255, numbers at the ends of their types, control bytes inside a name.
// A map file's name far longer than a DOS name. Each case damages one field of a demo
// game, runs the editor to the screen that shows it, and compares that screen cell by
// cell with the screen of the sound game: only the cells of the field's own columns may
// differ. Leaving without saving keeps every damaged byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "fileio/record_file.h"
#include "gamedata/bank_account.h"
#include "gamedata/control_record.h"
#include "gamedata/monster_record.h"
#include "gamedata/player_record.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/shell/editor_program.h"
#include "wardesk/toolkit/field_width.h"

namespace wardesk {
namespace {

using gamedata::FieldSpec;
using Bytes = std::vector<std::uint8_t>;

constexpr int kPlayer = 1;    // a player of the demo game, with a bank account put beside him
constexpr int kMonster = 11;  // the first monster of map level 1

// One record of a game file, changed in place by `damage`.
void DamageRecord(const std::string& path, std::size_t size, int n, const std::function<void(Bytes&)>& damage) {
  auto file = fileio::RecordFile::Open(path, size);
  Bytes bytes(size);
  file.Read(static_cast<std::uint32_t>(n), bytes);
  damage(bytes);
  file.Write(static_cast<std::uint32_t>(n), bytes);
  file.Close();
}

// A text field as a damaged file holds it: a length byte of 255 and `fill` in every place.
void FullText(Bytes& bytes, const FieldSpec& field, char fill = 'W', int element = 1) {
  const std::size_t at = gamedata::ElementOffset(field, element);
  bytes[at] = 255;
  for (int k = 1; k <= field.capacity; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(fill);
}

// Every element of a number field at `value`.
void AllElements(Bytes& bytes, const FieldSpec& field, std::int64_t value) {
  for (int k = 1; k <= field.count; ++k) gamedata::WriteNumber(bytes, field, value, k);
}

// The cells of one field on the screen.
struct FieldCells {
  int row, firstColumn, lastColumn;
};

struct DamageCase {
  const char* name;
  int rows;           // the terminal's rows: 50 for the tall screen, 25 for the normal one
  std::string keys;   // from the main menu to the screen, which then waits for a key
  std::string leave;  // from that screen out of the program, saving nothing; empty for a
                      // screen that writes its files when it is left
  std::function<void(const testsupport::TempDir&)> damage;
  std::vector<FieldCells> fields;  // the first is the value wider than its field; a spinner
                                   // behind a name moves with it
  bool cut;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Damages record `n` of `file`.
std::function<void(const testsupport::TempDir&)> Poke(std::string file, std::size_t size, int n,
                                                      std::function<void(Bytes&)> damage) {
  return [=](const testsupport::TempDir& dir) { DamageRecord(dir.File(file), size, n, damage); };
}

std::function<void(const testsupport::TempDir&)> RenameMap(std::string to) {
  return [=](const testsupport::TempDir& dir) {
    std::filesystem::rename(dir.File("VUVIRED.MAP"), dir.File(to));
  };
}

// The game directory reached through a long name: a link to it, named in the configuration.
void LongGamePath(const testsupport::TempDir& dir) {
  const std::string linkName = "THE-GAME-DIRECTORY-UNDER-A-LONG-NAME";
  std::filesystem::create_directory_symlink(dir.Path(), dir.File(linkName));
  const std::string config = dir.File("TNCONFIG.DAT");
  std::ifstream in(config, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string path = dir.Path() + "/\r\n";
  const std::size_t at = text.find("\n" + path);
  ASSERT_NE(at, std::string::npos) << "the configuration names no game directory";
  text.replace(at + 1, path.size(), dir.Path() + "/" + linkName + "/\r\n");
  std::ofstream(config, std::ios::binary) << text;
}

std::string LoadPlayer() { return "P F1 \"" + std::to_string(kPlayer) + "\" Enter "; }
// The demo map VUVIRED.MAP, the last of the file list, loaded.
const std::string kLoadMap = "T F1 Down Right Enter ";

using P = gamedata::PlayerRecord;
using M = gamedata::MonsterRecord;
using C = gamedata::ControlRecord;
using A = gamedata::BankAccount;
constexpr int kLong = std::numeric_limits<std::int32_t>::min();
constexpr int kShort = std::numeric_limits<std::int16_t>::min();

auto PlayerDamage(std::function<void(Bytes&)> damage) {
  return Poke("USERFILE.TN", gamedata::kPlayerRecordSize, kPlayer, std::move(damage));
}
auto AccountDamage(std::function<void(Bytes&)> damage) {
  return Poke("BANK.TN", gamedata::kBankRecordSize, 1, std::move(damage));
}

const auto kLongRealName = PlayerDamage([](Bytes& b) { FullText(b, P::kRealName.spec); });
const auto kVaccines = PlayerDamage([](Bytes& b) { AllElements(b, P::kVaccines.spec, 255); });
const auto kInfluxDoses = PlayerDamage([](Bytes& b) { AllElements(b, P::kInfluxDosage.spec, 255); });

const std::vector<DamageCase>& Cases() {
  static const std::vector<DamageCase> cases = {
      // The player panel: the value runs from column 49 to the frame at 75.
      {"RealNameTall", 50, LoadPlayer(), "Esc Esc Esc", kLongRealName, {{6, 49, 74}}, true},
      {"RealNameNormal", 25, LoadPlayer(), "Esc Esc Esc", kLongRealName, {{5, 49, 74}}, true},
      {"ControlBytesInRealName", 50, LoadPlayer(), "Esc Esc Esc",
       PlayerDamage([](Bytes& b) { gamedata::WriteText(b, P::kRealName.spec, "AB\rCD\nEF\bGH\a"); }),
       {{6, 49, 74}}, false},
      {"VaccinesTall", 50, LoadPlayer(), "Esc Esc Esc", kVaccines, {{38, 49, 74}}, true},
      {"VaccinesNormal", 25, LoadPlayer() + "Tab", "Esc Esc Esc", kVaccines, {{20, 49, 74}}, true},
      {"InfluxDosesTall", 50, LoadPlayer(), "Esc Esc Esc", kInfluxDoses, {{40, 49, 74}}, true},
      {"InfluxDosesNormal", 25, LoadPlayer() + "Tab Tab", "Esc Esc Esc", kInfluxDoses, {{5, 49, 74}}, true},
      {"LastLoginTall", 50, LoadPlayer(), "Esc Esc Esc", PlayerDamage([](Bytes& b) {
         for (const FieldSpec& f : {P::kLastDay.spec, P::kLastHour.spec, P::kLastMinute.spec}) AllElements(b, f, kShort);
       }),
       {{41, 49, 74}}, true},
      // The roster: the real name from column 36 up to the handle at 55.
      {"RosterRealName", 50, "P F2", "S Esc Esc", kLongRealName, {{8, 36, 54}}, true},
      // The loan screen in the menu panel: the value from column 20 up to the frame at 27.
      {"LoanAmountTall", 50, LoadPlayer() + "U", "",
       AccountDamage([](Bytes& b) { gamedata::WriteNumber(b, A::kLoanAmount.spec, kLong); }), {{10, 20, 26}}, true},
      {"FinesDueNormal", 25, LoadPlayer() + "U", "",
       AccountDamage([](Bytes& b) { gamedata::WriteNumber(b, A::kFinesDue.spec, kLong); }), {{10, 20, 26}}, true},
      // The monster's description box: a line from column 6 up to the box's frame at 75.
      {"MonsterDescription", 25, "M F1 \"" + std::to_string(kMonster) + "\" Enter M", "Enter Esc Esc Esc",
       Poke("MONSTERS.DAT", gamedata::kMonsterRecordSize, kMonster,
            [](Bytes& b) { FullText(b, M::kDescription.spec, 'W', 2); }),
       {{19, 6, 74}}, true},
      // The wasteland values: from column 52 to the frame.
      {"OracleTalks", 25, "W", "Esc Esc",
       Poke("CONTROL.TN", gamedata::kControlRecordSize, 0,
            [](Bytes& b) { AllElements(b, C::kOracleMonsters.spec, kShort); }),
       {{19, 52, 74}}, true},
      // The game directory's path above the map file list: from column 44 to the frame.
      {"GamePathAboveMapFiles", 25, "T F1", "Esc Esc Esc", LongGamePath, {{5, 44, 74}}, true},
      // A map file's long name: saved, in the menu panel before the spinner and at the end
      // of row 23; written out as a listing, in the menu panel before the spinner.
      {"MapNameSaved", 25, kLoadMap + "F4 y Enter", "", RenameMap("VUVIRED-AND-THE-LONG-ROAD-NORTH.MAP"),
       {{17, 6, 21}, {17, 22, 26}, {23, 39, 80}}, true},
      {"MapListingName", 25, kLoadMap + "F6", "", RenameMap("VUVIRED-AND-THE-LONG-ROAD-NORTH.MAP"),
       {{16, 7, 21}, {16, 22, 26}}, true},
  };
  return cases;
}

bool InAField(const DamageCase& c, int column, int row) {
  for (const FieldCells& f : c.fields) {
    if (row == f.row && column >= f.firstColumn && column <= f.lastColumn) return true;
  }
  return false;
}

using GameFiles = std::map<std::string, Bytes>;

class DamagedRecordTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  DamagedRecordTest() {
    worldgen::WriteDemoWorld(dir.Path(), {});
    // The player's account is the first of the bank, so that the loan screen shows it.
    Bytes handle(gamedata::kPlayerRecordSize);
    DamageRecord(dir.File("USERFILE.TN"), gamedata::kPlayerRecordSize, kPlayer, [&](Bytes& b) { handle = b; });
    DamageRecord(dir.File("BANK.TN"), gamedata::kBankRecordSize, 1, [&](Bytes& b) {
      gamedata::WriteText(b, A::kAccountName.spec, gamedata::ReadText(handle, P::kHandle.spec));
    });
  }

  // The editor run from the title screen until it waits for a key after `keys`.
  std::unique_ptr<console::ScriptedBackend> Stopped(const std::string& keys, int rows) {
    auto backend = std::make_unique<console::ScriptedBackend>();
    backend->SetAvailableRows(rows);
    testsupport::ScopedCurrentDir inDir(dir.Path());
    console::Console con(*backend);
    backend->AddKeys("x " + keys);
    EXPECT_THROW(RunEditor(con, {}), console::ScriptExhausted) << keys;
    return backend;
  }

  int Run(const std::string& keys) {
    console::ScriptedBackend backend;
    testsupport::ScopedCurrentDir inDir(dir.Path());
    console::Console con(backend);
    backend.AddKeys("x " + keys);
    return RunEditor(con, {});
  }

  // Every file of the game directory but the news log, which the editor always writes
  // (a link to a directory is no file).
  GameFiles DataFiles() const {
    GameFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name != "FRONTIER.TN") files[name] = dir.ReadFile(name);
    }
    return files;
  }

  testsupport::TempDir dir;
};

TEST_P(DamagedRecordTest, ValueStaysInsideItsField) {
  const DamageCase& c = GetParam();
  const auto sound = Stopped(c.keys, c.rows);
  c.damage(dir);
  const auto damaged = Stopped(c.keys, c.rows);

  const console::ScreenModel& before = sound->Shown();
  const console::ScreenModel& after = damaged->Shown();
  ASSERT_EQ(before.Rows(), after.Rows());
  for (int row = 1; row <= after.Rows(); ++row) {
    for (int column = 1; column <= console::ScreenModel::kColumns; ++column) {
      if (InAField(c, column, row)) continue;
      EXPECT_EQ(before.At(column, row), after.At(column, row))
          << "column " << column << ", row " << row << ": '" << damaged->TextAt(1, row, 80) << "'";
    }
  }
  if (c.cut) {
    const FieldCells& wide = c.fields.front();
    EXPECT_EQ(after.At(wide.lastColumn, wide.row).ch, kCutMark) << damaged->TextAt(1, wide.row, 80);
  }
}

// The cases whose screens write nothing when they are left.
std::vector<DamageCase> CasesLeftWithoutWriting() {
  std::vector<DamageCase> cases;
  for (const DamageCase& c : Cases()) {
    if (!c.leave.empty()) cases.push_back(c);
  }
  return cases;
}

class LeavingDamagedRecordTest : public DamagedRecordTest {};

// Looking at every damaged value and leaving without a save writes none of them back.
TEST_P(LeavingDamagedRecordTest, KeepsTheDamagedBytes) {
  const DamageCase& c = GetParam();
  c.damage(dir);
  const GameFiles damaged = DataFiles();
  EXPECT_EQ(Run(c.keys + " " + c.leave), 0);
  EXPECT_EQ(DataFiles(), damaged);
}

const auto kCaseName = [](const auto& param) { return std::string(param.param.name); };
INSTANTIATE_TEST_SUITE_P(Fields, DamagedRecordTest, ::testing::ValuesIn(Cases()), kCaseName);
INSTANTIATE_TEST_SUITE_P(Fields, LeavingDamagedRecordTest, ::testing::ValuesIn(CasesLeftWithoutWriting()), kCaseName);

}  // namespace
}  // namespace wardesk
