// The configuration form: entries upper-cased and trimmed and never empty, directories
// tested through the drive map (accepted, refused, kept on a second Enter), the XRobot
// note, and values that reach "ZUVERIR.DAT" only through the save item.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/locked_directory.h"
#include "tests/zuverir/zuverir_fixture.h"
#include "zuverir/test_path.h"
#include "zuverir/zuverir_config.h"

namespace zuvertest {
namespace {

// Erases a pre-filled value of up to 20 characters in the entry field.
const std::string kClear = [] {
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += "Bksp ";
  return keys;
}();

// From the main menu into the form and onto item `item`'s entry, the field emptied.
std::string EnterItem(int item) {
  std::string keys = "Enter ";
  for (int i = 1; i < item; ++i) keys += "Down ";
  return keys + "Enter " + kClear;
}

class ConfigForm : public ZuverirTest {
 protected:
  std::string ShownValue(int item) const { return backend.TextAt(45, 5 + item, 32); }
  std::string Screen() const {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += backend.RowText(row) + "\n";
    return text;
  }
};

TEST_F(ConfigForm, TextEntryIsUpperCasedTrimmedAndNeverEmpty) {
  RunUntilOutOfKeys(Script(EnterItem(1) + "Enter"));
  // The emptied field is still open, its prompt in the frame's top edge.
  EXPECT_EQ(backend.TextAt(12, 3, 31), "\xDA\xC4 Enter the name of your BBS \xC4") << Screen();
  EXPECT_EQ(backend.TextAt(13, 4, 11), std::string(11, ' '));

  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script(EnterItem(1) + "Enter \"  tarnhold central  \" Enter"));
  EXPECT_EQ(ShownValue(1), "TARNHOLD CENTRAL                ");
  EXPECT_EQ(backend.RowText(3).find("Enter the name"), std::string::npos);  // the field closed
}

// A "|" starts a comment in the settings file, so the field does not take one: a value
// with it would come back cut, and one starting with it would shift every later item.
TEST_F(ConfigForm, TheCommentBarIsNotTakenSoASavedValueReadsBackWhole) {
  EXPECT_EQ(Run(Script(EnterItem(1) + "\"|rival | bbs\" Enter Up Enter y Enter").Keys(kLeaveKeys)), 0);
  testsupport::ScopedCurrentDir here(game.Path());
  const zuverir::ZuverirConfig saved = zuverir::ReadZuverirFile();
  EXPECT_EQ(saved[0], "RIVAL  BBS");
  EXPECT_EQ(saved[1], "1:0/0");
}

// The editing keys edit the entry at the cursor; every other key that is not text leaves
// it as it was. Extended keys share no code with characters: Home, End, Left and Del
// once went in as the CP437 characters of their codes.
TEST_F(ConfigForm, EditingKeysEditTheEntryAndNoOtherKeyLandsInIt) {
  struct Case {
    const char* keys;
    const char* value;
  };
  const Case edits[] = {
      {"Left Left Del", "ABD"},       {"Home Del", "BCD"},
      {"Home \"x\"", "XABCD"},        {"Home End \"x\"", "ABCDX"},
      {"Left Left Right \"x\"", "ABCXD"}, {"Left Bksp", "ABD"},
      {"Left Ctrl-U", "D"},           {"Home Right Ctrl-U \"x\"", "XBCD"},
  };
  for (const Case& c : edits) {
    backend = console::ScriptedBackend();
    RunUntilOutOfKeys(Script(EnterItem(1) + "\"abcd\" " + c.keys + " Enter"));
    EXPECT_EQ(ShownValue(1), std::string(c.value) + std::string(32 - std::string(c.value).size(), ' '))
        << c.keys;
  }
  const char* const ignored[] = {"F1",    "F2",    "F5",    "F10", "F11",   "F12",   "Alt-A",
                                 "Alt-X", "Alt-Z", "PgUp",  "PgDn", "Ins",  "Up",    "Down",
                                 "Tab",   "Shift-Tab", "Ctrl-A", "Ctrl-B", "Ctrl-Z"};
  for (const char* key : ignored) {
    backend = console::ScriptedBackend();
    RunUntilOutOfKeys(Script(EnterItem(1) + "\"ab\" " + key + " Home " + key + " \"c\" Enter"));
    EXPECT_EQ(ShownValue(1), "CAB" + std::string(29, ' ')) << key;
  }
}

// What the field shows is what is saved and mailed: no glyph of a key in either file.
TEST_F(ConfigForm, ASavedEntryEditedWithTheCursorKeysHoldsOnlyItsText) {
  EXPECT_EQ(Run(Script(EnterItem(1) + "\"rival bs\" Left \"b\" Home End Del Enter Up Enter y Enter").Keys(kLeaveKeys)),
            0);
  EXPECT_EQ(GameText("ZUVERIR.DAT").substr(0, 11), "RIVAL BBS\r\n");
  EXPECT_EQ(Text(driveC.ReadFile("FD/XROBOT/SEND.TXT")).substr(0, 31), "\r\nFrom    : RIVAL BBS (1:0/0)\r\n");
}

TEST_F(ConfigForm, PromptBesideTheFieldAndEscKeepsTheValue) {
  RunUntilOutOfKeys(Script("Enter Down Enter"));
  EXPECT_NE(backend.RowText(5).find(" Enter your BBS FidoNet address ]: 1:0/0"), std::string::npos)
      << backend.RowText(5);
  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Enter Down Enter " + kClear + "\"2:3/4\" Esc"));
  EXPECT_EQ(ShownValue(2).substr(0, 6), "1:0/0 ");
}

