/*
 * Finds a monster by part of its name and loads it. FindMonster asks for the text and handles the
 * result, while SearchMonsters walks the records in a circle and changes nothing in the session's
 * monster. Both sides are put in capitals before they are compared.
 */
#include "wardesk/monsters/monster_search.h"

#include <string>

#include "console/colours.h"
#include "wardesk/monsters/monster_records.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_entry.h"
#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

constexpr int kSearchTextLength = 20;

void ShowSearching(UiState& ui, const std::string& upperName) {
  ui.con.GotoXY(1, ui.PromptRow());
  ui.con.ClrEol();
  ui.con.TextColor(console::kWhite);
  ui.con.Write("SEARCHING .... [ " + upperName + " ]");
}

}  // namespace

std::optional<int> SearchMonsters(MonsterSession& session, std::string_view text) {
  const std::string wanted = UpperCase(text);
  const int start = session.number.value_or(1);
  const int last = gamedata::LastUsedSlot(gamedata::kTopMonsterLevel, session.counts);
  bool wrapped = false;
  int n = start;
  for (;;) {
    const std::string name = UpperCase(gamedata::Get(ReadMonster(session, n), gamedata::MonsterRecord::kName));
    ShowSearching(session.ui, name);
    // With no monster loaded the comparison with the empty number is always true, so record 1 can
    // match as well.
    if (name.find(wanted) != std::string::npos && n != session.number) return n;
    ++n;
    if (n > last) {
      // A second wrap means the start lay above the last monster of level 6 and every
      // record has been seen.
      if (wrapped) return std::nullopt;
      wrapped = true;
      n = 1;
    }
    // With 250 as the last record and a start at 40, the search reads 40 to 250, then 1 to 39, and
    // ends here. From a start at 260 it wraps at once, reads 1 to 250 and ends at the second wrap
    // instead.
    if (n == start) return std::nullopt;
  }
}

void FindMonster(MonsterSession& session) {
  UiState& ui = session.ui;
  const bool changedBefore = ui.dataChanged;
  const std::string text = EnterText(ui, {"Enter search string ", kSearchTextLength, 0}, "");
  // Typing the search text changes no monster.
  ui.dataChanged = changedBefore;
  if (text.empty()) return;
  const std::optional<int> found = SearchMonsters(session, text);
  // Removes the last name shown during the search.
  ui.con.GotoXY(1, ui.PromptRow());
  ui.con.ClrEol();
  if (!found) {
    ShowNotice(ui, "No monster was found to match that search string.", 0);
    return;
  }
  MakeLoaded(session, *found, ReadMonster(session, *found));
}

}  // namespace wardesk
