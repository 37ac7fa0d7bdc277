/*
 * Sets up a demo game directory for each test and lets the test arrange and inspect its records
 * around runs of the editor. Each record access opens the data file by path again, so a lookup
 * after a run sees what that run left on disk, and no record is cached between calls. The searches
 * for bases, players and squares are built on those single-record reads. A test arranges its
 * records first, takes a snapshot if it wants to compare, runs the editor, then reads back.
 */
#include "tests/bases/base_fixture.h"

#include <algorithm>

#include "fileio/record_file.h"
#include "tests/bases/base_session.h"
#include "tools/tarnworld/demo_world.h"

namespace basetest {

namespace {

using gamedata::BaseRecord;
using gamedata::Get;
using gamedata::PlayerRecord;
using gamedata::Set;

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

// Compares the level as well as X and Y, since equal coordinates on two levels are different
// squares.
bool SameSquare(const PlayerRecord& player, const BaseRecord& base) {
  return Get(player, PlayerRecord::kXCoord) == Get(base, BaseRecord::kBaseX) &&
         Get(player, PlayerRecord::kYCoord) == Get(base, BaseRecord::kBaseY) &&
         Get(player, PlayerRecord::kMapLevel) == Get(base, BaseRecord::kBaseMapLevel);
}

}  // namespace

BaseEditorTest::BaseEditorTest() { worldgen::WriteDemoWorld(dir.Path(), {}); }

// The leading "x " is added here, so `keys` must not bring its own, as the full session scripts
// do. The script goes to the fixture's shared `backend`.
int BaseEditorTest::Run(const std::string& keys) { return RunEditorSession(dir.Path(), backend, "x " + keys); }

std::unique_ptr<console::ScriptedBackend> BaseEditorTest::Stopped(const std::string& keys,
                                                                 const std::vector<std::string>& args) {
  // A fresh backend per call keeps scripts and screens of several stopped runs apart within one
  // test.
  auto own = std::make_unique<console::ScriptedBackend>();
  // EXPECT_THROW does not end the test, so the backend is returned even when the program ended
  // early.
  EXPECT_THROW(RunEditorSession(dir.Path(), *own, "x " + keys, args), console::ScriptExhausted) << keys;
  return own;
}

BaseRecord BaseEditorTest::Base(int n) const {
  return ReadAt<BaseRecord>(dir.File("BASES.TN"), gamedata::kBaseRecordSize, n);
}
void BaseEditorTest::PutBase(int n, const BaseRecord& base) const {
  WriteAt(dir.File("BASES.TN"), gamedata::kBaseRecordSize, n, base);
}
PlayerRecord BaseEditorTest::Player(int n) const {
  return ReadAt<PlayerRecord>(dir.File("USERFILE.TN"), gamedata::kPlayerRecordSize, n);
}
void BaseEditorTest::PutPlayer(int n, const PlayerRecord& player) const {
  WriteAt(dir.File("USERFILE.TN"), gamedata::kPlayerRecordSize, n, player);
}

std::vector<int> BaseEditorTest::NamedBases() const {
  std::vector<int> named;
  for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) {
    if (gamedata::BaseExists(Base(n))) named.push_back(n);
  }
  return named;
}

int BaseEditorTest::BaseWithPlayers() const {
  for (int n : NamedBases()) {
    if (!PlayersInside(n).empty()) return n;
  }
  return 0;
}

std::vector<int> BaseEditorTest::PlayersInside(int n) const {
  const BaseRecord base = Base(n);
  std::vector<int> inside;
  for (int slot = gamedata::kFirstPlayer; slot <= gamedata::kLastPlayer; ++slot) {
    const PlayerRecord player = Player(slot);
    // The location alone does not say which base the player is in; the square has to match too.
    if (!gamedata::IsFreeSlot(player) && Get(player, PlayerRecord::kLocation) == gamedata::kLocationPlayerBase &&
        SameSquare(player, base)) {
      inside.push_back(slot);
    }
  }
  return inside;
}

void BaseEditorTest::PlacePlayer(int slot, int n, int location) const {
  const BaseRecord base = Base(n);
  // Starts from the record on disk, so all fields but the location and the square keep their
  // values.
  PlayerRecord player = Player(slot);
  Set(player, PlayerRecord::kLocation, static_cast<std::uint8_t>(location));
  Set(player, PlayerRecord::kXCoord, Get(base, BaseRecord::kBaseX));
  Set(player, PlayerRecord::kYCoord, Get(base, BaseRecord::kBaseY));
  Set(player, PlayerRecord::kMapLevel, Get(base, BaseRecord::kBaseMapLevel));
  PutPlayer(slot, player);
}

int BaseEditorTest::PlayerOutside(int skip) const {
  for (int slot = gamedata::kFirstPlayer; slot <= gamedata::kLastPlayer; ++slot) {
    const PlayerRecord player = Player(slot);
    if (gamedata::IsFreeSlot(player) || Get(player, PlayerRecord::kLocation) == gamedata::kLocationPlayerBase) continue;
    const std::vector<int> named = NamedBases();
    if (std::any_of(named.begin(), named.end(), [&](int n) { return SameSquare(player, Base(n)); })) continue;
    // `skip` goes down only for slots that passed both checks: with 1, the first match is passed
    // over and the second returned.
    if (skip-- == 0) return slot;
  }
  return 0;
}

BaseEditorTest::Square BaseEditorTest::FreeSquare(int skip) const {
  for (int level = 1; level <= 5; ++level) {
    for (int x = 2; x <= 24; ++x) {
      bool taken = false;
      for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase && !taken; ++n) {
        const BaseRecord base = Base(n);
        // Compares with every base record, named or not, so a square still held in a nameless
        // record counts as taken. Candidates all lie in row 2: X from 2 to 24 on levels 1 to 5,
        // 115 squares at most.
        taken = Get(base, BaseRecord::kBaseX) == x && Get(base, BaseRecord::kBaseY) == 2 &&
                Get(base, BaseRecord::kBaseMapLevel) == level;
      }
      if (!taken && skip-- == 0) return {x, 2, level};
    }
  }
  return {0, 0, 0};
}

Snapshot BaseEditorTest::Files() const {
  Snapshot files;
  for (const char* name : {"USERFILE.TN", "BASES.TN", "FRONTIER.TN"}) files[name] = dir.ReadFile(name);
  return files;
}

std::vector<std::string> BaseEditorTest::NewsSince(const Snapshot& before) const {
  std::vector<std::string> lines;
  for (const gamedata::NewsRecord& record :
       testsupport::NewsRecordsFrom(dir.ReadFile("FRONTIER.TN"), before.at("FRONTIER.TN").size())) {
    lines.push_back(record.Text());
  }
  return lines;
}

std::string NoticeAt(const console::ScriptedBackend& screen, std::string_view notice, int row) {
  const int length = static_cast<int>(notice.size());
  // Centres on column 36: a notice of 30 characters starts at 36 - 15 = 21, and one of 7 at 36 - 3
  // = 33, the half being rounded down.
  return screen.TextAt(36 - length / 2, row, length);
}

std::string Load(int n) { return "F1 \"" + std::to_string(n) + "\" Enter "; }

}  // namespace basetest
