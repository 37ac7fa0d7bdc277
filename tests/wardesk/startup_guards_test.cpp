// The start-up guards on real demo worlds: the tournament lock-out, the tournament
// penalty and the missing-files check, with the screen they leave and the bytes of the
// game files afterwards.
#include "wardesk/shell/startup_guards.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <utility>

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "fileio/dos_attributes.h"
#include "fileio/halt.h"
#include "fileio/run_time_error.h"
#include "gamedata/player_record.h"
#include "tests/support/file_steps.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace wardesk {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kPenaltyFiles = {
    "BANK.TN",  "BASES.TN",    "EMAIL.TN",    "INFORM.TN",   "ITEMS.TN",
    "MESSAGES.TN", "NUKEM.TN", "TARNHOLD.TN", "PRISON.TN",   "SQUADRON.TN",
    "USERFILE.TN", "CONTROL.TN", "MONSTERS.DAT", "FAME.DAT", "SUPPLY.TN"};

const std::string kLockOutMessage =
    "\xC0\xAF WARDESK may not be loaded for ANY reason during a Tournament Game!\n\n";
const std::string kLockOutLines =
    " \r\n\xB2\xB1\xB0 Sysop attempted to load up WARDESK during a tournament game!\r\n\r\n";
const std::string kPenaltyMessage =
    "\xC0\xAF WARDESK may not be loaded for ANY reason during a Tournament Game, not\n"
    "   even in a SUBDIRECTORY of the tournament directory!\n\n";
const std::string kPenaltyLines =
    " \r\n"
    "\xB2\xB1\xB0 Sysop attempted to load up WARDESK during a tournament game in an\r\n"
    "\xB2\xB1\xB0 invalid directory!  Game files will be destroyed!\r\n"
    " \r\n";

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The game directory as the configuration reader stores it: upper-cased, found again
// through the resolver.
std::string GamePathOf(const std::string& dir) {
  std::string path = worldgen::GameDirectoryEntry(dir);
  std::transform(path.begin(), path.end(), path.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return path;
}

class StartupGuardsTest : public testing::Test {
 protected:
  // A demo world in <temp>/game; the editor's current directory is <temp>/game too
  // unless a test says otherwise.
  void MakeWorld(const worldgen::WorldOptions& options = {}) {
    worldgen::WriteDemoWorld(game, options);
    ctx.config.gamePath = GamePathOf(game);
  }

  void SetTournamentFlag() { ASSERT_TRUE(gamedata::SetTournamentFlag(ctx.config.gamePath, 1)); }

  // Every file of the game directory with its bytes.
  std::map<std::string, std::vector<std::uint8_t>> Files() const {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(game)) {
      if (!entry.is_regular_file()) continue;
      files[entry.path().filename().string()] = top.ReadFile("game/" + entry.path().filename().string());
    }
    return files;
  }

  // Runs a guard in `currentDir`; gives the exit code of the halt, or -1 when it returned.
  template <typename Guard>
  int RunGuard(Guard guard, const std::string& currentDir) {
    testsupport::ScopedCurrentDir in(currentDir);
    try {
      guard(ctx);
    } catch (const fileio::HaltRequest& halt) {
      return halt.code;
    }
    return -1;
  }

  testsupport::TempDir top;
  std::string game = top.File("game");
  console::ScriptedBackend backend;
  console::Console con{backend};
  ProgramContext ctx{con, {}};
};

TEST_F(StartupGuardsTest, NoTournamentReadsOnlyTheFlagWhateverMarkerThereIs) {
  MakeWorld();
  for (const bool marker : {false, true}) {
    if (marker) top.WriteFile("game/OW1.DOS", std::string());  // not hidden: would be the penalty
    const auto before = Files();
    EXPECT_EQ(RunGuard(CheckTournamentLock, game), -1) << marker;
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(backend.StreamOutput(), "");
  }
}

TEST_F(StartupGuardsTest, HiddenMarkerInTheCurrentDirectoryLocksOut) {
  MakeWorld();
  SetTournamentFlag();
  top.WriteFile("game/OW1.DOS", std::string());
  fileio::SetHidden(game + "/OW1.DOS", true);
  auto expected = Files();

  EXPECT_EQ(RunGuard(CheckTournamentLock, game), 0);

  EXPECT_EQ(backend.StreamOutput(), kLockOutMessage);
  EXPECT_EQ(con.Screen().At(1, 1).ch, 0xC0);
  EXPECT_EQ(console::Foreground(con.Screen().At(1, 1).attr), console::kLightRed);
  auto& news = expected["FRONTIER.TN"];
  const auto lines = Bytes(kLockOutLines);
  news.insert(news.end(), lines.begin(), lines.end());
  EXPECT_EQ(Files(), expected);  // three plain lines in the news log, nothing else changed
}