TEST_F(ConfigForm, DirectoryTestedThroughTheDriveMapGetsItsBackslash) {
  RunUntilOutOfKeys(Script(EnterItem(7) + "\"c:\\fd\" Enter"));
  EXPECT_EQ(ShownValue(7).substr(0, 7), "C:\\FD\\ ") << Screen() << backend.StreamOutput();
  EXPECT_EQ(Screen().find("PATH NOT FOUND"), std::string::npos);
  EXPECT_FALSE(driveC.Exists("FD/TNPATHT.EST"));  // the test file went again
  EXPECT_EQ(GameText("ZUVERIR.DAT"), zuverir::DefaultFileText());  // only the save item writes
}

// The directory test makes a file of its own: a "TNPATHT.EST" that is there already (a
// link to a file elsewhere, a file, a hard link to a file elsewhere) is neither emptied nor
// deleted, nor is what it links to, by the entry's test or by the save's tests.
TEST_F(ConfigForm, TheDirectoryTestTouchesNoFileThatIsThere) {
  testsupport::TempDir elsewhere;
  elsewhere.WriteFile("passwd", "root:x:0:0\n");
  elsewhere.WriteFile("linked", "hard-linked bytes");
  std::filesystem::create_symlink(elsewhere.File("passwd"), driveC.File("FD/FILE/TNPATHT.EST"));
  driveC.WriteFile("FD/XROBOT/TNPATHT.EST", "a file of its own");
  std::filesystem::create_hard_link(elsewhere.File("linked"), driveC.File("FD/FILE/TEMP/TNPATHT.EST"));
  const auto listing = [&](const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(driveC.File(dir))) {
      names.insert(entry.path().filename().string());
    }
    return names;
  };
  const auto before = listing("FD/FILE");
  const auto xrobotBefore = listing("FD/XROBOT");

  // Entered for items 7, 9 and 10 (each a new value, so each is tested), then saved,
  // which tests items 7 to 12 again.
  std::string keys = EnterItem(7) + "\"c:\\fd\\file\" Enter Down Down " + "Enter " + kClear + kClear +
                     "\"c:\\fd\\file\\temp\" Enter Down Enter Enter " + kClear +
                     "\"c:\\fd\\xrobot\" Enter Down Down Down Enter y Enter";
  EXPECT_EQ(Run(Script(keys).Keys(kLeaveKeys)), 0);
  EXPECT_EQ(Screen().find("PATH NOT FOUND"), std::string::npos);
  EXPECT_EQ(GameText("ZUVERIR.DAT"), "UNKNOWN BBS\r\n1:0/0\r\nUNKNOWN BBS\r\n1:0/0\r\nBBSVSBBS.ZIP\r\nC:\\FD\\\r\n"
                                     "C:\\FD\\FILE\\\r\nC:\\TARNTOUR\\\r\nC:\\FD\\FILE\\TEMP\\\r\nC:\\FD\\XROBOT\\\r\n"
                                     "C:\\FD\\FILE\\BACKUP\\\r\nC:\\RA\\TXTFILES\\\r\n");

  EXPECT_TRUE(std::filesystem::is_symlink(driveC.File("FD/FILE/TNPATHT.EST")));
  EXPECT_EQ(Text(elsewhere.ReadFile("passwd")), "root:x:0:0\n");
  EXPECT_EQ(Text(driveC.ReadFile("FD/XROBOT/TNPATHT.EST")), "a file of its own");
  EXPECT_EQ(Text(elsewhere.ReadFile("linked")), "hard-linked bytes");
  EXPECT_EQ(std::filesystem::hard_link_count(elsewhere.File("linked")), 2u);
  EXPECT_EQ(listing("FD/FILE"), before);  // and no test file left behind
  auto xrobotAfter = listing("FD/XROBOT");
  xrobotAfter.erase("SEND.TXT");
  EXPECT_EQ(xrobotAfter, xrobotBefore);
}

