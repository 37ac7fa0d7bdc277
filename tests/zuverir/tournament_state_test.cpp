// Initialising and de-initialising a tournament game: the hidden marker as the editor's
// lock-out reads it, the tournament file, the flag in record 0 of the player file with
// every other byte kept, one news record each; the news log made when it is missing, a
// missing player file reported, and Esc changing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fileio/dos_attributes.h"
#include "gamedata/news_log.h"
#include "tests/zuverir/zuverir_fixture.h"

namespace zuvertest {
namespace {

constexpr std::size_t kFlagOffset = 193;

class TournamentState : public ZuverirTest {
 protected:
  std::size_t NewsCount() const { return game.ReadFile("FRONTIER.TN").size() / gamedata::kNewsRecordSize; }
  gamedata::NewsRecord LastNews() const {
    const auto bytes = game.ReadFile("FRONTIER.TN");
    gamedata::NewsRecord record;
    std::copy(bytes.end() - static_cast<long>(gamedata::kNewsRecordSize), bytes.end(), record.bytes.begin());
    return record;
  }
  bool MarkerHidden() const {
    testsupport::ScopedCurrentDir here(game.Path());
    return fileio::IsHidden("OW1.DOS");
  }
  int RowWith(std::string_view text) const {
    for (int row = 1; row <= 25; ++row) {
      if (backend.RowText(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }
};

TEST_F(TournamentState, InitializeThenDeinitialize) {
  const auto players = game.ReadFile("USERFILE.TN");
  const std::size_t news = NewsCount();

  EXPECT_EQ(Run(Script(kInitializeKeys).Keys(kLeaveKeys)), 0);
  ASSERT_TRUE(game.Exists("OW1.DOS"));
  EXPECT_TRUE(MarkerHidden());
  EXPECT_TRUE(game.ReadFile("OW1.DOS").empty());
  EXPECT_EQ(GameText("ZUVERIR.TN"), "\x0F\x11Tarnhold Tournament File\r\n");
  auto flagged = players;
  flagged[kFlagOffset] = 1;
  EXPECT_EQ(game.ReadFile("USERFILE.TN"), flagged);  // only the flag changed
  EXPECT_EQ(NewsCount(), news + 1);
  EXPECT_EQ(LastNews().Kind(), 'A');
  EXPECT_EQ(LastNews().Text(), gamedata::NewsLineText('A', "TOURNAMENT GAME OFFICIALLY INITIALIZED"));

  backend = console::ScriptedBackend();
  EXPECT_EQ(Run(Script(kDeinitializeKeys).Keys(kLeaveKeys)), 0);
  EXPECT_FALSE(game.Exists("OW1.DOS"));
  EXPECT_FALSE(game.Exists("ZUVERIR.TN"));
  EXPECT_EQ(game.ReadFile("USERFILE.TN"), players);
  EXPECT_EQ(NewsCount(), news + 2);
  EXPECT_EQ(LastNews().Text(), gamedata::NewsLineText('A', "TOURNAMENT GAME OFFICIALLY COMPLETED"));
}

TEST_F(TournamentState, InitializingScreenInOrderWithItsPauses) {
  RunUntilOutOfKeys(Script("Down Enter C"));
  EXPECT_EQ(backend.RowText(1), "Initializing Tournament Game:");
  EXPECT_EQ(backend.AttrAt(1, 1), console::MakeAttr(console::kLightRed, console::kBlack, true));
  const int question = RowWith("<ESC> or <C> : C");
  ASSERT_GT(question, 0);
  const int creating = RowWith("Creating  ");
  EXPECT_EQ(creating, question + 3);
  EXPECT_NE(backend.RowText(creating).find("ZUVERIR.TN  ..."), std::string::npos) << backend.RowText(creating);
  EXPECT_NE(backend.RowText(creating + 1).find("FRONTIER.TN ..."), std::string::npos);
  // The game directory as the disk spells it, not in the configuration's capitals.
  EXPECT_NE(backend.RowText(creating).find(game.Path() + "/ZUVERIR.TN"), std::string::npos);
  EXPECT_NE(backend.RowText(creating + 1).find(game.Path() + "/FRONTIER.TN"), std::string::npos);
  EXPECT_EQ(RowWith("Your tournament game is now officially set to begin!"), creating + 4);
  EXPECT_EQ(RowWith("Press any key to return to the main menu :"), creating + 8);
  EXPECT_GE(backend.ElapsedMilliseconds(), 5000);
}

TEST_F(TournamentState, EscChangesNothingAndOtherKeysAreNotEchoed) {
  const auto players = game.ReadFile("USERFILE.TN");
  const auto news = game.ReadFile("FRONTIER.TN");
  RunUntilOutOfKeys(Script("Down Enter x 7 Enter"));
  EXPECT_EQ(backend.RowText(RowWith("<ESC> or <C>")), "<ESC> or <C> :");

  backend = console::ScriptedBackend();
  EXPECT_EQ(Run(Script("Down Enter x Esc").Keys(kLeaveKeys)), 0);
  EXPECT_FALSE(game.Exists("OW1.DOS"));
  EXPECT_FALSE(game.Exists("ZUVERIR.TN"));
  EXPECT_EQ(game.ReadFile("USERFILE.TN"), players);
  EXPECT_EQ(game.ReadFile("FRONTIER.TN"), news);
}

TEST_F(TournamentState, MissingNewsLogIsMadeWithTheRecord) {
  std::filesystem::remove(game.File("FRONTIER.TN"));
  EXPECT_EQ(Run(Script(kInitializeKeys).Keys(kLeaveKeys)), 0);
  EXPECT_EQ(NewsCount(), 1u);
  EXPECT_EQ(game.ReadFile("FRONTIER.TN").size(), gamedata::kNewsRecordSize);
  EXPECT_EQ(LastNews().Text(), gamedata::NewsLineText('A', "TOURNAMENT GAME OFFICIALLY INITIALIZED"));
}

TEST_F(TournamentState, MissingPlayerFileIsReportedInsteadOfTheStart) {
  std::filesystem::remove(game.File("USERFILE.TN"));
  RunUntilOutOfKeys(Script("Down Enter C"));
  EXPECT_EQ(RowWith("officially set to begin"), 0);
  const int row = RowWith("The tournament flag could not be set: ");
  ASSERT_GT(row, 0);
  EXPECT_NE(backend.RowText(row).find("USERFILE.TN"), std::string::npos);
  EXPECT_FALSE(game.Exists("USERFILE.TN"));

  // De-initialising skips the missing player file and still does the rest.
  backend = console::ScriptedBackend();
  EXPECT_EQ(Run(Script(kDeinitializeKeys).Keys(kLeaveKeys)), 0);
  EXPECT_FALSE(game.Exists("OW1.DOS"));
  EXPECT_FALSE(game.Exists("ZUVERIR.TN"));
}

// The flag is cleared before anything else goes: a player file whose record 0 cannot be
// read ends the de-initialising with the read error and leaves the marker and the
// tournament file, so the editor stays locked out instead of finding a flag without
// its marker.
TEST_F(TournamentState, DeinitializeThatCannotClearTheFlagKeepsTheMarker) {
  EXPECT_EQ(Run(Script(kInitializeKeys).Keys(kLeaveKeys)), 0);
  auto players = game.ReadFile("USERFILE.TN");
  players.resize(100);  // record 0 cut short
  game.WriteFile("USERFILE.TN", players);
  const std::size_t news = NewsCount();

  backend = console::ScriptedBackend();
  EXPECT_EQ(Run(Script(kDeinitializeKeys)), 100);
  EXPECT_TRUE(MarkerHidden());
  EXPECT_TRUE(game.Exists("ZUVERIR.TN"));
  EXPECT_EQ(NewsCount(), news);
}

// The marker and the tournament file are made anew: links put under their names (as an
// unpacked archive could) are replaced, and the files they name keep their bytes and
// attributes; de-initialising removes a link under the marker's name and nothing else.
TEST_F(TournamentState, LinksUnderTheTournamentNamesRedirectNothing) {
  testsupport::TempDir elsewhere;
  elsewhere.WriteFile("marker-target", "precious");
  elsewhere.WriteFile("file-target", "also precious");
  std::filesystem::create_symlink(elsewhere.File("marker-target"), game.File("OW1.DOS"));
  std::filesystem::create_symlink(elsewhere.File("file-target"), game.File("ZUVERIR.TN"));

  EXPECT_EQ(Run(Script(kInitializeKeys).Keys(kLeaveKeys)), 0);
  EXPECT_EQ(Text(elsewhere.ReadFile("marker-target")), "precious");
  EXPECT_EQ(Text(elsewhere.ReadFile("file-target")), "also precious");
  EXPECT_FALSE(fileio::IsHidden(elsewhere.File("marker-target")));
  EXPECT_FALSE(std::filesystem::is_symlink(game.File("OW1.DOS")));
  EXPECT_FALSE(std::filesystem::is_symlink(game.File("ZUVERIR.TN")));
  EXPECT_TRUE(game.ReadFile("OW1.DOS").empty());
  EXPECT_TRUE(MarkerHidden());
  EXPECT_EQ(GameText("ZUVERIR.TN"), "\x0F\x11Tarnhold Tournament File\r\n");

  // A hidden file elsewhere, linked under the marker's name before de-initialising.
  fileio::SetHidden(elsewhere.File("marker-target"), true);
  std::filesystem::remove(game.File("OW1.DOS"));
  std::filesystem::create_symlink(elsewhere.File("marker-target"), game.File("OW1.DOS"));
  backend = console::ScriptedBackend();
  EXPECT_EQ(Run(Script(kDeinitializeKeys).Keys(kLeaveKeys)), 0);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(game.File("OW1.DOS"))));
  EXPECT_TRUE(fileio::IsHidden(elsewhere.File("marker-target")));
  EXPECT_EQ(Text(elsewhere.ReadFile("marker-target")), "precious");
}

TEST_F(TournamentState, MouseRightButtonAtTheQuestionIsEsc) {
  EXPECT_EQ(Run(Script("Down Enter").Mouse(RightClick()).Keys(kLeaveKeys)), 0);
  EXPECT_FALSE(game.Exists("OW1.DOS"));
}

}  // namespace
}  // namespace zuvertest