// Another tool (a Samba share with "map hidden") hides a file by its others-execute bit
// and stores no attribute, here on a file system that has user xattrs: the marker it hid
// locks the editor out and empties nothing.
TEST_F(StartupGuardsTest, MarkerHiddenByTheOthersExecuteBitAloneLocksOut) {
  MakeWorld();
  SetTournamentFlag();
  top.WriteFile("game/OW1.DOS", std::string());
  const std::string marker = game + "/OW1.DOS";
  ASSERT_EQ(::chmod(marker.c_str(), 0641), 0);
  ASSERT_LT(::getxattr(marker.c_str(), "user.DOSATTRIB", nullptr, 0), 0);
  auto expected = Files();

  EXPECT_EQ(RunGuard(CheckTournamentLock, game), 0);

  EXPECT_EQ(backend.StreamOutput(), kLockOutMessage);
  auto& news = expected["FRONTIER.TN"];
  const auto lines = Bytes(kLockOutLines);
  news.insert(news.end(), lines.begin(), lines.end());
  EXPECT_EQ(Files(), expected);
}

struct PenaltyCase {
  const char* name;
  bool marker;          // an "OW1.DOS" in the game directory
  bool hidden;          // ... with the hidden mark
  bool fromSubdirectory;  // the editor runs in <game>/SUB
};

class TournamentPenaltyTest : public StartupGuardsTest,
                              public testing::WithParamInterface<PenaltyCase> {};

TEST_P(TournamentPenaltyTest, EmptiesTheGameFilesAndLogsFourLines) {
  const PenaltyCase& c = GetParam();
  worldgen::WorldOptions options;
  options.leaveOut = {"SUPPLY.TN"};  // a missing penalty file is created empty
  MakeWorld(options);
  SetTournamentFlag();
  if (c.marker) {
    top.WriteFile("game/OW1.DOS", std::string());
    if (c.hidden) fileio::SetHidden(game + "/OW1.DOS", true);
  }
  const std::string where = c.fromSubdirectory ? game + "/SUB" : game;
  fs::create_directory(where);
  auto expected = Files();

  EXPECT_EQ(RunGuard(CheckTournamentLock, where), 0);

  EXPECT_EQ(backend.StreamOutput(), kPenaltyMessage);
  EXPECT_EQ(console::Foreground(con.Screen().At(1, 2).attr), console::kLightRed);
  for (const std::string& name : kPenaltyFiles) {
    ASSERT_TRUE(expected.contains(name) || name == "SUPPLY.TN") << name;
    EXPECT_FALSE(expected[name].empty() && name != "SUPPLY.TN") << name << " was empty before";
    expected[name].clear();
  }
  auto& news = expected["FRONTIER.TN"];
  const auto lines = Bytes(kPenaltyLines);
  news.insert(news.end(), lines.begin(), lines.end());
  EXPECT_EQ(Files(), expected);  // the ship record, base files and the rest stay
}

INSTANTIATE_TEST_SUITE_P(
    Markers, TournamentPenaltyTest,
    testing::Values(PenaltyCase{"NoMarker", false, false, false},
                    PenaltyCase{"MarkerNotHidden", true, false, false},
                    PenaltyCase{"HiddenMarkerInTheParentDirectory", true, true, true}),
    [](const testing::TestParamInfo<PenaltyCase>& param) { return std::string(param.param.name); });

