// The base editor's file commands on a demo world: a whole session, moving a base with
// the players inside it (saved and dropped), erasing, creating, the roster and stepping;
// each followed by the bytes of the files.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/colours.h"
#include "gamedata/base_files.h"
#include "tests/bases/base_fixture.h"
#include "tests/bases/base_session.h"

namespace basetest {
namespace {

using gamedata::BaseRecord;
using gamedata::Get;
using gamedata::PlayerRecord;
using gamedata::Set;

// An X for `base` at which no base of `all` stands (its Y and level kept).
int FreeXFor(const BaseRecord& base, const std::vector<BaseRecord>& all) {
  for (int x = 2; x <= 24; ++x) {
    const bool taken = std::any_of(all.begin(), all.end(), [&](const BaseRecord& other) {
      return Get(other, BaseRecord::kBaseX) == x && Get(other, BaseRecord::kBaseY) == Get(base, BaseRecord::kBaseY) &&
             Get(other, BaseRecord::kBaseMapLevel) == Get(base, BaseRecord::kBaseMapLevel);
    });
    if (!taken) return x;
  }
  return 0;
}

class BaseCommandsTest : public BaseEditorTest {
 protected:
  std::vector<BaseRecord> AllBases() const {
    std::vector<BaseRecord> all;
    for (int n = 0; n <= gamedata::kLastBase; ++n) all.push_back(Base(n));
    return all;
  }
  int FreeX(int n) const { return FreeXFor(Base(n), AllBases()); }
  int FirstFree() const {
    for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) {
      if (gamedata::BaseIsFree(Base(n))) return n;
    }
    return 0;
  }
};

TEST_F(BaseCommandsTest, WholeSessionChangesOnlyWhatItNames) {
  const int b = BaseWithPlayers();
  ASSERT_NE(b, 0);
  const int owner = PlayerOutside();
  const int slot = FirstFree();
  ASSERT_NE(slot, 0);
  const Square square = FreeSquare();
  const BaseSessionPlan plan{b, FreeX(b), Get(Player(owner), PlayerRecord::kHandle), square.x, square.y, square.level};
  const std::vector<int> inside = PlayersInside(b);
  const BaseRecord original = Base(b);
  const BaseRecord freeRecord = Base(slot);
  const std::vector<PlayerRecord> players = [&] {
    std::vector<PlayerRecord> all;
    for (int n = 0; n <= gamedata::kLastPlayer; ++n) all.push_back(Player(n));
    return all;
  }();
  ASSERT_TRUE(dir.Exists(gamedata::BaseDataFileName(b)));
  ASSERT_TRUE(dir.Exists(gamedata::BaseLogFileName(b)));
  ASSERT_FALSE(dir.Exists(gamedata::BaseDataFileName(slot)));
  const Snapshot before = Files();

  EXPECT_EQ(RunEditorSession(dir.Path(), backend, FullBaseSessionKeys(plan)), 0);

  // The moved base was saved, then erased: all its fields are empty or 0.
  BaseRecord erased = original;
  Set(erased, BaseRecord::kBaseX, static_cast<std::uint8_t>(plan.newX));
  Set(erased, BaseRecord::kOwnerName, plan.owner);
  gamedata::EraseBaseRecord(erased);
  EXPECT_EQ(Base(b).bytes, erased.bytes);
  EXPECT_FALSE(dir.Exists(gamedata::BaseDataFileName(b)));
  EXPECT_FALSE(dir.Exists(gamedata::BaseLogFileName(b)));

  // The new base stands in the first free record, with a fresh data file.
  BaseRecord created = freeRecord;
  Set(created, BaseRecord::kBaseName, "OUTPOST");
  Set(created, BaseRecord::kBaseX, static_cast<std::uint8_t>(square.x));
  Set(created, BaseRecord::kBaseY, static_cast<std::uint8_t>(square.y));
  Set(created, BaseRecord::kBaseMapLevel, static_cast<std::uint8_t>(square.level));
  EXPECT_EQ(Base(slot).bytes, created.bytes);
  EXPECT_EQ(dir.ReadFile(gamedata::BaseDataFileName(slot)).size(), 13u * 101u);

  // The players inside moved with the base to the new X, then were put out there.
  for (int n = 0; n <= gamedata::kLastPlayer; ++n) {
    PlayerRecord expected = players[static_cast<std::size_t>(n)];
    if (std::find(inside.begin(), inside.end(), n) != inside.end()) {
      Set(expected, PlayerRecord::kXCoord, static_cast<std::uint8_t>(plan.newX));
      Set(expected, PlayerRecord::kLocation, gamedata::kLocationWastelands);
    }
    EXPECT_EQ(Player(n).bytes, expected.bytes) << "player " << n;
  }

  const std::string name = Get(original, BaseRecord::kBaseName);
  const std::vector<std::string> expected = {
      std::string(72, '\xF7'),
      "EDITING : Loading Editor for TARN",
      " ",
      "FUNCTION :[ Base Editor Loaded",
      "\xFE Base [" + name + "] Modified ",
      "\xFE Base [OUTPOST] Modified ",
      "\xFE Base [" + name + "] deleted!",
      " ",
      "EDITING : Editing Complete",
      std::string(72, '\xF7'),
  };
  EXPECT_EQ(NewsSince(before), expected);
}

TEST_F(BaseCommandsTest, ShortSessionChangesOneField) {
  const std::vector<int> named = NamedBases();
  ASSERT_GE(named.size(), 2u);
  BaseRecord next = Base(named[1]);
  Set(next, BaseRecord::kShield, 7);
  PutBase(named[1], next);
  const Snapshot before = Files();
  EXPECT_EQ(RunEditorSession(dir.Path(), backend, ShortBaseSessionKeys(named[0])), 0);
  EXPECT_EQ(Get(Base(named[1]), BaseRecord::kShield), 55);
  EXPECT_EQ(ChangedOffsets(before.at("BASES.TN"), Files().at("BASES.TN"), 55, named[1]), std::vector<int>{24});
  EXPECT_FALSE(ChangedOutside(before.at("BASES.TN"), Files().at("BASES.TN"), 55, named[1]));
  EXPECT_EQ(Files().at("USERFILE.TN"), before.at("USERFILE.TN"));
}

// A move reaches the players only when the base is saved; every way of dropping it
// leaves them where the base still stands on disk.
TEST_F(BaseCommandsTest, PlayersMoveWithTheBaseOnlyWhenItIsSaved) {
  const int b = BaseWithPlayers();
  ASSERT_NE(b, 0);
  const int visitor = PlayerOutside();
  PlacePlayer(visitor, b, gamedata::kLocationWastelands);  // on the square, not inside
  const int other = NamedBases().at(NamedBases().front() == b ? 1 : 0);
  const int x = FreeX(b);
  const std::string move = Load(b) + "D \"" + std::to_string(x) + "\" Enter ";
  const std::vector<int> inside = PlayersInside(b);
  ASSERT_FALSE(inside.empty());
  const PlayerRecord visitorBefore = Player(visitor);
  const Snapshot before = Files();

  const struct {
    std::string keys;
    bool saved;
  } cases[] = {
      {"F4 Esc Esc", true},
      {"Esc y Esc", true},
      {"F1 y \"" + std::to_string(other) + "\" Enter Esc Esc", true},
      {"F5 y Esc Esc", true},
      {"Esc n Esc", false},
      {"F1 n \"" + std::to_string(other) + "\" Enter Esc Esc", false},
      {"F1 n Enter F1 \"" + std::to_string(other) + "\" Enter Esc Esc", false},
      {"F5 Enter Esc Esc", false},
      {"F5 n Esc Esc", false},
  };
  for (const auto& c : cases) {
    for (const auto& [name, bytes] : before) dir.WriteFile(name, bytes);
    EXPECT_EQ(Run("B " + move + c.keys), 0) << c.keys;
    const Snapshot after = Files();
    if (!c.saved) {
      EXPECT_EQ(after.at("USERFILE.TN"), before.at("USERFILE.TN")) << c.keys;
      EXPECT_EQ(after.at("BASES.TN"), before.at("BASES.TN")) << c.keys;
      continue;
    }
    EXPECT_EQ(Get(Base(b), BaseRecord::kBaseX), x) << c.keys;
    EXPECT_EQ(PlayersInside(b), inside) << c.keys;
    for (int slot : inside) {
      EXPECT_EQ(ChangedOffsets(before.at("USERFILE.TN"), after.at("USERFILE.TN"), 300, slot),
                std::vector<int>{PlayerRecord::kXCoord.spec.offset})
          << c.keys;
    }
    EXPECT_EQ(Player(visitor).bytes, visitorBefore.bytes) << c.keys;
  }
}

TEST_F(BaseCommandsTest, ATakenSquareIsRefusedAndTheCoordinateRestored) {
  const int b = BaseWithPlayers();
  const std::vector<int> named = NamedBases();
  const int other = named.front() == b ? named[1] : named.front();
  // The other base stands one X away from b, on b's row and level.
  BaseRecord neighbour = Base(other);
  const BaseRecord home = Base(b);
  const int x = Get(home, BaseRecord::kBaseX) < 24 ? Get(home, BaseRecord::kBaseX) + 1 : 2;
  Set(neighbour, BaseRecord::kBaseX, static_cast<std::uint8_t>(x));
  Set(neighbour, BaseRecord::kBaseY, Get(home, BaseRecord::kBaseY));
  Set(neighbour, BaseRecord::kBaseMapLevel, Get(home, BaseRecord::kBaseMapLevel));
  PutBase(other, neighbour);
  const Snapshot before = Files();

  const std::string move = "B " + Load(b) + "D \"" + std::to_string(x) + "\" Enter";
  auto refused = Stopped(move);
  EXPECT_EQ(NoticeAt(*refused, "There is already a base at that location!"), "There is already a base at that location!");
  auto after = Stopped(move + " Alt-X");
  const std::string oldX = std::to_string(Get(home, BaseRecord::kBaseX));
  EXPECT_EQ(after->TextAt(35, 9, 14 + static_cast<int>(oldX.size())), "X-Coord   ]: " + oldX + "\xFA");
  // Saved after the refusal: nothing moved.
  EXPECT_EQ(Run(move + " F4 Esc Esc"), 0);
  EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN"));
  EXPECT_EQ(Files().at("USERFILE.TN"), before.at("USERFILE.TN"));

  // The same for the map level and Y: the other base one level or one row away.
  const int level = Get(home, BaseRecord::kBaseMapLevel) < 5 ? Get(home, BaseRecord::kBaseMapLevel) + 1 : 1;
  Set(neighbour, BaseRecord::kBaseX, Get(home, BaseRecord::kBaseX));
  Set(neighbour, BaseRecord::kBaseMapLevel, static_cast<std::uint8_t>(level));
  PutBase(other, neighbour);
  const Snapshot levelled = Files();
  EXPECT_EQ(Run("B " + Load(b) + "F \"" + std::to_string(level) + "\" Enter F4 Esc Esc"), 0);
  EXPECT_EQ(Files().at("BASES.TN"), levelled.at("BASES.TN"));
  EXPECT_EQ(Files().at("USERFILE.TN"), levelled.at("USERFILE.TN"));
}

TEST_F(BaseCommandsTest, EraseTakesWhatIsOnDiskAndEvictsFromThere) {
  const int b = BaseWithPlayers();
  const BaseRecord original = Base(b);
  const std::vector<int> inside = PlayersInside(b);
  const int visitor = PlayerOutside();
  PlacePlayer(visitor, b, gamedata::kLocationWastelands);
  const Snapshot before = Files();

  // Renamed and moved, unsaved: the base on disk is erased and its players are put out
  // on its square there.
  EXPECT_EQ(Run("B " + Load(b) + "A \"renamed\" Enter D \"" + std::to_string(FreeX(b)) + "\" Enter F3 y Esc Esc"), 0);
  BaseRecord erased = original;
  gamedata::EraseBaseRecord(erased);
  EXPECT_EQ(Base(b).bytes, erased.bytes);
  EXPECT_FALSE(ChangedOutside(before.at("BASES.TN"), Files().at("BASES.TN"), 55, b));
  for (int slot = 1; slot <= gamedata::kLastPlayer; ++slot) {
    const bool wasInside = std::find(inside.begin(), inside.end(), slot) != inside.end();
    const auto changed = ChangedOffsets(before.at("USERFILE.TN"), Files().at("USERFILE.TN"), 300, slot);
    EXPECT_EQ(changed, wasInside ? std::vector<int>{PlayerRecord::kLocation.spec.offset} : std::vector<int>{})
        << "player " << slot;
    if (wasInside) {
      EXPECT_EQ(Get(Player(slot), PlayerRecord::kLocation), gamedata::kLocationWastelands);
    }
  }
  EXPECT_FALSE(dir.Exists(gamedata::BaseDataFileName(b)));
  EXPECT_FALSE(dir.Exists(gamedata::BaseLogFileName(b)));
  const auto news = NewsSince(before);
  EXPECT_NE(std::find(news.begin(), news.end(), "\xFE Base [" + Get(original, BaseRecord::kBaseName) + "] deleted!"),
            news.end());

  // N or Enter at the question erase nothing; with no base loaded there is nothing to erase.
  const Snapshot kept = Files();
  const int next = NamedBases().front();
  EXPECT_EQ(Run("B " + Load(next) + "F3 n F3 Enter Esc Esc"), 0);
  auto none = Stopped("B F3");
  const std::string notice = "A base must be loaded before it can be erased.";
  EXPECT_EQ(NoticeAt(*none, notice), notice);
  EXPECT_EQ(Files().at("BASES.TN"), kept.at("BASES.TN"));
  EXPECT_EQ(Files().at("USERFILE.TN"), kept.at("USERFILE.TN"));
}


TEST_F(BaseCommandsTest, CreateTakesTheFirstFreeRecordAsItIs) {
  // A record with a name but no square and no owner is free; one with an owner is not.
  const int first = FirstFree();
  BaseRecord owned = Base(first);
  Set(owned, BaseRecord::kOwnerName, "ZAK");
  PutBase(first, owned);
  const int slot = FirstFree();
  BaseRecord named = Base(slot);
  Set(named, BaseRecord::kBaseName, "RUIN");
  PutBase(slot, named);
  const Snapshot before = Files();
  auto created = Stopped("B F5");
  const std::string number = "Base #" + std::to_string(slot);
  EXPECT_EQ(created->TextAt(35, 2, static_cast<int>(number.size())), number);
  EXPECT_EQ(created->TextAt(35, 5, 17), "Base Name ]: RUIN");
  // Nothing counts as changed: Esc leaves without a question, and nothing is written.
  EXPECT_EQ(Run("B F5 Esc Esc"), 0);
  EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN"));

  // With every record taken: the notice, and the loaded base stays.
  for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) {
    BaseRecord base = Base(n);
    if (gamedata::BaseIsFree(base)) {
      Set(base, BaseRecord::kOwnerName, "UNKNOWN");
      PutBase(n, base);
    }
  }
  const int b = NamedBases().front();
  auto full = Stopped("B " + Load(b) + "F5");
  const std::string notice = "All available slots for bases are currently full.";
  EXPECT_EQ(NoticeAt(*full, notice), notice);
  auto kept = Stopped("B " + Load(b) + "F5 Alt-X");
  const std::string loaded = "Base #" + std::to_string(b);
  EXPECT_EQ(kept->TextAt(35, 2, static_cast<int>(loaded.size())), loaded);
}

