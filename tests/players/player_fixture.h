#pragma once
// A demo game directory for player-editor tests: records read and written by number,
// snapshots of the files the editor touches, and runs of the editor program over it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_dir.h"

namespace playertest {

using testsupport::ChangedOffsets;
using testsupport::ChangedOutside;

using Bytes = std::vector<std::uint8_t>;
using Snapshot = std::map<std::string, Bytes>;

class PlayerEditorTest : public ::testing::Test {
 protected:
  PlayerEditorTest();

  // Runs the program from the title screen on; `keys` must end it.
  int Run(const std::string& keys, const std::vector<std::string>& args = {});
  // Runs until the script is used up and the program waits for another key.
  void RunUntilWaiting(const std::string& keys, const std::vector<std::string>& args = {});
  // The same on a backend of its own, for tests that run the program several times.
  std::unique_ptr<console::ScriptedBackend> Stopped(const std::string& keys,
                                                    const std::vector<std::string>& args = {}, int rows = 50);

  gamedata::PlayerRecord Player(int n) const;
  void PutPlayer(int n, const gamedata::PlayerRecord& player) const;
  gamedata::SquadronRecord Squadron(int n) const;
  void PutSquadron(int n, const gamedata::SquadronRecord& squadron) const;
  gamedata::PrisonRecord Cell(int n) const;
  void PutCell(int n, const gamedata::PrisonRecord& cell) const;
  gamedata::BaseRecord Base(int n) const;
  void PutBase(int n, const gamedata::BaseRecord& base) const;
  gamedata::BankAccount Account(int n) const;
  void PutAccount(int n, const gamedata::BankAccount& account) const;

  // The first player slot for which `test` holds, or 0.
  int FindPlayer(const std::function<bool(const gamedata::PlayerRecord&)>& test) const;
  // A player with handle, real name and password, in no squadron, in no prison, owning
  // no base and with no loan: his changes reach no other file.
  int PlainPlayer(int skip = 0) const;

  // "USERFILE.TN", "BANK.TN", "SQUADRON.TN", "PRISON.TN", "BASES.TN" and "FRONTIER.TN".
  Snapshot Files() const;
  // Whether every data file but the news log is as in `before`; names those that are not.
  ::testing::AssertionResult DataFilesUnchanged(const Snapshot& before) const;
  // The news lines written after `before` was taken.
  std::vector<gamedata::NewsRecord> NewsSince(const Snapshot& before) const;

  // Shown screen text and attributes.
  std::string TextAt(int column, int row, int length) const { return backend.TextAt(column, row, length); }
  int Colour(int column, int row) const { return backend.AttrAt(column, row) & 0x0F; }
  int ShownRows() const { return backend.Shown().Rows(); }

  testsupport::TempDir dir;
  console::ScriptedBackend backend;
};

}  // namespace playertest
