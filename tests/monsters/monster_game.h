#pragma once
// A tarnworld game for the monster tests, with every byte of "MONSTERS.DAT" that the
// editor never names marked (header bytes outside 45..50, byte 58, the bytes behind
// each text), so that a test sees whether they survive. Also runs the monster editor
// in-process on a scripted console over that game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "tests/support/temp_dir.h"
#include "wardesk/context/program_context.h"

namespace monstertest {

using gamedata::LevelCounts;
using gamedata::MonsterRecord;

class MonsterGame {
 public:
  MonsterGame();

  const std::string& Dir() const { return dir_.Path(); }
  std::string GamePath() const { return dir_.Path() + "/"; }
  const testsupport::TempDir& Files() const { return dir_; }

  std::vector<std::uint8_t> Bytes() const { return dir_.ReadFile("MONSTERS.DAT"); }
  void SetBytes(const std::vector<std::uint8_t>& bytes) const { dir_.WriteFile("MONSTERS.DAT", bytes); }
  MonsterRecord Monster(int n) const;
  void PutMonster(int n, const MonsterRecord& monster) const;
  LevelCounts Counts() const;
  void SetCount(int level, int count) const;
  // Gives level `level` exactly `count` monsters, new ones named "<prefix> <n>".
  void FillLevel(int level, int count, std::string_view prefix = "FILLER") const;
  void EmptySlot(int n) const;
  // The news lines written since the game was made.
  std::vector<std::string> NewsSince(std::size_t records) const;
  std::size_t NewsCount() const;

 private:
  testsupport::TempDir dir_;
};

// A monster named `name` of level `level`, with a few fields set.
MonsterRecord NamedMonster(std::string_view name, int level);

// Record n of a monster file's bytes.
MonsterRecord RecordIn(const std::vector<std::uint8_t>& bytes, int n);

// What is wrong with the level blocks of a monster file, one text per fault (none for a
// sound file): a count beyond its block, an empty record inside a level's used range, a
// used record whose level byte is not its block's.
std::vector<std::string> LevelBlockFaults(const std::vector<std::uint8_t>& bytes);

// Bytes of `a` and `b` that differ, as offsets.
std::vector<std::size_t> DifferingBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// The monster editor on a scripted console over the game, entered directly (the title
// screen and main menu are the shell's tests).
class EditorHarness {
 public:
  explicit EditorHarness(const MonsterGame& game, bool tallScreen = false);

  // Runs the editor with `keys`, which must leave it.
  void Run(std::string_view keys);
  // Runs until the editor waits for a key after `keys`; the screen shows that moment.
  void RunUntilWaiting(std::string_view keys);

  std::string TextAt(int column, int row, int length) const { return backend.TextAt(column, row, length); }
  std::uint8_t ColourAt(int column, int row) const { return backend.AttrAt(column, row) & 0x0F; }
  std::string Row(int row) const { return backend.RowText(row); }

  console::ScriptedBackend backend;
  console::Console con{backend};
  wardesk::ProgramContext ctx{con, {}};

 private:
  std::string dir_;
};

}  // namespace monstertest
