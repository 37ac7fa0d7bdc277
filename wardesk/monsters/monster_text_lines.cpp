/*
 * Edits the four-line texts of a monster, its description and its talk, in a framed box over the
 * lower part of the editor screen. Both entry points run EditLines with a LinesBox that names the
 * record field and the wording. The loop draws the box, asks for a line number and then for the
 * text, until an empty number ends it and the whole editor screen is drawn again.
 */
#include "wardesk/monsters/monster_text_lines.h"

#include <string>

#include "console/colours.h"
#include "wardesk/monsters/monster_editor.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_entry.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

using gamedata::MonsterRecord;

constexpr int kLineLength = 70;
constexpr int kBoxTop = 17;
constexpr int kBoxInner = 73;  // the box is 75 columns wide

// CP437 frame characters of the box.
constexpr char kTopLeft = '\xD5', kTopRight = '\xB8', kBottomLeft = '\xD4', kBottomRight = '\xBE';
constexpr char kDouble = '\xCD', kSingleVertical = '\xB3';

// The field is held by reference, so a box can only name a field description that outlives it,
// such as the static ones of MonsterRecord.
struct LinesBox {
  const gamedata::TextField<MonsterRecord>& field;
  std::string_view title;  // in the high frame colour
  std::string_view note;   // in light grey after the title
  int closingRun;          // double lines between "]" and the corner
  std::string_view label;  // of the line-number entry
};

// The closing run brings the top edge to 75 columns. Here the corner, one double line and "[ "
// take 4, the title 20, "]" 1, the run 49 and the last corner 1. The talk box comes to 3 + 16 + 53
// + 1 + 1 + 1.
constexpr LinesBox kDescriptionBox{MonsterRecord::kDescription, "Monster Description ", "", 49, "Description Number"};
constexpr LinesBox kTalkBox{MonsterRecord::kTalk, "Monster Talking ", "(Lines 1 & 3 for Galacticom, Lines 2 & 4 for Regular)",
                            1, "Talking Number"};

void DrawLinesBox(MonsterSession& session, const LinesBox& box) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  con.TextBackground(console::kBlack);
  con.GotoXY(1, kBoxTop);
  con.TextColor(ui.frameColour);
  // The description's corner is followed by one double line before the title.
  con.Write(box.note.empty() ? std::string{kTopLeft, kDouble} + "[ " : std::string{kTopLeft} + "[ ");
  con.TextColor(ui.frameHighColour);
  con.Write(box.title);
  con.TextColor(console::kLightGrey);
  con.Write(box.note);
  con.TextColor(ui.frameColour);
  con.Write("]" + std::string(static_cast<std::size_t>(box.closingRun), kDouble) + kTopRight);
  // The frame's inside is blanked first, so nothing of the screen below or of a longer earlier
  // text shows through.
  for (int row = kBoxTop + 1; row <= kBoxTop + 4; ++row) {
    con.GotoXY(1, row);
    con.Write(kSingleVertical + std::string(kBoxInner, ' ') + kSingleVertical);
  }
  con.GotoXY(1, kBoxTop + 5);
  con.Write(kBottomLeft + std::string(kBoxInner, kDouble) + kBottomRight);
  for (int line = 1; line <= gamedata::kMonsterTextLineCount; ++line) {
    con.GotoXY(3, kBoxTop + line);
    con.TextColor(console::kWhite);
    con.Write(std::to_string(line) + ") ");
    con.TextColor(console::kLightGreen);
    // The last column given is 74, the one just inside the right frame at column 75.
    WriteInField(con, gamedata::Get(session.record, box.field, line), kBoxInner + 1);
  }
}

void EditLines(MonsterSession& session, const LinesBox& box) {
  UiState& ui = session.ui;
  for (;;) {
    DrawLinesBox(session, box);
    // Taken anew on each pass, so a change made to an earlier line is still marked after the next
    // line number is asked for.
    const bool changedBefore = ui.dataChanged;
    std::uint8_t line = 0;
    const EntryOutcome outcome = EnterByte(
        ui, {1, gamedata::kMonsterTextLineCount, " Enter which line you would like to change (1..4)", box.label, 0},
        line);
    // Choosing a line changes nothing yet; only a changed line counts.
    ui.dataChanged = changedBefore;
    if (outcome == EntryOutcome::kEmpty) break;
    if (outcome != EntryOutcome::kAccepted) continue;
    const std::string old = gamedata::Get(session.record, box.field, line);
    const std::string typed = EnterText(ui, {"$", kLineLength, 0}, old);
    // Text that differs from the old line only by the blanks TrimBlanks takes off is not stored,
    // so simply confirming a padded line leaves the record as it was.
    if (typed != old && typed != TrimBlanks(old)) gamedata::Set(session.record, box.field, typed, line);
  }
  // The box has covered part of the panels, so redrawing the data panel alone would not be enough.
  DrawMonsterEditor(session);
}

}  // namespace

void EditDescription(MonsterSession& session) { EditLines(session, kDescriptionBox); }

void EditTalk(MonsterSession& session) {
  // Any form other than 0 is a beast; its talk lines stay in the record but cannot be opened from
  // here.
  if (gamedata::Get(session.record, MonsterRecord::kForm) != 0) {
    ShowNotice(session.ui, "Beast monsters are not able to talk.", 0);
    return;
  }
  EditLines(session, kTalkBox);
}

}  // namespace wardesk
