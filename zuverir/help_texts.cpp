/*
 * Looks up the help text of a menu item and shows it. HelpFor picks the table by menu, MainHelp or
 * ConfigHelp switches on the item number, and ShowHelp passes the result to a message box. An
 * empty list of lines means "no help" throughout, so an unknown item needs no error path.
 */
#include "zuverir/help_texts.h"

#include "zuverir/message_box.h"

namespace zuverir {

namespace {

// The closing lines shared by the help of every directory item.
HelpText PathHelp(const std::string& purpose, const std::string& title) {
  // The purpose follows "the " directly and brings its own full stop: item 10 gives "This field is
  // used for the path of XRobot or an automailer." The joined line is not wrapped here. The
  // longest, for item 12, has 27 + 44 = 71 characters, and a longer purpose widens it further.
  return {{"This field is used for the " + purpose, " ",
           "Enter in this field a valid and unique path of the above usage.",
           "Be sure that when  entering a path,  it must not conflict with",
           "another directory already stated in the other  fields.  Please",
           "refer to ZUVERIR.DOC for more details on the directory fields."},
          title};
}

// Each string is one line of the box. Doubled blanks pad a line towards the width of its
// neighbours, so a changed word means padding that line again by hand.
HelpText MainHelp(int item) {
  switch (item) {
    case 1:
      return {{"The CREATE BATCH FILE section is where you can enter in several",
               "fields of pertinent data so ZUVERIR can create an example batch",
               "file for you automatically.  You can then  edit this batch file",
               "into your main BBS batch file to set up a tournament game."},
              "[ CREATE BATCH FILE HELP ]"};
    case 2:
      return {{"This function will allow you to start up and initialize an",
               "Tarnhold Tournament Game.  Use this function after RIDURIV",
               "first creates the necessary *.TN data files."},
              "[ INITIALIZE GAME HELP ]"};
    case 3:
      return {{"This function allows you to complete your current Tarnhold",
               "Tournament  Game, deinitializing  the \"tournament\" status."},
              "[ DEINITIALIZE GAME HELP ]"};
    // Any item other than 1 to 3 gets a HelpText without lines, which ShowHelp takes as nothing to
    // show.
    default:
      return {};
  }
}

HelpText ConfigHelp(int item) {
  switch (item) {
    case 1:
      return {{"The BBS NAME is the  name of your BBS  system.  This can be",
               "just about anything, as long as it is 70 characters or less."},
              "[ YOUR BBS NAME HELP ]"};
    case 2:
      return {{"For this field, enter YOUR BBS  FIDONET ADDRESS, which  is in the",
               "format of x:x/x.  An  example of a FidoNet  address is 1:234/56.",
               "If you  are not connected in Fidonet or do not  know what Fidonet",
               "is, please refer them to  the manual, ZUVERIR.DOC, for tournament",
               "requirements."},
              "[ YOUR BBS FIDONET ADDRESS HELP ]"};
    case 3:
      return {{"The OPPONENT'S BBS NAME is the name of the bulletin  board that",
               "your BBS will be playing against.  Refer to the ENTRIES.DOC file",
               "for a full list of the National Tournament entries, or if you're",
               "running a local tournament game, ask the Sysop of the other team."},
              "[ OPPONENT'S BBS NAME HELP ]"};
    case 4:
      return {{"For this field, enter your OPPONENT'S FIDONET ADDRESS, which is in",
               "the format of x:x/x.  An example of a FidoNet address is 1:234/56.",
               "If your opponent is not in Fidonet or doesn't know what Fidonet is,",
               "please refer them to the manual, ZUVERIR.DOC, for requirements."},
              "[ OPPONENT'S FIDONET ADDRESS HELP ]"};
    case 5:
      return {{"The TOURNAMENT ZIP  PACKAGE is the name of the file that  you will be",
               "sending back and forth between you and your opponent.  This file name",
               "name must match the file name on your opponent's batch files."},
              "[ TOURNAMENT FILE NAME HELP ]"};
    // The directory items keep the numbering of kFieldPlaces in the configuration form, where 7 is
    // also the mailer's file directory. Reordering one list alone would pair a prompt with the
    // wrong help.
    case 6: return PathHelp("path of your FrontDoor/Mailer directory.", "[ PATH FOR FRONTDOOR/MAILER HELP ]");
    case 7: return PathHelp("path of your file handling directory.", "[ PATH FOR MAILER FILE HANDLING HELP ]");
    case 8: return PathHelp("path of your tournament directory.", "[ PATH OF TOURNAMENT DIRECTORY HELP ]");
    case 9: return PathHelp("path for temporary file processing.", "[ PATH FOR TEMPORARY PROCESSING HELP ]");
    case 10: return PathHelp("path of XRobot or an automailer.", "[ PATH FOR XROBOT/AUTOMAILER HELP ]");
    case 11:
      return PathHelp("path to store tournament backup files.", "[ PATH TO STORE TOURNAMENT BACKUP FILES HELP ]");
    case 12:
      return PathHelp("path to your Frontier Log/Top 10 text files.", "[ PATH OF FRONTIER/TOP10 TEXT FILES HELP ]");
    default:
      return {};  // the save item has no help
  }
}

}  // namespace

// Every menu other than kMainMenu is answered from ConfigHelp, so a third menu would need a case
// of its own. The same item differs by menu: 2 is starting a game in the main menu and the FidoNet
// address in the other.
HelpText HelpFor(int menu, int item) { return menu == kMainMenu ? MainHelp(item) : ConfigHelp(item); }

void ShowHelp(ZuverirContext& ctx, int menu, int item) {
  const HelpText help = HelpFor(menu, item);
  if (!help.lines.empty()) ShowMessageBox(ctx, help.lines, help.title);
}

}  // namespace zuverir
