/*
 * Leads the user through a merge: introduction, summary of the current file, choice and summary of
 * the second file, a last question, then the merge itself. Up to that question the user can back
 * out without a file having been written. The merged file is built as an image in memory by
 * MergeLevels, together with its level counts and the log lines, and reaches the disk only when it
 * is complete. The session supplies the open monster file and the counts in memory.
 */
#include "wardesk/monsters/monster_merger.h"

#include <array>
#include <optional>
#include <string>

#include "console/colours.h"
#include "fileio/file_ops.h"
#include "fileio/on_disk_spelling.h"
#include "gamedata/record_io.h"
#include "wardesk/monsters/level_merge.h"
#include "wardesk/monsters/merge_summary.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_entry.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

constexpr std::string_view kMergedFileName = "MERGED.DAT";
constexpr std::string_view kMergeLogName = "MMERGE.LOG";
// Twelve characters are enough for an 8.3 file name: 8 for the name, 1 for the dot and 3 for the
// extension.
constexpr int kFileNameLength = 12;
// A merge source must be larger than this many bytes.
constexpr std::uint32_t kSmallestRefusedSize = 75000;

// The doubled blanks are deliberate padding that evens out the right edge. No line is longer than
// 42 characters, so text written from column 31 ends by column 72.
constexpr std::array<std::string_view, 9> kIntroduction = {
    "Monster Merger will merge the current file", "MONSTERS.DAT  with another  monster  file.",
    "When  this is complete,  a new  file named", "MERGED.DAT will be  created.  It will then",
    "be  necessary to  rename this new  file to", "MONSTERS.DAT to use with Tarnhold.  Please",
    "make backup copies of your current monster", "file (MONSTERS.DAT) before merging into a",
    "new monster file.",
};

bool ShowIntroduction(UiState& ui) {
  DrawMergerTitle(ui);
  ui.con.TextColor(console::kWhite);
  for (std::size_t line = 0; line < kIntroduction.size(); ++line) {
    // The nine lines fill rows 7 to 15.
    ui.con.GotoXY(31, 7 + static_cast<int>(line));
    ui.con.Write(kIntroduction[line]);
  }
  return AskQuestion(ui, "Do you wish to proceed with the Monster Merger? (Y/N)  ]: ", {.column = 6, .colour = console::kLightGreen});
}

struct SecondFile {
  std::string name;
  fileio::RecordFile file;
};

// Asks for the second file until one is accepted; nothing when the entry is empty.
std::optional<SecondFile> ChooseSecondFile(UiState& ui) {
  for (;;) {
    const std::string name =
        EnterText(ui, {"Input name of monster file to merge in", kFileNameLength, 0}, "");
    if (name.empty()) return std::nullopt;
    fileio::RecordFile bytes;
    // Opened with a record size of 1, so that Count below gives the file's length in bytes; this
    // attempt also tells a missing file from one that is there.
    if (fileio::RecordFile::TryOpen(name, 1, fileio::RecordFile::Access::kReadOnly, bytes) != 0) {
      ShowNotice(ui, fileio::OnDiskSpelling(name) + " was not found.", 0);
      continue;
    }
    const std::uint32_t size = bytes.Count();
    bytes.Close();
    SecondFile second{name, fileio::RecordFile::Open(name, gamedata::kMonsterRecordSize, fileio::RecordFile::Access::kReadOnly)};
    // The order matters: the size is tested first, so the check record is read only from a file of
    // more than 75000 bytes. A file of exactly 75000 bytes is refused. The record at
    // kTarnholdRecord must then bear the expected name before the file counts as a monster file.
    if (size > kSmallestRefusedSize &&
        gamedata::Get(gamedata::ReadRecord<gamedata::MonsterRecord>(second.file, gamedata::kTarnholdRecord),
                      gamedata::MonsterRecord::kName) == gamedata::kTarnholdName) {
      return second;
    }
    ShowNotice(ui, fileio::OnDiskSpelling(name) + " is not a valid monster file for merging!", 0);
  }
}

// The log as a DOS text file: every line ended with CR LF.
std::vector<std::uint8_t> LogBytes(const std::vector<std::string>& lines) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& line : lines) {
    // A line "AB" becomes four bytes, 41 42 0D 0A in hex; no lines at all give an empty log file.
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

}  // namespace

void MonsterMerger(MonsterSession& session) {
  UiState& ui = session.ui;
  if (!ShowIntroduction(ui)) return;
  ShowMergeSummary(ui, {"Monster Data File 1 : ", "MONSTERS.DAT", console::kLightCyan,
                        CountLevelZeroMonsters(session.file), session.counts});

  // The second file is closed on every way out when `second` goes.
  std::optional<SecondFile> second = ChooseSecondFile(ui);
  // Typing a file name is no change to a monster. The mark is cleared before the test below, so it
  // is also off when the user gives up.
  ui.dataChanged = false;
  if (!second) return;
  const gamedata::LevelCounts sourceCounts = gamedata::ReadLevelCounts(second->file);
  ShowMergeSummary(ui, {"Monster Data File 2 : ", fileio::OnDiskSpelling(second->name), console::kLightBlue,
                        CountLevelZeroMonsters(second->file), sourceCounts});
  if (!AskQuestion(ui, "Proceed with Monster File Merging? (Y/N)  ]: ", {.column = 10, .colour = console::kWhite})) return;

  // Starts from the counts in memory rather than those on disk, because the editor writes its
  // counts back only on leaving.
  MergeResult result{CopyMonsterFile(session), session.counts, {}};
  MergeLevels(session, second->file, sourceCounts, result);
  // Must follow MergeLevels and come before the image is written, or the merged file would not
  // carry the counts that belong to its monsters.
  result.image.PutLevelCounts(result.counts);
  // Each file appears whole or not at all: a failing write leaves any old one as it was.
  // Both files are made anew by each merger: replaced whole, outside the journal.
  fileio::ReplaceFileAtomically(session.GamePath() + std::string(kMergeLogName), LogBytes(result.log));
  fileio::ReplaceFileAtomically(session.GamePath() + std::string(kMergedFileName), result.image.Bytes());

  ShowMergeSummary(ui, {"Merged Monster File : ", std::string(kMergedFileName), console::kLightMagenta,
                        result.image.LevelZeroMonsters(), result.counts});
  second->file.Close();
  ui.con.GotoXY(1, ui.PromptRow());
  ui.con.ClrEol();
  ShowNotice(ui, "Press [ENTER] to continue", 0);
}

}  // namespace wardesk
