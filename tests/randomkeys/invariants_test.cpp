// The base, wasteland and map editors' own checks, each shown to catch a game that breaks
// its promise and to pass the same game kept sound.
#include <gtest/gtest.h>

#include <functional>

#include "gamedata/base_record.h"
#include "gamedata/control_record.h"
#include "gamedata/player_record.h"
#include "gamedata/ship_record.h"
#include "maps/map_level.h"
#include "maps/terrain.h"
#include "tests/randomkeys/base_invariants.h"
#include "tests/randomkeys/map_invariants.h"

namespace randomkeys {
namespace {

using gamedata::BaseRecord;
using gamedata::PlayerRecord;
using gamedata::Set;

// A small game: base 3 "FORT" at (5,6,1) owned by ACE with player 2 inside it, base 7
// "KEEP" at (9,9,2), player 4 "BOB" out in the wastelands at (5,6,1).
struct Game {
  FileBytes bases = FileBytes((gamedata::kLastBase + 1) * gamedata::kBaseRecordSize);
  FileBytes players = FileBytes((gamedata::kLastPlayer + 1) * gamedata::kPlayerRecordSize);

  Game() {
    PutBase(3, "FORT", 5, 6, 1, "ACE");
    PutBase(7, "KEEP", 9, 9, 2, "");
    PutPlayer(2, "Ace", 5, 6, 1, gamedata::kLocationPlayerBase);
    PutPlayer(4, "Bob", 5, 6, 1, gamedata::kLocationWastelands);
  }
  void PutBase(int n, const std::string& name, int x, int y, int level, const std::string& owner) {
    BaseRecord base;
    Set(base, BaseRecord::kBaseName, name);
    Set(base, BaseRecord::kBaseX, static_cast<std::uint8_t>(x));
    Set(base, BaseRecord::kBaseY, static_cast<std::uint8_t>(y));
    Set(base, BaseRecord::kBaseMapLevel, static_cast<std::uint8_t>(level));
    Set(base, BaseRecord::kOwnerName, owner);
    std::copy(base.bytes.begin(), base.bytes.end(), bases.begin() + n * static_cast<int>(gamedata::kBaseRecordSize));
  }
  void PutPlayer(int n, const std::string& handle, int x, int y, int level, std::uint8_t location) {
    PlayerRecord player;
    Set(player, PlayerRecord::kHandle, handle);
    Set(player, PlayerRecord::kXCoord, static_cast<std::uint8_t>(x));
    Set(player, PlayerRecord::kYCoord, static_cast<std::uint8_t>(y));
    Set(player, PlayerRecord::kMapLevel, static_cast<std::uint8_t>(level));
    Set(player, PlayerRecord::kLocation, location);
    std::copy(player.bytes.begin(), player.bytes.end(),
              players.begin() + n * static_cast<int>(gamedata::kPlayerRecordSize));
  }
  void EraseBase(int n) { PutBase(n, "", 0, 0, 0, ""); }
};

struct Case {
  const char* label;
  std::function<void(Game&)> change;
  const char* fault;  // the start of the fault expected; nullptr: none
};

void Expect(const Case& c, const std::optional<std::string>& fault) {
  SCOPED_TRACE(c.label);
  if (c.fault == nullptr) {
    EXPECT_EQ(fault, std::nullopt);
  } else {
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->rfind(c.fault, 0), 0u) << *fault;
  }
}

TEST(BaseInvariantsTest, TwoBasesOnOneSquare) {
  const Case cases[] = {
      {"the sound game", [](Game&) {}, nullptr},
      {"a base moved onto another", [](Game& g) { g.PutBase(7, "KEEP", 5, 6, 1, ""); },
       "BASES.TN record 7: stands on (5,6,1) like base 3"},
      {"the same X and Y on another level", [](Game& g) { g.PutBase(7, "KEEP", 5, 6, 2, ""); }, nullptr},
      {"a base missing its level stands nowhere", [](Game& g) { g.PutBase(7, "KEEP", 5, 6, 0, ""); }, nullptr},
      {"an erased record with old coordinates", [](Game& g) { g.PutBase(7, "", 5, 6, 1, ""); }, nullptr},
      {"base 40 on base 1's square", [](Game& g) { g.PutBase(1, "A", 2, 2, 3, ""); g.PutBase(40, "B", 2, 2, 3, ""); },
       "BASES.TN record 40: stands on (2,2,3) like base 1"},
  };
  for (const Case& c : cases) {
    Game game;
    c.change(game);
    Expect(c, TwoBasesOnOneSquare(game.bases));
  }
}

TEST(BaseInvariantsTest, PlayersInsideStandWhereTheirBaseStands) {
  const Case cases[] = {
      {"nothing moved", [](Game&) {}, nullptr},
      {"the base moved with its player", [](Game& g) {
         g.PutBase(3, "FORT", 8, 6, 1, "ACE");
         g.PutPlayer(2, "Ace", 8, 6, 1, gamedata::kLocationPlayerBase);
       }, nullptr},
      {"the base moved without its player", [](Game& g) { g.PutBase(3, "FORT", 8, 6, 1, "ACE"); },
       "player 2 of base 3 stands on (5,6,1), the base on (8,6,1)"},
      {"the player moved, the base dropped its move", [](Game& g) {
         g.PutPlayer(2, "Ace", 8, 6, 1, gamedata::kLocationPlayerBase);
       }, "player 2 of base 3 stands on (8,6,1)"},
      {"the base erased, its player put out", [](Game& g) {
         g.EraseBase(3);
         g.PutPlayer(2, "Ace", 5, 6, 1, gamedata::kLocationWastelands);
       }, nullptr},
      {"the base erased, its player left inside", [](Game& g) { g.EraseBase(3); },
       "player 2 is still inside base 3, which stands nowhere now"},
  };
  const Game start;
  for (const Case& c : cases) {
    Game game;
    c.change(game);
    Expect(c, PlayerLeftOffItsBase(start.bases, start.players, game.bases, game.players));
  }
}

TEST(BaseInvariantsTest, AnOwnerSetNamesAPlayer) {
  const Case cases[] = {
      // Base 3's "ACE" is no player's exact handle, but the session did not set it.
      {"owners kept", [](Game&) {}, nullptr},
      {"a player's handle", [](Game& g) { g.PutBase(7, "KEEP", 9, 9, 2, "Bob"); }, nullptr},
      // The companion files name a player by his handle exactly, as the editors compare.
      {"a player's handle in other letters", [](Game& g) { g.PutBase(7, "KEEP", 9, 9, 2, "BOB"); },
       "BASES.TN record 7: owned by \"BOB\", who is no player"},
      {"no owner", [](Game& g) { g.PutBase(3, "FORT", 5, 6, 1, ""); }, nullptr},
      {"a name no player has", [](Game& g) { g.PutBase(7, "KEEP", 9, 9, 2, "NOBODY"); },
       "BASES.TN record 7: owned by \"NOBODY\", who is no player"},
      {"the owner's player deleted and the base given to him again",
       [](Game& g) { g.PutPlayer(4, "", 0, 0, 0, 0); g.PutBase(7, "KEEP", 9, 9, 2, "Bob"); }, "BASES.TN record 7"},
  };
  const Game start;
  for (const Case& c : cases) {
    Game game;
    c.change(game);
    Expect(c, OwnerNamesNoPlayer(start.bases, game.bases, game.players));
  }
}

TEST(BaseInvariantsTest, SettingsFilesStayWhole) {
  const FileBytes ship(gamedata::kShipRecordSize, 7);
  EXPECT_EQ(SettingsFileNotWhole(ship, FileBytes(gamedata::kShipRecordSize, 9), gamedata::kShipRecordSize),
            std::nullopt);
  EXPECT_EQ(SettingsFileNotWhole(ship, {}, gamedata::kShipRecordSize), "0 bytes, not 1 whole 33-byte records");
  EXPECT_TRUE(SettingsFileNotWhole(ship, FileBytes(20), gamedata::kShipRecordSize).has_value());
  EXPECT_TRUE(SettingsFileNotWhole(ship, FileBytes(2 * gamedata::kShipRecordSize), gamedata::kShipRecordSize));
}

// The named checks read the session's files by name; a broken game fails exactly its one.
TEST(BaseInvariantsTest, NamedChecksReadTheSessionsFiles) {
  const Game start;
  GameFiles before = {{"BASES.TN", {false, 0644, start.bases}},
                      {"USERFILE.TN", {false, 0644, start.players}},
                      {"SHIP.TN", {false, 0644, FileBytes(gamedata::kShipRecordSize)}},
                      {"CONTROL.TN", {false, 0644, FileBytes(gamedata::kControlRecordSize)}}};
  Game broken;
  broken.PutBase(7, "KEEP", 5, 6, 1, "");
  GameFiles after = before;
  after["BASES.TN"].bytes = broken.bases;
  after["CONTROL.TN"].bytes.pop_back();
  console::ScriptedBackend screen;
  const SessionOutcome outcome{true, 0, 10, before, after, screen};
  std::vector<std::string> failed;
  for (const NamedCheck& check : BaseAndWastelandChecks()) {
    if (check.check(outcome)) failed.push_back(check.name);
  }
  EXPECT_EQ(failed, (std::vector<std::string>{"no two bases on one square", "the control record whole"}));
  after.erase("SHIP.TN");
  EXPECT_EQ(BaseAndWastelandChecks()[3].check(outcome), "SHIP.TN is missing");
}

MapBytes FlatMap() { return MapBytes(maps::kFiveLevelMapBytes, 6); }

TEST(MapInvariantsTest, TheComplexOnlyOnceOnLevelOneOfAWastelandMap) {
  const std::size_t level2 = maps::kLevelBytes;
  const struct {
    const char* name;
    std::vector<std::size_t> complexAt;
    const char* fault;
  } cases[] = {
      {"KESSARN.MAP", {}, nullptr},
      {"KESSARN.MAP", {100}, nullptr},
      {"KESSARN.MAP", {100, 101}, "KESSARN.MAP record 1: a second Complex, on level 1 at (2,5)"},
      {"KESSARN.MAP", {level2 + 5}, "KESSARN.MAP record 2: a Complex on level 2 at (6,1)"},
      {"KESSARN.MAP", {100, 4 * level2}, "KESSARN.MAP record 5: a second Complex, on level 5 at (1,1)"},
      {"AFBS.MAP", {100}, "AFBS.MAP record 1: a Complex on a map that is no wasteland map, on level 1 at (1,5)"},
      {"PRISONS.MAP", {3}, "PRISONS.MAP record 1: a Complex on a map that is no wasteland map, on level 1 at (4,1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.complexAt.size()));
    MapBytes map = FlatMap();
    for (const std::size_t at : c.complexAt) map[at] = maps::kComplexCode;
    const std::optional<std::string> fault = ComplexOutOfPlace(c.name, map);
    if (c.fault == nullptr) {
      EXPECT_EQ(fault, std::nullopt);
    } else {
      EXPECT_EQ(fault, c.fault);
    }
  }
}

TEST(MapInvariantsTest, NamedChecksCoverOldAndNewMapsAndLeaveOtherFilesAlone) {
  MapBytes twoComplexes = FlatMap();
  twoComplexes[0] = twoComplexes[1] = maps::kComplexCode;
  const GameFiles before = {{"KESSARN.MAP", {false, 0644, FlatMap()}},
                            {"ODD.MAP", {false, 0644, twoComplexes}},  // so before the session: not blamed
                            {"NOTES.TXT", {false, 0644, MapBytes(10)}}};
  const struct {
    const char* label;
    std::function<void(GameFiles&)> change;
    std::vector<std::string> failed;
  } cases[] = {
      {"nothing changed", [](GameFiles&) {}, {}},
      {"a map cut short", [](GameFiles& f) { f["KESSARN.MAP"].bytes.resize(maps::kLevelBytes); },
       {"every map keeps its length"}},
      {"a level saved with a second Complex",
       [](GameFiles& f) { f["KESSARN.MAP"].bytes[3] = f["KESSARN.MAP"].bytes[9] = maps::kComplexCode; },
       {"one Complex at most, on level 1 of a wasteland map"}},
      {"a new map of one level", [](GameFiles& f) { f["NEW.MAP"] = {false, 0644, MapBytes(maps::kLevelBytes)}; },
       {"every map keeps its length"}},
      {"a new whole map", [](GameFiles& f) { f["NEW.MAP"] = {false, 0644, FlatMap()}; }, {}},
      {"a text file grown", [](GameFiles& f) { f["NOTES.TXT"].bytes.resize(20); }, {}},
  };
  console::ScriptedBackend screen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameFiles after = before;
    c.change(after);
    const SessionOutcome outcome{true, 0, 10, before, after, screen};
    std::vector<std::string> failed;
    for (const NamedCheck& check : MapEditorChecks()) {
      if (check.check(outcome)) failed.push_back(check.name);
    }
    EXPECT_EQ(failed, c.failed);
  }
}

}  // namespace
}  // namespace randomkeys
