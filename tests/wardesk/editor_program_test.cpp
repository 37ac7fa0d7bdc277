// The editor's start-up, main menu and every way it ends, run in-process on the
// scripted console over a demo game directory.
#include "wardesk/shell/editor_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "fileio/dos_path.h"
#include "fileio/record_file.h"
#include "gamedata/news_log.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/shell/exit_report.h"

namespace wardesk {
namespace {

// Two cells look the same: same character and colours; a blank shows only its background.
bool LooksTheSame(const console::Cell& a, const console::Cell& b) {
  // Cells with different characters never match, whatever their colours.
  if (a.ch != b.ch) return false;
  // A blank's text colour can't be seen, so attributes 0x07 and 0x0F count as equal here, while
  // two blanks on different backgrounds do not.
  if (a.ch == ' ') return console::Background(a.attr) == console::Background(b.attr);
  return a.attr == b.attr;
}

// Each test gets its own directory, scripted backend and console. The directory holds no game
// until a test calls MakeWorld, and the tests for a missing configuration file rely on that.
class EditorProgramTest : public ::testing::Test {
 protected:
  void MakeWorld(worldgen::WorldOptions options = {}) { worldgen::WriteDemoWorld(dir.Path(), options); }

  // Runs the editor in the game directory; the keys must end the program.
  int Run(const std::string& keys, std::vector<std::string> args = {}) {
    // RunEditor is given no directory, so the current one has to be the game directory while it
    // runs.
    testsupport::ScopedCurrentDir inDir(dir.Path());
    backend.AddKeys(keys);
    return RunEditor(con, args);
  }

  // Runs until the script is used up and the editor waits for one more key.
  void RunUntilWaiting(const std::string& keys) {
    testsupport::ScopedCurrentDir inDir(dir.Path());
    backend.AddKeys(keys);
    // The exception is how a run that would wait for a key comes back to the test. What was drawn
    // up to then stays in the backend for the checks, and a run that ends by itself fails here.
    EXPECT_THROW(RunEditor(con, {}), console::ScriptExhausted);
  }

  // Cuts the news file into whole records in file order, so a test can count them before a run and
  // look at the ones added after it.
  std::vector<gamedata::NewsRecord> News() {
    std::vector<gamedata::NewsRecord> records;
    const auto bytes = dir.ReadFile("FRONTIER.TN");
    // The end of the record is compared with the size, not its start with the size less one
    // record: that subtraction would wrap round for a file shorter than a record. Here such a
    // file, or an empty one, gives no records, and a partial record at the end is left out.
    for (std::size_t at = 0; at + gamedata::kNewsRecordSize <= bytes.size(); at += gamedata::kNewsRecordSize) {
      gamedata::NewsRecord record;
      // The copy length comes from the record's own array, while the loop condition only vouches
      // for kNewsRecordSize bytes, so the array must not be longer than that.
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), record.bytes.size(), record.bytes.begin());
      records.push_back(record);
    }
    return records;
  }

  testsupport::TempDir dir;
  console::ScriptedBackend backend;
  // The console holds on to the backend, so it must be declared after it: members are built in the
  // order they are declared.
  console::Console con{backend};
};

TEST_F(EditorProgramTest, TitleScreenThenMenu) {
  MakeWorld();
  // With no keys at all, the run stops at the first key the editor asks for, which is the one that
  // leaves the title screen.
  RunUntilWaiting("");
  EXPECT_EQ(backend.TextAt(18, 14, 36), "The Editor Utility for Tarnhold Wars");
  EXPECT_EQ(backend.AttrAt(18, 14) & 0x0F, console::kWhite);
  EXPECT_EQ(backend.TextAt(1, 1, 1), "\xC9");
  EXPECT_EQ(backend.TextAt(79, 24, 1), "\xBC");
  EXPECT_EQ(backend.AttrAt(1, 1) & 0x0F, console::kDarkGrey);
  // The BBS name (configuration entry 1, upper-cased) centred on row 16 in light green.
  const std::string name = "TARNHOLD DEMO OUTPOST BBS";
  // The name has 25 characters, so this gives 40 - 12 - 1 = 27, and the name covers columns 27 to
  // 51.
  const int column = 40 - static_cast<int>(name.size()) / 2 - 1;
  EXPECT_EQ(backend.TextAt(column, 16, static_cast<int>(name.size())), name);
  EXPECT_EQ(backend.AttrAt(column, 16) & 0x0F, console::kLightGreen);
  // The logo slid in: left parts in light blue ending at column 39, right in yellow from 41.
  EXPECT_EQ(backend.AttrAt(21, 9) & 0x0F, console::kLightBlue);
  EXPECT_EQ(backend.AttrAt(41, 9) & 0x0F, console::kYellow);
  // The left part's bottom bar slid with it, to columns 22 to 32, leaving no trail.
  EXPECT_EQ(backend.TextAt(2, 12, 38), std::string(20, ' ') + std::string(11, '\xDF') + std::string(7, ' '));
  EXPECT_GT(backend.ElapsedMilliseconds(), 1000);  // the animation's pauses, all virtual
}