TEST_F(BaseCommandsTest, SwitchingWrapsSkipsEmptyRecordsAndIsRefusedAfterAChange) {
  const std::vector<int> named = NamedBases();
  auto down = Stopped("B " + Load(named.front()) + "-");
  const std::string lastLabel = "Base #" + std::to_string(named.back());
  EXPECT_EQ(down->TextAt(35, 2, static_cast<int>(lastLabel.size())), lastLabel);
  auto up = Stopped("B " + Load(named.back()) + "+");
  const std::string first = "Base #" + std::to_string(named.front());
  EXPECT_EQ(up->TextAt(35, 2, static_cast<int>(first.size())), first);

  const std::string refusal = "(+) and (-) not available after base has been changed";
  auto refused = Stopped("B " + Load(named.front()) + "H \"5\" Enter +");
  EXPECT_EQ(NoticeAt(*refused, refusal), refusal);

  // Base 40 is reached by stepping; with no base named, "+" after a create reads the new
  // record again.
  BaseRecord last = Base(40);
  Set(last, BaseRecord::kBaseName, "LAST STAND");
  PutBase(40, last);
  auto wrapped = Stopped("B " + Load(named.back()) + "+");
  EXPECT_EQ(wrapped->TextAt(35, 2, 8), "Base #40");
  for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) {
    BaseRecord base = Base(n);
    gamedata::EraseBaseRecord(base);
    PutBase(n, base);
  }
  auto alone = Stopped("B F5 + -");
  EXPECT_EQ(alone->TextAt(35, 2, 8), "Base #1 ");
}

