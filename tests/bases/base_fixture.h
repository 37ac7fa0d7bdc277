#pragma once
// A demo game directory for base-editor tests: base and player records read and written
// by number, the players inside a base, snapshots of the files the editor touches, and
// runs of the editor program over it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "gamedata/base_record.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_dir.h"

namespace basetest {

using testsupport::ChangedOffsets;
using testsupport::ChangedOutside;

using Bytes = std::vector<std::uint8_t>;
using Snapshot = std::map<std::string, Bytes>;

class BaseEditorTest : public ::testing::Test {
 protected:
  BaseEditorTest();

  // Runs the program from the title screen on; `keys` must end it.
  int Run(const std::string& keys);
  // Runs until the script is used up and the program waits for another key; the
  // screen is then on the returned backend.
  std::unique_ptr<console::ScriptedBackend> Stopped(const std::string& keys, const std::vector<std::string>& args = {});

  gamedata::BaseRecord Base(int n) const;
  void PutBase(int n, const gamedata::BaseRecord& base) const;
  gamedata::PlayerRecord Player(int n) const;
  void PutPlayer(int n, const gamedata::PlayerRecord& player) const;

  // The bases with a name, by number.
  std::vector<int> NamedBases() const;
  // The first named base with at least one player inside; 0 when there is none.
  int BaseWithPlayers() const;
  // The player slots inside base `n` as it stands on disk.
  std::vector<int> PlayersInside(int n) const;
  // Puts player `slot` at the square of base `n` with `location`.
  void PlacePlayer(int slot, int n, int location) const;
  // A player slot with a handle that is not inside any base and stands in no base square.
  int PlayerOutside(int skip = 0) const;
  // A square (x, y, level) where no base stands.
  struct Square { int x, y, level; };
  Square FreeSquare(int skip = 0) const;

  // "USERFILE.TN", "BASES.TN" and "FRONTIER.TN".
  Snapshot Files() const;
  // The news lines written after `before` was taken.
  std::vector<std::string> NewsSince(const Snapshot& before) const;

  testsupport::TempDir dir;
  console::ScriptedBackend backend;
};

// The text of a notice as ShowNotice centres it on `row` of `screen`.
std::string NoticeAt(const console::ScriptedBackend& screen, std::string_view notice, int row = 24);

// "F1 n Enter": load base n with the editor open.
std::string Load(int n);

}  // namespace basetest
