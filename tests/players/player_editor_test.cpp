// The player editor's commands on a demo world: loading by number, the roster, making,
// saving and deleting players, the unsaved-change questions, stepping with "+" and "-",
// and the field commands with their rules; each followed by the bytes of the files.
#include <gtest/gtest.h>

#include "console/colours.h"
#include "tests/players/player_fixture.h"
#include "tests/players/player_session.h"

namespace playertest {
namespace {

using gamedata::Get;
using gamedata::Set;
using P = gamedata::PlayerRecord;


TEST_F(PlayerEditorTest, WholeSessionChangesOnlyWhatItNames) {
  const int n = PlainPlayer();
  ASSERT_NE(n, 0);
  const Snapshot before = Files();
  EXPECT_EQ(Run(FullSessionKeys(n, "RENAMED")), 0);
  const Snapshot after = Files();
  // The slot ends blank; no other player record moved.
  EXPECT_EQ(Player(n).bytes, gamedata::BlankPlayerRecord().bytes);
  EXPECT_FALSE(ChangedOutside(before.at("USERFILE.TN"), after.at("USERFILE.TN"), gamedata::kPlayerRecordSize, n));
  EXPECT_EQ(after.at("SQUADRON.TN"), before.at("SQUADRON.TN"));
  EXPECT_EQ(after.at("PRISON.TN"), before.at("PRISON.TN"));
  EXPECT_EQ(after.at("BASES.TN"), before.at("BASES.TN"));
  // The loan screen made an account under the new handle in the first free record.
  int account = 0;
  for (int a = 1; a <= 99 && account == 0; ++a) {
    if (Get(Account(a), gamedata::BankAccount::kAccountName) == "RENAMED") account = a;
  }
  ASSERT_NE(account, 0);
  EXPECT_EQ(Get(Account(account), gamedata::BankAccount::kGoodCredit), 5);

  std::vector<std::string> lines;
  for (const auto& line : NewsSince(before)) lines.push_back(line.Text());
  const std::string mark = "\xFE ";
  const std::vector<std::string> expected = {
      std::string(72, '\xF7'),
      "EDITING : Loading Editor for TARN",
      " ",
      "FUNCTION :[ Player Editor Loaded",
      mark + "Player [RENAMED] modified and saved to disk",
      mark + "Player [RENAMED] modified and saved to disk",
      mark + "Player [RENAMED] modified and saved to disk",
      mark + "Player [RENAMED] deleted!",
      " ",
      "EDITING : Editing Complete",
      std::string(72, '\xF7'),
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace playertest