// The test's answers: a directory in which a file can be made is valid; one that is
// missing, on an unmapped drive, relative to a drive's directory, or closed to new files
// is not; a name without "\" is valid untested.
TEST_F(ConfigForm, TheDirectoryTestAcceptsAWritableDirectoryOnly) {
  testsupport::ScopedCurrentDir here(game.Path());
  std::filesystem::permissions(driveC.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  EXPECT_FALSE(zuverir::TestPath("C:\\FD\\TNTESTFI.LE"));
  EXPECT_FALSE(zuverir::TestPath("c:\\fd\\file\\TEST.TN2"));
  EXPECT_FALSE(zuverir::TestPath("NOSLASH"));
  EXPECT_TRUE(zuverir::TestPath("C:\\NOWHERE\\TNTESTFI.LE"));
  EXPECT_TRUE(zuverir::TestPath("Q:\\FD\\TNTESTFI.LE"));
  EXPECT_TRUE(zuverir::TestPath("C:FD\\TNTESTFI.LE"));
  {
    testsupport::DirectoryWithoutNewFiles locked(driveC.File("FD"));
    EXPECT_TRUE(zuverir::TestPath("C:\\FD\\TNTESTFI.LE"));
  }
  EXPECT_FALSE(zuverir::TestPath("C:\\FD\\TNTESTFI.LE"));
}

TEST_F(ConfigForm, RefusedDirectoriesAreAskedAgainAndKeptOnASecondEnter) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"c:fd", "C:FD\\"},             // relative to the drive's current directory
      {"c:\\nowhere", "C:\\NOWHERE\\"},  // no such directory
      {"q:\\fd", "Q:\\FD\\"},         // a drive the map does not hold
  };
  for (const Case& c : cases) {
    backend = console::ScriptedBackend();
    RunUntilOutOfKeys(Script(EnterItem(6) + "\"" + c.typed + "\" Enter"));
    EXPECT_NE(Screen().find("[ PATH NOT FOUND ]"), std::string::npos) << c.typed << "\n" << Screen();
    EXPECT_NE(Screen().find("That PATH has been determined as invalid.  Please try again."), std::string::npos);

    backend = console::ScriptedBackend();
    RunUntilOutOfKeys(Script(EnterItem(6) + "\"" + c.typed + "\" Enter Space"));
    // The entry is open again on the refused value.
    EXPECT_NE(backend.RowText(8).find(c.kept), std::string::npos) << c.typed << "\n" << Screen();

    backend = console::ScriptedBackend();
    RunUntilOutOfKeys(Script(EnterItem(6) + "\"" + c.typed + "\" Enter Space Enter"));
    EXPECT_EQ(ShownValue(6).substr(0, std::string(c.kept).size()), c.kept) << c.typed << "\n" << Screen();
    EXPECT_EQ(Screen().find("PATH NOT FOUND"), std::string::npos) << c.typed;
  }
}

// A directory on a drive the map does not hold is refused with the same box, which names
// the drive and its option in its empty row below the message; nothing else changes.
TEST_F(ConfigForm, ARefusalOnAnUnmappedDriveSaysHowToMapIt) {
  RunUntilOutOfKeys(Script(EnterItem(6) + "\"c:\\nowhere\" Enter"));
  std::vector<std::string> missing;
  for (int row = 1; row <= 25; ++row) missing.push_back(backend.RowText(row));
  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script(EnterItem(6) + "\"d:\\fd\\inbound\" Enter"));

  int messageRow = 0;
  for (int row = 1; row <= 25; ++row) {
    if (backend.RowText(row).find("That PATH has been determined as invalid.  Please try again.") != std::string::npos) {
      messageRow = row;
    }
  }
  ASSERT_GT(messageRow, 0) << Screen();
  const std::size_t column = backend.RowText(messageRow).find("That PATH");
  const std::string note = "Drive D: is not mapped; map it with --drive D:=DIR";
  EXPECT_EQ(backend.RowText(messageRow + 1).find(note), column) << Screen();
  EXPECT_EQ(missing[static_cast<std::size_t>(messageRow)].substr(column, note.size()), std::string(note.size(), ' '));
  for (int row = 1; row <= 25; ++row) {
    if (row == messageRow + 1) continue;
    EXPECT_EQ(backend.RowText(row), missing[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  EXPECT_NE(Screen().find("[ PATH NOT FOUND ]"), std::string::npos);
}

TEST_F(ConfigForm, XRobotNoteComesBeforeItsEntry) {
  RunUntilOutOfKeys(Script("Enter Down Down Down Down Down Down Down Down Down Enter"));
  EXPECT_NE(Screen().find("[ XROBOT/FRONTDOOR ]"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("XROBOT is not compatible with another frontend mailer besides FD."), std::string::npos);
  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Enter Down Down Down Down Down Down Down Down Down Enter Space"));
  EXPECT_NE(backend.RowText(7).find("Enter the path/dir of XRobot (automailer)"), std::string::npos) << Screen();
}

TEST_F(ConfigForm, ChangedValuesStayForTheNextVisitButAreNotSaved) {
  EXPECT_EQ(Run(Script(EnterItem(1) + "\"first\" Enter Esc Enter Esc Esc y")), 0);
  EXPECT_EQ(GameText("ZUVERIR.DAT"), zuverir::DefaultFileText());
  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script(EnterItem(1) + "\"first\" Enter Esc Enter"));
  EXPECT_EQ(ShownValue(1).substr(0, 6), "FIRST ");
}

}  // namespace
}  // namespace zuvertest
