// The editors' added keys and cells against the screens they extend: each case shows one
// screen as it is without the addition in use and again with it, and every cell that
// differs must be one the plain screen leaves empty or dotted (or, for a marked roster
// line, the dot beside it). The added keys are keys that screen otherwise drops.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/shell/editor_program.h"

namespace {

struct ExtensionCase {
  const char* name;
  int rows;
  const char* plain;  // keys that show the screen as it is
  const char* used;   // the same, with the addition in use
  int firstColumn, lastColumn;  // the part of the screen compared
};

class ExtensionCellsTest : public ::testing::TestWithParam<ExtensionCase> {
 protected:
  ExtensionCellsTest() { worldgen::WriteDemoWorld(dir.Path(), {}); }

  std::unique_ptr<console::ScriptedBackend> Stopped(const std::string& keys, int rows) {
    auto backend = std::make_unique<console::ScriptedBackend>();
    backend->SetAvailableRows(rows);
    testsupport::ScopedCurrentDir inDir(dir.Path());
    console::Console con(*backend);
    backend->AddKeys("x " + keys);
    EXPECT_THROW(wardesk::RunEditor(con, {}), console::ScriptExhausted) << keys;
    return backend;
  }

  testsupport::TempDir dir;
};

bool EmptyCell(std::uint8_t ch) { return ch == ' ' || ch == 0xFA; }

TEST_P(ExtensionCellsTest, OnlyEmptyCellsChange) {
  const ExtensionCase& c = GetParam();
  const auto plain = Stopped(c.plain, c.rows);
  const auto used = Stopped(c.used, c.rows);
  const console::ScreenModel& before = plain->Shown();
  const console::ScreenModel& after = used->Shown();
  ASSERT_EQ(before.Rows(), after.Rows());
  int changed = 0;
  for (int row = 1; row <= after.Rows(); ++row) {
    for (int column = c.firstColumn; column <= c.lastColumn; ++column) {
      if (before.At(column, row).ch == after.At(column, row).ch) continue;
      ++changed;
      EXPECT_TRUE(EmptyCell(before.At(column, row).ch))
          << "column " << column << ", row " << row << ": '" << plain->TextAt(1, row, 80) << "' became '"
          << used->TextAt(1, row, 80) << "'";
    }
  }
  EXPECT_GT(changed, 0) << "the addition shows nothing";
}

const ExtensionCase kCases[] = {
    // Up and Down in a roster's pause mark a line: the dot beside it.
    {"PlayerRosterMark50", 50, "P F2", "P F2 Down Down", 1, 80},
    {"PlayerRosterMark25", 25, "P F2", "P F2 Up", 1, 80},
    {"BaseRosterMark", 25, "B F2", "B F2 Down", 1, 80},
    {"MonsterRosterMark", 50, "M F2 \"2\" Enter", "M F2 \"2\" Enter Down", 1, 80},
    // The loaded map's name in the menu panel, against the menu with no map.
    {"MapName25", 25, "T", "T F1 Enter", 1, 27},
    {"MapName50", 50, "T", "T F1 Enter", 1, 27},
};

INSTANTIATE_TEST_SUITE_P(Additions, ExtensionCellsTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
