#pragma once
// The fixture of the program's tests: a demo game with drive C mapped to a directory
// holding the default directories, and a scripted console to run sessions on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "fileio/dos_path.h"
#include "tests/support/temp_dir.h"
#include "tests/zuverir/zuverir_session.h"

namespace zuvertest {

class ZuverirTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeTournamentWorld(game.Path(), driveC.Path()); }
  void TearDown() override { fileio::SetDriveMap({}); }

  int Run(const Script& script, const std::vector<std::string>& args = {}) {
    return RunZuverirSession(game.Path(), backend, script, args);
  }
  // Runs a script that stops inside the program, so that its screen can be looked at.
  void RunUntilOutOfKeys(const Script& script) {
    EXPECT_THROW(Run(script), console::ScriptExhausted);
  }
  std::string Text(const std::vector<std::uint8_t>& bytes) const { return {bytes.begin(), bytes.end()}; }
  std::string GameText(const std::string& name) const { return Text(game.ReadFile(name)); }

  testsupport::TempDir game;
  testsupport::TempDir driveC;
  console::ScriptedBackend backend;
};

}  // namespace zuvertest
