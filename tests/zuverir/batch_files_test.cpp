// The save item: "ZUVERIR.DAT", "TARNTOUR.BAT" and "SEND.TXT" byte for byte with the
// default settings (drive C mapped to a test directory), the same files on a second save,
// the error screen with the invalid directories in its order and nothing written, and a
// failed write that is reported and leaves the old file whole.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/zuverir/zuverir_fixture.h"
#include "zuverir/zuverir_config.h"

namespace zuvertest {
namespace {

// DOS takes "if errorlevel N" as true for N and above, so 175 has to be tested before 173: an exit
// code of 175 would pass the 173 test too. A directory loses its trailing "\" where it stands
// alone ("cd C:\FD") and keeps it before a file name. Labels ignore case in DOS, so "goto
// TARNMaint" reaches ":TARNMAINT", but the comparison here is exact and the mixed spelling must
// stay.
const char* const kDefaultBatchFile =
    "\r\n"
    ":MAINLOOP                            'Main Loop of your BBS Batch File\r\n"
    "if errorlevel 175 goto TARNMaint     '175 can be changed in your mailer\r\n"
    "if errorlevel 173 goto CheckUnShip   '173 can be changed in your mailer\r\n"
    "cd\\fd\r\n"
    "Goto MAINLOOP\r\n"
    "\r\n"
    "\r\n"
    "Note: The above \"mainloop\" section is an example of how the main loop of\r\n"
    "      your BBS batch file should appear.  The two \"errorlevel\" lines will\r\n"
    "      need to be added to the main loop of your BBS batch file.\r\n"
    "\r\n"
    "\r\n"
    "The following text should be appended/copied to your main BBS batch file:\r\n"
    "\r\n"
    "\r\n"
    ":TARNMAINT                           'At 3:00am or 4:00am\r\n"
    "cd C:\\TARNTOUR\r\n"
    "if exist yes.doc goto SHIP_TN\r\n"
    "if exist C:\\FD\\FILE\\BBSVSBBS.ZIP goto UNSHIP_TN\r\n"
    "cd C:\\FD\r\n"
    "goto MAINLOOP\r\n"
    "\r\n"
    ":SHIP_TN                             'Ship out Tournament Data\r\n"
    "cd C:\\TARNTOUR\r\n"
    "del C:\\FD\\FILE\\TEMP\\BBSVSBBS.ZIP\r\n"
    "pkzip C:\\FD\\FILE\\TEMP\\BBSVSBBS.ZIP *.tn fame.dat top10.a* frontier.a*\r\n"
    "del *.tn\r\n"
    "del fame.dat\r\n"
    "rename yes.doc temp.doc\r\n"
    "cd C:\\FD\\XROBOT\r\n"
    "xrdos send /FC:\\FD\\FILE\\TEMP\\BBSVSBBS.ZIP /R1:0/0 /TSEND.TXT\r\n"
    "cd C:\\FD\r\n"
    "goto MAINLOOP\r\n"
    "\r\n"
    ":UNSHIP_TN                           'Unpack incoming Tournament Data\r\n"
    "cd C:\\FD\\FILE\r\n"
    "pkunzip -o BBSVSBBS.ZIP C:\\TARNTOUR\r\n"
    "copy BBSVSBBS.ZIP C:\\FD\\FILE\\BACKUP\r\n"
    "del BBSVSBBS.ZIP\r\n"
    "cd C:\\TARNTOUR\r\n"
    "rename temp.doc yes.doc\r\n"
    "copy top10.a* C:\\RA\\TXTFILES\r\n"
    "copy frontier.a* C:\\RA\\TXTFILES\r\n"
    "cd C:\\FD\r\n"
    "goto MAINLOOP\r\n"
    "\r\n"
    ":CHECKUNSHIP                         'Double Check of Incoming File\r\n"
    "if exist C:\\FD\\FILE\\BBSVSBBS.ZIP goto UNSHIP_TN\r\n"
    "cd C:\\FD\r\n"
    "goto MAINLOOP\r\n"
    "\r\n";

// Item 1 gives the name in the From line, with the address in brackets after it. The text opens
// with an empty line, which the form's test of a saved entry counts on as well.
const char* const kDefaultSendText =
    "\r\n"
    "From    : UNKNOWN BBS (1:0/0)\r\n"
    "To      : UNKNOWN BBS (1:0/0)\r\n"
    "Sending : BBSVSBBS.ZIP\r\n"
    "\r\n"
    "Have a good round! :)\r\n";

const char* const kDefaultBareSettings =
    "UNKNOWN BBS\r\n1:0/0\r\nUNKNOWN BBS\r\n1:0/0\r\nBBSVSBBS.ZIP\r\nC:\\FD\\\r\nC:\\FD\\FILE\\\r\n"
    "C:\\TARNTOUR\\\r\nC:\\FD\\FILE\\TEMP\\\r\nC:\\FD\\XROBOT\\\r\nC:\\FD\\FILE\\BACKUP\\\r\nC:\\RA\\TXTFILES\\\r\n";

class BatchFiles : public ZuverirTest {
 protected:
  // Reads from the directory that stands for drive C, so "C:\FD\XROBOT\SEND.TXT" is asked for as
  // "FD/XROBOT/SEND.TXT". Files in the game directory are read with GameText instead.
  std::string DriveCText(const std::string& name) const { return Text(driveC.ReadFile(name)); }
};

TEST_F(BatchFiles, DefaultSettingsGiveTheFilesByteForByteTwiceOver) {
  // The save keys are played twice within one run, so the comparisons below see what the second
  // save left; text appended to the first save's files would fail them.
  EXPECT_EQ(Run(Script(kSaveBatchKeys).Keys(kSaveBatchKeys).Keys(kLeaveKeys)), 0);
  EXPECT_EQ(GameText("TARNTOUR.BAT"), kDefaultBatchFile);
  EXPECT_EQ(DriveCText("FD/XROBOT/SEND.TXT"), kDefaultSendText);
  EXPECT_EQ(GameText("ZUVERIR.DAT"), kDefaultBareSettings);  // the directories keep their "\"
  // "SEND.TXT" belongs in the XRobot directory (item 10), so a copy in the game directory would
  // mean that setting was ignored.
  EXPECT_FALSE(game.Exists("SEND.TXT"));
}

TEST_F(BatchFiles, ReportNamesBothFilesAndWaitsForAKey) {
  // Enter opens the form on item 1, Up wraps round to the save item, Enter asks the question and
  // "y" answers it. The script stops there, which leaves the report on the screen.
  RunUntilOutOfKeys(Script("Enter Up Enter y"));
  EXPECT_EQ(backend.RowText(6), "An example batch file, TARNTOUR.BAT, has been created.  Please look over");
  // "An example batch file, " takes 23 columns, so column 24 is the first letter of the batch
  // file's name, which has a colour of its own.
  EXPECT_EQ(backend.AttrAt(24, 6), console::MakeAttr(console::kLightGreen, console::kBlack));
  EXPECT_EQ(backend.RowText(10), "Also, the text file SEND.TXT has been created in your XRobot/Automailer");
  EXPECT_EQ(backend.TextAt(1, 16, 6), "<CR>: ");
  // The key closes the report and the form: the main menu is back.
  backend = console::ScriptedBackend();
  // The whole path is played again with one more key, because the first run ended when its keys
  // ran out and cannot be continued.
  RunUntilOutOfKeys(Script("Enter Up Enter y Space"));
  EXPECT_NE(backend.RowText(9).find("Zuverir Main Menu"), std::string::npos) << backend.RowText(9);
}

TEST_F(BatchFiles, NoAnswerReturnsToTheFormWithoutWriting) {
  RunUntilOutOfKeys(Script("Enter Up Enter n"));
  EXPECT_NE(backend.RowText(4).find("Batch File Configuration"), std::string::npos);
  EXPECT_FALSE(game.Exists("TARNTOUR.BAT"));
}

TEST_F(BatchFiles, InvalidDirectoriesAreListedInTheirOrderAndNothingIsWritten) {
  struct Case {
    const char* name;
    const char* settings;  // items 6 to 12 of "ZUVERIR.DAT"
    // Expected from top to bottom in the order 9, 7, 11, 8, 12, 10, which is not the order of the
    // items. In the last case items 7, 9 and 12 are bad and are listed as 9, 7, 12. Item 6 is not
    // in that order.
    std::vector<std::string> listed;
    const char* note;  // in the row after the list, else empty
  };
  const Case cases[] = {
      {"items 12 and 7",
       "C:\\FD\\\r\nC:\\NOFILE\\\r\nC:\\TARNTOUR\\\r\nC:\\FD\\FILE\\TEMP\\\r\nC:\\FD\\XROBOT\\\r\n"
       "C:\\FD\\FILE\\BACKUP\\\r\nC:\\NOTEXT\\\r\n",
       {"C:\\NOFILE\\", "C:\\NOTEXT\\"},
       ""},
      {"all six, on a drive the map does not hold",
       "C:\\FD\\\r\nD:\\7\\\r\nD:\\8\\\r\nD:\\9\\\r\nD:\\10\\\r\nD:\\11\\\r\nD:\\12\\\r\n",
       {"D:\\9\\", "D:\\7\\", "D:\\11\\", "D:\\8\\", "D:\\12\\", "D:\\10\\"},
       "Drive D: is not mapped; map it with --drive D:=DIR"},
      {"on two drives the map does not hold, and on drive C",
       "C:\\FD\\\r\nE:\\7\\\r\nC:\\TARNTOUR\\\r\nD:\\9\\\r\nC:\\NOX\\\r\nC:\\FD\\FILE\\BACKUP\\\r\nC:\\RA\\TXTFILES\\\r\n",
       {"D:\\9\\", "E:\\7\\", "C:\\NOX\\"},
       "Drives D: E: are not mapped; map each with --drive X:=DIR"},
  };
  for (const Case& c : cases) {
    // Five filler lines take the places of items 1 to 5, so the case's first directory is read as
    // item 6.
    const std::string settings = std::string("A\r\nB\r\nC\r\nD\r\nE\r\n") + c.settings;
    game.WriteFile("ZUVERIR.DAT", settings);
    // A fresh backend for each case, so that neither keys nor screen rows of the case before can
    // satisfy the checks.
    backend = console::ScriptedBackend();
    RunUntilOutOfKeys(Script("Enter Up Enter y"));
    EXPECT_EQ(backend.RowText(1), "An error has occured!  The following paths were found to be invalid:") << c.name;
    int row = 3;
    for (const std::string& value : c.listed) {
      EXPECT_EQ(backend.RowText(row), value) << c.name << ", row " << row;
      EXPECT_EQ(backend.AttrAt(1, row), console::MakeAttr(console::kCyan, console::kBlack));
      ++row;
    }
    // The loop leaves `row` just below the list, at 3 plus the number of entries. With two entries
    // the note's row is 5, the advice starts on row 6 and the prompt is on row 8; with six they
    // are 9, 10 and 12. The note's row is there even when it is empty.
    EXPECT_EQ(backend.RowText(row), c.note) << c.name;
    EXPECT_EQ(backend.RowText(row + 1), "Please check the paths and directories of the current configuration for any");
    EXPECT_EQ(backend.RowText(row + 3), "Press any key to return to the main menu :");
    // The settings file is not rewritten either: one bad directory holds back the whole save, not
    // just the batch files.
    EXPECT_EQ(GameText("ZUVERIR.DAT"), settings) << c.name;
    EXPECT_FALSE(game.Exists("TARNTOUR.BAT")) << c.name;
  }
}

// A save that cannot be written whole (a file-size limit stands for a full disk) is a
// run-time error: the program ends with its number, the old settings file whole and the
// batch files not written.
TEST_F(BatchFiles, AFailedSaveEndsWithTheErrorAndKeepsTheOldFile) {
  const std::string old = zuverir::DefaultFileText();
  game.WriteFile("ZUVERIR.DAT", old);
  {
    // The twelve default lines come to 159 bytes, so the settings do not fit under a limit of 100.
    // The old file is written before the limit starts, and the inner block ends the limit before
    // the files are checked.
    testsupport::FileSizeLimit fullDisk(100);
    EXPECT_EQ(Run(Script("Enter Up Enter y")), 101);
  }
  EXPECT_EQ(GameText("ZUVERIR.DAT"), old);
  EXPECT_FALSE(game.Exists("TARNTOUR.BAT"));
  EXPECT_FALSE(driveC.Exists("FD/XROBOT/SEND.TXT"));
}

}  // namespace
}  // namespace zuvertest