TEST_F(EditorProgramTest, MainMenuLayout) {
  MakeWorld();
  // One key leaves the title screen; the run then stops in the menu's own wait for a key.
  RunUntilWaiting("x");
  EXPECT_EQ(backend.TextAt(3, 5, 19), "Commands Available:");
  EXPECT_EQ(backend.AttrAt(3, 5) & 0x0F, console::kLightGreen);
  const char* rows[] = {"[B]ase Editor", "[M]onster Editor", "[P]layer Editor", "[T]errain Editor",
                        "[W]astelands Editor"};
  // Each label is compared over its own length only, on rows 7 to 11.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(backend.TextAt(3, 7 + i, static_cast<int>(std::strlen(rows[i]))), rows[i]);
  EXPECT_EQ(backend.TextAt(3, 13, 5), "[ESC]");
  EXPECT_EQ(backend.TextAt(9, 13, 12), "Quit WARDESK");  // the dot between stays
  EXPECT_EQ(backend.TextAt(1, 2, 27), "\xB3  WARDESK version 1.00   \xB3");
  EXPECT_EQ(backend.TextAt(30, 5, 3), "\xFA\xFA\xFA");
  EXPECT_EQ(con.Screen().GetCursorShape(), console::CursorShape::kHidden);
}

TEST_F(EditorProgramTest, KeyNRedrawsTheSameMenuAndOtherKeysAreDropped) {
  MakeWorld();
  // This run, stopped at the untouched menu, leaves the reference screen in the fixture's backend.
  RunUntilWaiting("x");
  console::ScriptedBackend again;
  console::Console againCon(again);
  {
    testsupport::ScopedCurrentDir inDir(dir.Path());
    // The x leaves the title and both cases of N redraw the menu. Had one of the other keys ended
    // the program or opened an editor, the run would return or the screens would differ.
    again.AddKeys("x n N q Alt-X F1 Enter");
    EXPECT_THROW(RunEditor(againCon, {}), console::ScriptExhausted);
  }
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // An assertion stops at the first cell that differs, where an expectation could report up to
      // 2000 of them.
      ASSERT_TRUE(LooksTheSame(again.Shown().At(column, row), backend.Shown().At(column, row)))
          << column << "," << row;
    }
  }
}

TEST_F(EditorProgramTest, EscEndsWritesNewsAndShipRecord) {
  MakeWorld();
  const auto shipBefore = dir.ReadFile("SHIP.TN");
  const std::size_t newsBefore = News().size();
  EXPECT_EQ(Run("x Esc"), 0);
  EXPECT_EQ(dir.ReadFile("SHIP.TN"), shipBefore);
  EXPECT_EQ(con.Screen().CursorColumn(), 1);
  EXPECT_EQ(con.Screen().CursorRow(), 24);
  // The menu hides the cursor, so the way out has to bring it back.
  EXPECT_EQ(con.Screen().GetCursorShape(), console::CursorShape::kUnderline);

  const auto news = News();
  // This must stop the test on a wrong count, because the loop below indexes the five new records
  // without checking.
  ASSERT_EQ(news.size(), newsBefore + 5);
  const std::string rule(72, '\xF7');
  const std::pair<char, std::string> expected[] = {
      {'D', rule}, {'S', "EDITING : Loading Editor for TARN"}, {'S', " "},
      {'S', "EDITING : Editing Complete"}, {'D', rule}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(news[newsBefore + i].Kind(), expected[i].first) << i;
    EXPECT_EQ(news[newsBefore + i].Text(), expected[i].second) << i;
  }
}

