/*
 * Builds a demo game directory for each test, drives the map editor in it with scripted keys, and
 * reads back the screen, the map files and the news log. Run and RunUntilWaiting use the fixture's
 * own backend, RunAgain and Stopped a new one per call, but they all work on the same directory,
 * so what one run saves the next one finds. OpenKeys looks at the directory when it is called, so
 * the files must be in place before its keys are built.
 */
#include "tests/mapedit/map_fixture.h"

#include <algorithm>
#include <filesystem>

#include "maps/terrain.h"
#include "tests/mapedit/map_session.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/mapedit/map_file_list.h"

namespace maptest {

MapEditorTest::MapEditorTest() {
  worldgen::WriteDemoWorld(dir.Path(), {});
  backend.SetAvailableRows(50);
  // The news log grows with every run; on its way it would pass through the sizes of a
  // map (3712 to 3839 bytes) and join the file list. It starts beyond them.
  Bytes news = File("FRONTIER.TN");
  // Adds whole records with a text length of 0 in byte 1, the layout NewsSince reads.
  while (news.size() < 3840) {
    Bytes line(gamedata::kNewsRecordSize, ' ');
    line[0] = 'S';
    line[1] = 0;
    news.insert(news.end(), line.begin(), line.end());
  }
  PutFile("FRONTIER.TN", news);
}

int MapEditorTest::Run(const std::string& keys) { return RunMapEditorSession(dir.Path(), backend, "x " + keys); }

int MapEditorTest::RunAgain(const std::string& keys) {
  console::ScriptedBackend fresh;
  fresh.SetAvailableRows(50);
  return RunMapEditorSession(dir.Path(), fresh, "x " + keys);
}

// Passes only if the session runs out of keys; a session that ends by itself fails the
// expectation.
void MapEditorTest::RunUntilWaiting(const std::string& keys) {
  EXPECT_THROW(RunMapEditorSession(dir.Path(), backend, "x " + keys), console::ScriptExhausted) << keys;
}

std::unique_ptr<console::ScriptedBackend> MapEditorTest::Stopped(const std::string& keys, int rows) {
  auto own = std::make_unique<console::ScriptedBackend>();
  own->SetAvailableRows(rows);
  EXPECT_THROW(RunMapEditorSession(dir.Path(), *own, "x " + keys), console::ScriptExhausted) << keys;
  return own;
}

// The 17 characters have room for two-digit coordinates, as in "Compass (10,10,1)"; the cut after
// the bracket drops what follows a shorter one. With no bracket, npos + 1 is 0 and the result is
// empty.
std::string MapEditorTest::Compass(const console::ScriptedBackend& shown) {
  const std::string text = shown.TextAt(32, 2, 17);
  return text.substr(0, text.find(')') + 1);
}

std::string MapEditorTest::OpenKeys(const std::string& name) const {
  const std::vector<std::string> listed = wardesk::ListMapFiles(dir.Path() + "/");
  const auto it = std::find(listed.begin(), listed.end(), name);
  EXPECT_NE(it, listed.end()) << name << " is not listed";
  // The place counts from 1: with only the demo's five maps, VUVIRED.MAP is entry 5.
  return "T F1 " + ListEntryKeys(static_cast<int>(it - listed.begin()) + 1);
}

Bytes MapEditorTest::WriteTestMap(const FeaturePlan& plan, const std::string& name) const {
  Bytes bytes(maps::kFiveLevelMapBytes, kFlat);
  if (plan.complexOnLevel1) bytes[CellOffset(1, kFeatureX, kFeatureY)] = maps::kComplexCode;
  if (plan.prisonOnLevel3) bytes[CellOffset(3, kFeatureX, kFeatureY)] = maps::kPrisonCode;
  if (plan.airBaseOnLevel5) bytes[CellOffset(5, kFeatureX, kFeatureY)] = maps::kAirBaseCode;
  PutFile(name, bytes);
  return bytes;
}

maps::MapGrid MapEditorTest::Level(const std::string& name, int level) const {
  const Bytes bytes = File(name);
  maps::MapGrid grid;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(maps::LevelOffset(level)), maps::kLevelBytes,
              grid.cells.begin());
  return grid;
}

Snapshot MapEditorTest::Files() const {
  Snapshot files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "FRONTIER.TN") files[name] = File(name);
  }
  return files;
}

std::vector<std::string> MapEditorTest::NewsSince(std::size_t newsStart) const {
  const Bytes news = File("FRONTIER.TN");
  std::vector<std::string> lines;
  // Steps by whole records, so newsStart must lie on a record boundary; an incomplete record at
  // the end is left out.
  for (std::size_t at = newsStart; at + gamedata::kNewsRecordSize <= news.size(); at += gamedata::kNewsRecordSize) {
    lines.emplace_back(reinterpret_cast<const char*>(&news[at + 2]), news[at + 1]);
  }
  return lines;
}

std::vector<std::size_t> MapEditorTest::Differences(const Bytes& a, const Bytes& b) {
  std::vector<std::size_t> offsets;
  // Compares only the length both have, so a change of size needs its own check.
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) offsets.push_back(i);
  }
  return offsets;
}

std::size_t CellOffset(int level, int x, int y) { return maps::LevelOffset(level) + maps::CellIndex(x, y); }

}  // namespace maptest
