/*
 * Turns the tournament settings into an example batch file and a mail text, or, when a directory
 * fails its test, lists the bad ones and leaves the settings file and both text files alone. The
 * line builders only return text; WriteBatchFiles tests, saves, writes and reports, in that order.
 * Settings are addressed by item number from 1, and the directory items are expected to end in
 * "\", which the builders keep or drop to suit each line.
 */
#include "zuverir/batch_files.h"

#include "console/colours.h"
#include "fileio/on_disk_spelling.h"
#include "fileio/program_journal.h"
#include "zuverir/message_box.h"
#include "zuverir/screen_slots.h"
#include "zuverir/test_path.h"

namespace zuverir {

namespace {

// A directory setting without its final "\", as the batch lines use it.
std::string Bare(const ZuverirConfig& config, int item) {
  // Item numbers start at 1 and the array at 0. The last character goes whatever it is, so
  // "C:\TN\" becomes "C:\TN"; an empty setting stays empty.
  std::string value = config[static_cast<std::size_t>(item - 1)];
  if (!value.empty()) value.pop_back();
  return value;
}

// Refers into the configuration itself, so the result is good only as long as that lives.
const std::string& Item(const ZuverirConfig& config, int item) {
  return config[static_cast<std::size_t>(item - 1)];
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its line end too, so a closing empty string in the list becomes a blank
  // line in the file.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void ShowInvalidDirectories(console::Console& con, const ZuverirConfig& config, const std::vector<int>& invalid) {
  con.WriteLine("An error has occured!  The following paths were found to be invalid:");
  con.WriteLine();
  con.TextColor(console::kCyan);
  for (int item : invalid) con.WriteLine(fileio::OnDiskSpelling(Item(config, item)));
  con.TextColor(console::kYellow);
  // Directories on drives the drive map does not hold are named in the otherwise empty row.
  std::vector<std::string> values;
  // The note is worked out from the settings as configured, not from the spellings listed above.
  for (int item : invalid) values.push_back(Item(config, item));
  con.WriteLine(UnmappedDriveNote(values));
  con.WriteLine("Please check the paths and directories of the current configuration for any");
  con.WriteLine("invalid paths.");
  con.TextColor(console::kMagenta);
  con.Write("Press any key to return to the main menu : ");
}

// Writes `first` in yellow, `name` in light green and `rest` in yellow, then ends the line.
void WriteNamedLine(console::Console& con, std::string_view first, std::string_view name, std::string_view rest) {
  con.TextColor(console::kYellow);
  con.Write(first);
  con.TextColor(console::kLightGreen);
  con.Write(name);
  // Yellow stays the colour afterwards, and the plain lines of ShowReport are written in it.
  con.TextColor(console::kYellow);
  con.WriteLine(rest);
}

void ShowReport(console::Console& con) {
  // Starts at a fixed row and clears nothing itself, so the caller must have cleared the screen.
  con.GotoXY(1, 6);
  WriteNamedLine(con, "An example batch file, ", "TARNTOUR.BAT", ", has been created.  Please look over");
  con.WriteLine("this file for any possible changes that are necessary.  Then, merge this");
  con.WriteLine("batch file into your regular BBS batch file.");
  con.WriteLine();
  WriteNamedLine(con, "Also, the text file ", "SEND.TXT ", "has been created in your XRobot/Automailer");
  con.WriteLine("directory.  Please view this file and check to see if everything is correct.");
  con.WriteLine();
  con.WriteLine("To see a complete working BBS batch file with a tournament setup merged");
  con.WriteLine("into it, you may view a file called EXAMPLE.BAT.");
  con.WriteLine();
  con.Write("<CR>: ");
}

}  // namespace

std::vector<std::string> BatchFileLines(const ZuverirConfig& config) {
  // The archive name and the outgoing directory are used as they stand, because the lines join
  // them directly: "C:\OUT\" and "TN.ZIP" give "C:\OUT\TN.ZIP". The directories taken through Bare
  // follow a "cd" or get their "\" in the line itself.
  const std::string& z = Item(config, 5);
  const std::string& o = Item(config, 4);
  const std::string& t = Item(config, 9);
  const std::string m = Bare(config, 6), f = Bare(config, 7), g = Bare(config, 8);
  const std::string x = Bare(config, 10), b = Bare(config, 11), l = Bare(config, 12);
  // The names yes.doc and temp.doc mark whose turn it is. Shipping renames yes.doc to temp.doc, so
  // the next maintenance run skips to the test for an incoming archive; unpacking renames it back,
  // so the run after that ships again. The old outgoing archive is deleted before pkzip runs,
  // since pkzip would otherwise add to it. Each section ends by going back to MAINLOOP, so none
  // runs on into the next.
  return {
      "",
      ":MAINLOOP                            'Main Loop of your BBS Batch File",
      "if errorlevel 175 goto TARNMaint     '175 can be changed in your mailer",
      "if errorlevel 173 goto CheckUnShip   '173 can be changed in your mailer",
      "cd\\fd",
      "Goto MAINLOOP",
      "",
      "",
      "Note: The above \"mainloop\" section is an example of how the main loop of",
      "      your BBS batch file should appear.  The two \"errorlevel\" lines will",
      "      need to be added to the main loop of your BBS batch file.",
      "",
      "",
      "The following text should be appended/copied to your main BBS batch file:",
      "",
      "",
      ":TARNMAINT                           'At 3:00am or 4:00am",
      "cd " + g,
      "if exist yes.doc goto SHIP_TN",
      "if exist " + f + "\\" + z + " goto UNSHIP_TN",
      "cd " + m,
      "goto MAINLOOP",
      "",
      ":SHIP_TN                             'Ship out Tournament Data",
      "cd " + g,
      "del " + t + z,
      "pkzip " + t + z + " *.tn fame.dat top10.a* frontier.a*",
      "del *.tn",
      "del fame.dat",
      "rename yes.doc temp.doc",
      "cd " + x,
      "xrdos send /F" + t + z + " /R" + o + " /TSEND.TXT",
      "cd " + m,
      "goto MAINLOOP",
      "",
      ":UNSHIP_TN                           'Unpack incoming Tournament Data",
      "cd " + f,
      "pkunzip -o " + z + " " + g,
      "copy " + z + " " + b,
      "del " + z,
      "cd " + g,
      "rename temp.doc yes.doc",
      "copy top10.a* " + l,
      "copy frontier.a* " + l,
      "cd " + m,
      "goto MAINLOOP",
      "",
      ":CHECKUNSHIP                         'Double Check of Incoming File",
      "if exist " + f + "\\" + z + " goto UNSHIP_TN",
      "cd " + m,
      "goto MAINLOOP",
      "",
  };
}

std::vector<std::string> SendTextLines(const ZuverirConfig& config) {
  // Items 4 and 5 are also the /R value and the archive name in the batch lines, so both texts
  // must be built from the same configuration to agree.
  return {
      "",
      "From    : " + Item(config, 1) + " (" + Item(config, 2) + ")",
      "To      : " + Item(config, 3) + " (" + Item(config, 4) + ")",
      "Sending : " + Item(config, 5),
      "",
      "Have a good round! :)",
  };
}

// The xrdos line names SEND.TXT without a path, so the file has to lie in the directory the batch
// file changes to just before.
std::string SendTextFileName(const ZuverirConfig& config) { return Bare(config, kXRobotItem) + "\\SEND.TXT"; }

std::vector<int> InvalidBatchDirectories(const ZuverirConfig& config) {
  std::vector<int> invalid;
  // This order is also the order in which bad directories are listed on the screen.
  for (int item : {9, 7, 11, 8, 12, 10}) {
    // A true result counts as a failure here. The test name is joined directly to the setting,
    // which therefore needs its final "\".
    if (TestPath(Item(config, item) + "TEST.TN2")) invalid.push_back(item);
  }
  return invalid;
}

void WriteBatchFiles(ZuverirContext& ctx) {
  console::Console& con = ctx.con;
  // Taken before anything is drawn; the restore at the end brings the caller's screen back on both
  // paths.
  con.Screen().SaveScreen(slot::kDialog);
  const std::vector<int> invalid = InvalidBatchDirectories(ctx.config);
  con.TextBackground(console::kBlack);
  con.ClrScr();
  con.SetCursorShape(console::CursorShape::kUnderline);
  con.TextColor(console::kWhite);
  // One bad directory is enough to stop the whole job, the saving of the settings included.
  if (!invalid.empty()) {
    ShowInvalidDirectories(con, ctx.config, invalid);
  } else {
    {
      // The inner block ends the save command before the two text files are replaced, so they are
      // no part of it.
      fileio::SaveCommand save("Save the tournament settings");
      SaveZuverirFile(ctx.config);
      save.Commit();
    }
    // The batch files are made anew each time: replaced whole, not journaled.
    ReplaceTextFile(kBatchFileName, JoinLines(BatchFileLines(ctx.config)));
    // Goes to the directory named in the settings, while the batch file above is written under its
    // fixed name.
    ReplaceTextFile(SendTextFileName(ctx.config), JoinLines(SendTextLines(ctx.config)));
    ShowReport(con);
  }
  // Both outcomes wait here, so the error list or the report can be read before the old screen
  // covers it.
  WaitForAnyKey(ctx);
  con.SetCursorShape(console::CursorShape::kHidden);
  con.Screen().RestoreScreen(slot::kDialog);
}

}  // namespace zuverir