TEST_F(EditorProgramTest, AnUnchangedShipRecordLeavesItsFileAsArranged) {
  MakeWorld();
  // SHIP.TN is a link to a read-only file with a second name and bytes past the record.
  std::vector<std::uint8_t> ship = dir.ReadFile("SHIP.TN");
  ship.insert(ship.end(), 5, 0xEE);
  // The old name has to go first, since symlink fails when the name it should create exists.
  std::filesystem::remove(dir.File("SHIP.TN"));
  dir.WriteFile("ship.real", ship);
  ASSERT_EQ(chmod(dir.File("ship.real").c_str(), 0444), 0);
  ASSERT_EQ(link(dir.File("ship.real").c_str(), dir.File("ship.copy").c_str()), 0);
  // The link's target is relative, so it is looked up in the directory that holds the link, not in
  // the current one.
  ASSERT_EQ(symlink("ship.real", dir.File("SHIP.TN").c_str()), 0);
  struct stat before {};
  ASSERT_EQ(stat(dir.File("ship.real").c_str(), &before), 0);

  EXPECT_EQ(Run("x Esc"), 0);
  struct stat after {};
  // lstat describes the link itself. stat would follow it to the real file, and the check for a
  // link could not succeed.
  ASSERT_EQ(lstat(dir.File("SHIP.TN").c_str(), &after), 0);
  EXPECT_TRUE(S_ISLNK(after.st_mode));
  ASSERT_EQ(stat(dir.File("ship.real").c_str(), &after), 0);
  // The same inode with both names still on it shows that the file was not replaced by a new one
  // under the old name.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  // The mask drops the file type from the mode and keeps the permission bits.
  EXPECT_EQ(after.st_mode & 07777, 0444u);
  EXPECT_EQ(dir.ReadFile("ship.real"), ship);
}

TEST_F(EditorProgramTest, NamesThatAreNotFilesEndTheRunInsteadOfWaiting) {
  const struct {
    const char* name;
    int exitCode;
  } cases[] = {{"TNCONFIG.DAT", 50}, {"SHIP.TN", 5}, {"FRONTIER.TN", 5}};
  alarm(60);  // a read that waits on the FIFO ends the test program instead of hanging it
  for (const auto& c : cases) {
    // Every case starts from a fresh game, so the name spoiled in one case does not decide the
    // exit code of the next.
    testsupport::TempDir game;
    worldgen::WriteDemoWorld(game.Path(), {});
    std::filesystem::remove(game.File(c.name));
    ASSERT_EQ(mkfifo(game.File(c.name).c_str(), 0644), 0);
    // Held open at both ends, so that an open that does not refuse the FIFO goes on at
    // once instead of waiting for good.
    const int holder = open(game.File(c.name).c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    console::ScriptedBackend script;
    console::Console scriptCon(script);
    script.AddKeys("x Esc");
    {
      testsupport::ScopedCurrentDir inDir(game.Path());
      // A FIFO in place of SHIP.TN gives 5, unlike a missing SHIP.TN, which gives 2.
      EXPECT_EQ(RunEditor(scriptCon, {}), c.exitCode) << c.name;
    }
    close(holder);
  }
  // Cancels the pending alarm, which would otherwise end the process during a later test.
  alarm(0);
}

TEST_F(EditorProgramTest, MissingShipRecordIsRunTimeError2) {
  worldgen::WorldOptions options;
  options.leaveOut = {"SHIP.TN"};
  MakeWorld(options);
  const std::size_t newsBefore = News().size();
  // No key is scripted, so the failure has to come before the editor first asks for one.
  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(backend.RowText(2), "A run-time error occurred!");
  EXPECT_EQ(backend.AttrAt(1, 2) & 0x0F, console::kLightRed);
  EXPECT_EQ(backend.RowText(4), "Exitcode  : 2");
  EXPECT_EQ(backend.AttrAt(1, 4) & 0x0F, console::kCyan);
  EXPECT_EQ(backend.RowText(5), "Addresses :");
  // rfind from position 0 finds the text only at the start of the row. The address behind it is
  // not compared.
  EXPECT_EQ(backend.RowText(6).rfind("   SEGMENT : ", 0), 0u);
  EXPECT_EQ(backend.RowText(7).rfind("   OFFSET  : ", 0), 0u);
  EXPECT_EQ(News().size(), newsBefore);
  // The failed open must not leave an empty file behind under that name.
  EXPECT_FALSE(dir.Exists("SHIP.TN"));
}

// Every file of the game directory, name and bytes (the journal's folder is no game file).
std::map<std::string, std::vector<std::uint8_t>> Snapshot(const testsupport::TempDir& dir) {
  // The map is ordered by name, so comparing two snapshots finds added, removed and altered files
  // alike.
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    if (entry.is_directory()) continue;
    files[entry.path().filename().string()] = dir.ReadFile(entry.path().filename().string());
  }
  return files;
}

