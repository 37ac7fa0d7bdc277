/*
 * Writes a demo world into the fixture's directory, drives the editor over it with scripted keys,
 * and reads and writes its record files directly. Each record access opens the file anew, so a
 * test sees what the editor left on disk. The usual order is to prepare records, take a Files()
 * snapshot, run keys, then compare; records put after the snapshot would count as changes.
 */
#include "tests/players/player_fixture.h"

#include <algorithm>

#include "common/name_tables.h"
#include "fileio/record_file.h"
#include "tests/players/player_session.h"
#include "tools/tarnworld/demo_world.h"

namespace playertest {

namespace {

template <typename Record>
Record ReadAt(const std::string& path, std::size_t size, int n) {
  const auto file = fileio::RecordFile::Open(path, size, fileio::RecordFile::Access::kReadOnly);
  Record record;
  file.Read(static_cast<std::uint32_t>(n), record.bytes);
  return record;
}

template <typename Record>
void WriteAt(const std::string& path, std::size_t size, int n, const Record& record) {
  auto file = fileio::RecordFile::Open(path, size);
  file.Write(static_cast<std::uint32_t>(n), record.bytes);
  file.Close();
}

// The files a snapshot covers. A change to a file not listed goes unnoticed, and looking it up
// with at() throws.
const char* const kWatchedFiles[] = {"USERFILE.TN", "BANK.TN", "SQUADRON.TN", "PRISON.TN", "BASES.TN",
                                     "FRONTIER.TN"};

}  // namespace

PlayerEditorTest::PlayerEditorTest() { worldgen::WriteDemoWorld(dir.Path(), {}); }

int PlayerEditorTest::Run(const std::string& keys, const std::vector<std::string>& args) {
  return RunEditorSession(dir.Path(), backend, "x " + keys, args);
}

// The keys must run out while the program still waits; a run that ends by itself fails the test.
void PlayerEditorTest::RunUntilWaiting(const std::string& keys, const std::vector<std::string>& args) {
  EXPECT_THROW(RunEditorSession(dir.Path(), backend, "x " + keys, args), console::ScriptExhausted);
}

// Each call has a backend of its own, so a test can hold several stopped screens at once. The
// directory is shared: what the editor wrote before it stopped stays for later runs.
std::unique_ptr<console::ScriptedBackend> PlayerEditorTest::Stopped(const std::string& keys,
                                                                   const std::vector<std::string>& args, int rows) {
  auto own = std::make_unique<console::ScriptedBackend>();
  own->SetAvailableRows(rows);
  EXPECT_THROW(RunEditorSession(dir.Path(), *own, "x " + keys, args), console::ScriptExhausted) << keys;
  return own;
}

gamedata::PlayerRecord PlayerEditorTest::Player(int n) const {
  return ReadAt<gamedata::PlayerRecord>(dir.File("USERFILE.TN"), gamedata::kPlayerRecordSize, n);
}
void PlayerEditorTest::PutPlayer(int n, const gamedata::PlayerRecord& player) const {
  WriteAt(dir.File("USERFILE.TN"), gamedata::kPlayerRecordSize, n, player);
}
gamedata::SquadronRecord PlayerEditorTest::Squadron(int n) const {
  return ReadAt<gamedata::SquadronRecord>(dir.File("SQUADRON.TN"), gamedata::kSquadronRecordSize, n);
}
void PlayerEditorTest::PutSquadron(int n, const gamedata::SquadronRecord& squadron) const {
  WriteAt(dir.File("SQUADRON.TN"), gamedata::kSquadronRecordSize, n, squadron);
}
gamedata::PrisonRecord PlayerEditorTest::Cell(int n) const {
  return ReadAt<gamedata::PrisonRecord>(dir.File("PRISON.TN"), gamedata::kPrisonRecordSize, n);
}
void PlayerEditorTest::PutCell(int n, const gamedata::PrisonRecord& cell) const {
  WriteAt(dir.File("PRISON.TN"), gamedata::kPrisonRecordSize, n, cell);
}
gamedata::BaseRecord PlayerEditorTest::Base(int n) const {
  return ReadAt<gamedata::BaseRecord>(dir.File("BASES.TN"), gamedata::kBaseRecordSize, n);
}
void PlayerEditorTest::PutBase(int n, const gamedata::BaseRecord& base) const {
  WriteAt(dir.File("BASES.TN"), gamedata::kBaseRecordSize, n, base);
}
gamedata::BankAccount PlayerEditorTest::Account(int n) const {
  return ReadAt<gamedata::BankAccount>(dir.File("BANK.TN"), gamedata::kBankRecordSize, n);
}
void PlayerEditorTest::PutAccount(int n, const gamedata::BankAccount& account) const {
  WriteAt(dir.File("BANK.TN"), gamedata::kBankRecordSize, n, account);
}

// Tries slots in ascending order, one call each, and stops at the first match; PlainPlayer counts
// inside its test and relies on this. 0 means no match.
int PlayerEditorTest::FindPlayer(const std::function<bool(const gamedata::PlayerRecord&)>& test) const {
  for (int n = gamedata::kFirstPlayer; n <= gamedata::kLastPlayer; ++n) {
    if (test(Player(n))) return n;
  }
  return 0;
}

int PlayerEditorTest::PlainPlayer(int skip) const {
  using P = gamedata::PlayerRecord;
  std::vector<std::string> owners, borrowers;
  for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) owners.push_back(Get(Base(n), gamedata::BaseRecord::kOwnerName));
  for (int n = gamedata::kFirstAccount; n <= gamedata::kLastAccount; ++n) {
    borrowers.push_back(Get(Account(n), gamedata::BankAccount::kAccountName));
  }
  return FindPlayer([&](const P& p) {
    const std::string handle = Get(p, P::kHandle);
    // Handle, real name and password are filled so that a save is not refused; with no squadron,
    // base or bank account, a rename or delete starts without ties to those files.
    const bool plain = !handle.empty() && !Get(p, P::kRealName).empty() && !Get(p, P::kPassword).empty() &&
                       Get(p, P::kSquadron) == 0 && Get(p, P::kLocation) != gamedata::kLocationHydritePrison &&
                       std::find(owners.begin(), owners.end(), handle) == owners.end() &&
                       std::find(borrowers.begin(), borrowers.end(), handle) == borrowers.end();
    // Only a plain player reaches the countdown, as && stops early. With skip 1 the first plain
    // player compares 1 and leaves 0; the second compares 0 and is taken.
    return plain && skip-- == 0;
  });
}

Snapshot PlayerEditorTest::Files() const {
  Snapshot files;
  for (const char* name : kWatchedFiles) files[name] = dir.ReadFile(name);
  return files;
}

::testing::AssertionResult PlayerEditorTest::DataFilesUnchanged(const Snapshot& before) const {
  std::string changed;
  for (const auto& [name, bytes] : Files()) {
    // FRONTIER.TN is left out because a session logs its start and end there, whether or not a
    // player changes.
    if (name != "FRONTIER.TN" && bytes != before.at(name)) changed += " " + name;
  }
  if (changed.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "changed:" << changed;
}

std::vector<gamedata::NewsRecord> PlayerEditorTest::NewsSince(const Snapshot& before) const {
  // The old file's length is where the new records begin; an empty old entry gives all the news.
  return testsupport::NewsRecordsFrom(dir.ReadFile("FRONTIER.TN"), before.at("FRONTIER.TN").size());
}

}  // namespace playertest