TEST_F(BaseCommandsTest, LoadEntries) {
  const int b = NamedBases().front();
  int empty = 1;
  while (gamedata::BaseExists(Base(empty))) ++empty;
  const std::string notice = "That base does not exist.";
  auto missing = Stopped("B F1 \"" + std::to_string(empty) + "\" Enter");
  EXPECT_EQ(NoticeAt(*missing, notice), notice);
  const std::string invalid = "Invalid entry for Base Number!";
  for (const char* entry : {"\"41\" ", "\"0\" ", "\"x\" "}) {
    auto refused = Stopped("B " + Load(b) + "F1 " + entry + "Enter");
    EXPECT_EQ(NoticeAt(*refused, invalid), invalid) << entry;
    auto kept = Stopped("B " + Load(b) + "F1 " + entry + "Enter Alt-X");
    const std::string loaded = "Base #" + std::to_string(b);
    EXPECT_EQ(kept->TextAt(35, 2, static_cast<int>(loaded.size())), loaded) << entry;
  }
  auto prompt = Stopped("B F1");
  const std::string ask = "Enter the base number to edit  ]: ";
  EXPECT_EQ(prompt->TextAt(1, 24, static_cast<int>(ask.size())), ask);

  // N at the question and an empty entry: the change stays in memory but no longer
  // counts, so "+" steps on and Esc asks nothing.
  const Snapshot before = Files();
  auto kept = Stopped("B " + Load(b) + "H \"77\" Enter F1 n Enter");
  EXPECT_EQ(kept->TextAt(35, 14, 16), "Shield    ]: 77%");
  EXPECT_EQ(Run("B " + Load(b) + "H \"77\" Enter F1 n Enter + Esc Esc"), 0);
  EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN"));
  // It is still saved by F4.
  EXPECT_EQ(Run("B " + Load(b) + "H \"77\" Enter F1 n Enter F4 Esc Esc"), 0);
  EXPECT_EQ(Get(Base(b), BaseRecord::kShield), 77);
}