TEST_F(StartupGuardsTest, MarkerWhoseAttributesCannotBeReadDestroysNothing) {
  MakeWorld();
  SetTournamentFlag();
  top.WriteFile("game/OW1.DOS", std::string());
  const std::string garbage = "not an attribute";
  if (::setxattr((game + "/OW1.DOS").c_str(), "user.DOSATTRIB", garbage.data(), garbage.size(), 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here";
  }
  const auto before = Files();
  testsupport::ScopedCurrentDir in(game);
  EXPECT_THROW(CheckTournamentLock(ctx), fileio::RunTimeError);
  EXPECT_EQ(Files(), before);
}

// A marker that is there but cannot be opened (a disk error, access denied) is a
// run-time error: only a marker that is not there at all brings the penalty.
TEST_F(StartupGuardsTest, MarkerThatCannotBeOpenedDestroysNothing) {
  MakeWorld();
  SetTournamentFlag();
  top.WriteFile("game/OW1.DOS", std::string());
  fileio::SetHidden(game + "/OW1.DOS", true);
  const auto before = Files();
  testsupport::ScopedCurrentDir in(game);
  for (const auto& [err, number] : {std::pair{EIO, 100}, std::pair{EACCES, 5}}) {
    testsupport::FailingStep fails({fileio::FileStep::kOpen, false, "OW1.DOS", 1}, {err, false});
    testsupport::ArmedFileSteps armed(fails);
    try {
      CheckTournamentLock(ctx);
      ADD_FAILURE() << "no run-time error for errno " << err;
    } catch (const fileio::RunTimeError& error) {
      EXPECT_EQ(error.Number(), number);
    }
    EXPECT_TRUE(fails.Fired());
    EXPECT_EQ(Files(), before);
  }
}

TEST_F(StartupGuardsTest, AllGameFilesPresentLeavesTheScreenAlone) {
  MakeWorld();
  con.ClrScr();
  con.Write("base screen");
  EXPECT_EQ(RunGuard(CheckGameFiles, top.Path()), -1);
  EXPECT_EQ(con.Screen().At(1, 1).ch, 'b');
  EXPECT_EQ(backend.ElapsedMilliseconds(), 0);
}

TEST_F(StartupGuardsTest, ListsOnlyMissingFilesOfThePresenceList) {
  struct Case {
    std::set<std::string> missing;
    std::vector<std::string> listed;  // in the order of the presence list
  };
  const Case cases[] = {
      {{"NUKEM.TN", "FAME.DAT"}, {"NUKEM.TN"}},
      {{"MONSTERS.DAT", "BANK.TN", "SUPPLY.TN", "TARNHOLD.TN"}, {"BANK.TN", "TARNHOLD.TN", "MONSTERS.DAT"}},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    game = dir.File("game");
    console::ScriptedBackend screen;
    console::Console screenCon(screen);
    ProgramContext guarded(screenCon, {});
    worldgen::WorldOptions options;
    options.leaveOut = c.missing;
    worldgen::WriteDemoWorld(game, options);
    guarded.config.gamePath = GamePathOf(game);

    int code = -1;
    try {
      CheckGameFiles(guarded);
    } catch (const fileio::HaltRequest& halt) {
      code = halt.code;
    }
    ASSERT_EQ(code, 0);

    screenCon.Flush();
    EXPECT_EQ(screen.RowText(22).substr(0, 76),
              "\xBA The above files were found missing!  Run RIDURIV to create the *.TN files.");
    EXPECT_EQ(screen.AttrAt(3, 22), console::MakeAttr(console::kYellow, console::kBlue));
    EXPECT_EQ(screen.AttrAt(1, 21), console::MakeAttr(console::kLightRed, console::kBlue));
    EXPECT_EQ(screen.TextAt(1, 1, 1), "\xC9");
    for (std::size_t i = 0; i < c.listed.size(); ++i) {
      const int row = 2 + static_cast<int>(i);
      EXPECT_EQ(screen.TextAt(2, row, 78), " " + guarded.config.gamePath + c.listed[i] +
                                               std::string(77 - guarded.config.gamePath.size() -
                                                               c.listed[i].size(), ' '));
      EXPECT_EQ(screen.AttrAt(3, row), console::MakeAttr(console::kWhite, console::kBlue));
    }
    EXPECT_EQ(screen.TextAt(2, 2 + static_cast<int>(c.listed.size()), 30), std::string(30, ' '));
    EXPECT_EQ(screen.ElapsedMilliseconds(), 150 * static_cast<std::int64_t>(c.listed.size()));
    EXPECT_EQ(screenCon.Screen().Window(), console::WindowRect{});
    EXPECT_EQ(screenCon.Screen().CursorColumn(), 1);
    EXPECT_EQ(screenCon.Screen().CursorRow(), 25);
  }
}

}  // namespace
}  // namespace wardesk
