// The check of a directory a kill left, on directories made by hand: each way a file can
// be damaged is found, and every mix of the loop's own states passes.
#include <gtest/gtest.h>

#include <string>

#include "tests/kills/game_history.h"

namespace kills {
namespace {

using randomkeys::FileState;
using randomkeys::GameFiles;

FileState Bytes(std::size_t size, std::uint8_t fill) { return {false, 0644, std::vector<std::uint8_t>(size, fill)}; }

// Two states of a loop: three players with player 1 changed, a settings file rewritten
// whole, a marker that comes and goes.
GameHistory TwoStates(GameFiles& first, GameFiles& second) {
  first = {{"USERFILE.TN", Bytes(900, 1)}, {"SHIP.TN", Bytes(33, 1)}};
  second = first;
  std::fill_n(second["USERFILE.TN"].bytes.begin() + 300, 300, 2);
  second["SHIP.TN"] = Bytes(33, 2);
  second["OW1.DOS"] = Bytes(0, 0);
  GameHistory history;
  history.Add(first);
  history.Add(second);
  return history;
}

TEST(GameHistory, FindsEachDamageAndPassesEveryMixOfStates) {
  GameFiles first, second;
  const GameHistory history = TwoStates(first, second);
  struct Case {
    const char* label;
    void (*harm)(GameFiles&);
    std::size_t faults;
    std::size_t temporaries;
  };
  const Case cases[] = {
      {"a state as it stands", [](GameFiles&) {}, 0, 0},
      {"player 2 changed as no save changes it",
       [](GameFiles& f) { f["USERFILE.TN"].bytes[700] = 9; }, 1, 0},
      {"the player file cut inside a record", [](GameFiles& f) { f["USERFILE.TN"].bytes.resize(850); }, 1, 0},
      {"a record half old, half new",
       [](GameFiles& f) { std::fill_n(f["USERFILE.TN"].bytes.begin() + 300, 150, 2); }, 1, 0},
      {"the settings file torn", [](GameFiles& f) { f["SHIP.TN"].bytes.resize(20); }, 1, 0},
      {"the settings file lost", [](GameFiles& f) { f.erase("SHIP.TN"); }, 1, 0},
      {"a file no state holds", [](GameFiles& f) { f["SHIP.BAK"] = Bytes(33, 1); }, 1, 0},
      {"a temporary left", [](GameFiles& f) { f[".tarn-replace-Ab12Cd"] = Bytes(33, 2); }, 0, 1},
      {"the marker of one state with the settings of the other",
       [](GameFiles& f) { f["OW1.DOS"] = Bytes(0, 0); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameFiles now = first;
    c.harm(now);
    const KillDamage damage = history.Check(now);
    EXPECT_EQ(damage.faults.size(), c.faults) << (damage.faults.empty() ? "" : damage.faults.front());
    EXPECT_EQ(damage.temporaries.size(), c.temporaries);
  }
  // Player 1 from the second state beside the others from the first: records are written one at a time.
  GameFiles mixed = first;
  mixed["USERFILE.TN"] = second["USERFILE.TN"];
  EXPECT_TRUE(history.Check(mixed).faults.empty());
}

TEST(GameHistory, RecordSizesOfTheFilesWrittenRecordByRecord) {
  EXPECT_EQ(RecordSizeOf("USERFILE.TN"), 300u);
  EXPECT_EQ(RecordSizeOf("MONSTERS.DAT"), 631u);
  EXPECT_EQ(RecordSizeOf("BASE11.TN"), 13u);
  EXPECT_EQ(RecordSizeOf("BASE11LG.TN"), 0u);  // a log, before the data files' wildcard
  EXPECT_EQ(RecordSizeOf("SHIP.TN"), 0u);
}

}  // namespace
}  // namespace kills