TEST_F(EditorProgramTest, ShortPlayerFileEndsWithReadErrorAndChangesNothing) {
  MakeWorld();
  std::vector<std::uint8_t> players = dir.ReadFile("USERFILE.TN");
  players.resize(250);  // not even the control record is whole
  dir.WriteFile("USERFILE.TN", players);
  // Taken after the file has been cut short, so that the test's own change is not counted.
  const auto before = Snapshot(dir);
  EXPECT_EQ(Run(""), 100);
  EXPECT_EQ(backend.RowText(4), "Exitcode  : 100");
  EXPECT_EQ(Snapshot(dir), before);
}

TEST_F(EditorProgramTest, NoVgaAloneIsAConfigurationFileName) {
  EXPECT_EQ(Run("", {"/NOVGA"}), 50);
  EXPECT_EQ(backend.StreamOutput(),
            "\xAF Using \"/NOVGA\" configuration file\n"
            "Could not find configuration file: /NOVGA\n");
  // The message goes to the plain output stream, and the run ends before the console takes over
  // the screen.
  EXPECT_FALSE(backend.ScreenTaken());
}

TEST_F(EditorProgramTest, NoConfigurationFile) {
  EXPECT_EQ(Run(""), 50);
  EXPECT_EQ(backend.StreamOutput(), "Could not find configuration file: TNCONFIG.DAT\n");
}

TEST_F(EditorProgramTest, ClockGuardRefusesDatesBefore1993) {
  MakeWorld();
  // The last refused day. The second run uses the day after it, on the same directory, so the date
  // is what makes the difference.
  backend.SetDate({1992, 12, 31});
  EXPECT_EQ(Run(""), 6);
  EXPECT_EQ(backend.StreamOutput(), "WARDESK must be in the same directory as TNCONFIG.DAT!\n");

  console::ScriptedBackend later;
  later.SetDate({1993, 1, 1});
  console::Console laterCon(later);
  testsupport::ScopedCurrentDir inDir(dir.Path());
  later.AddKeys("x Esc");
  EXPECT_EQ(RunEditor(laterCon, {}), 0);
}

TEST_F(EditorProgramTest, TallScreenFollowsTheSecondParameterAndTheTerminal) {
  backend.SetAvailableRows(50);
  EXPECT_TRUE(WantsTallScreen({}, con));
  EXPECT_TRUE(WantsTallScreen({"TNCONFIG.DAT", "LOCAL"}, con));
  // The switch counts in lower case too, but only as the second parameter: in first place it is
  // taken as a configuration file name.
  EXPECT_FALSE(WantsTallScreen({"TNCONFIG.DAT", "/novga"}, con));
  backend.SetAvailableRows(30);
  EXPECT_FALSE(WantsTallScreen({}, con));
}

TEST(ExitReportTest, WriteProtectedAndDriveNotReadyHaveTheirOwnLine) {
  for (const auto& [number, line] : {std::pair<int, std::string>{150, "The disk is write-protected!"},
                                     std::pair<int, std::string>{152, "Drive not ready!"}}) {
    console::ScriptedBackend backend;
    console::Console con(backend);
    ProgramContext ctx(con, {});
    con.ClrScr();
    // Puts text on row 1, so that finding the row empty afterwards shows that the report cleared
    // the screen.
    con.Write("an editor's screen");
    ExitReport(ctx, number, true);
    EXPECT_EQ(backend.RowText(1), "");
    EXPECT_EQ(backend.RowText(2), line);
    EXPECT_EQ(backend.AttrAt(1, 2) & 0x0F, console::kLightRed);
    // These two errors show their line alone, without the exit code and addresses that other
    // run-time errors put on rows 4 to 7.
    for (int row = 3; row <= 25; ++row) EXPECT_EQ(backend.RowText(row), "") << row;
  }
}

}  // namespace
}  // namespace wardesk