TEST_F(BaseCommandsTest, RosterPagesWithoutBase40) {
  for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) {
    BaseRecord base = Base(n);
    Set(base, BaseRecord::kBaseName, "BASE " + std::to_string(n));
    Set(base, BaseRecord::kOwnerName, "OWNER " + std::to_string(n));
    PutBase(n, base);
  }
  const Snapshot before = Files();
  auto first = Stopped("B F2");
  EXPECT_EQ(first->TextAt(36, 5, 11), "(Base Name)");
  EXPECT_EQ(first->TextAt(55, 5, 12), "(Owner Name)");
  EXPECT_EQ(first->TextAt(31, 7, 12), "[ 1] BASE 1\xFA");
  EXPECT_EQ(first->TextAt(55, 7, 7), "OWNER 1");
  EXPECT_EQ(first->AttrAt(36, 7) & 0x0F, console::kLightCyan);
  EXPECT_EQ(first->TextAt(31, 19, 12), "[13] BASE 13");
  EXPECT_EQ(first->TextAt(38, 21, 29), "[S]top or [ENTER] to continue");
  auto last = Stopped("B F2 Enter Enter");
  EXPECT_EQ(last->TextAt(31, 19, 12), "[39] BASE 39");
  EXPECT_EQ(last->TextAt(38, 21, 29), "[ Press [ENTER] to continue ]");
  for (int row = 7; row <= 19; ++row) EXPECT_EQ(last->TextAt(32, row, 2).find("40"), std::string::npos);
  // S stops, the last page's Enter ends it; the loaded base is as it was.
  EXPECT_EQ(Run("B " + Load(40) + "F2 s F2 Enter Enter Enter F4 Esc Esc"), 0);
  EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN"));
}

}  // namespace
}  // namespace basetest
