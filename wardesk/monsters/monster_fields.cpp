#include "wardesk/monsters/monster_fields.h"

#include <array>
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "wardesk/monsters/monster_text_lines.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/panels.h"
#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

using gamedata::MonsterRecord;
using gamedata::Get;

constexpr int kPanelRows = 17;
constexpr int kKeyColumn = 31;
constexpr int kCaptionColumn = 35;
constexpr int kDiseaseCount = 11;  // diseases 0..10

void NoticeExperience(MonsterSession& s) {
  ShowNotice(s.ui, "Experience Points are automatically calculated.", kMonsterPromptRow);
}
void NoticeLevel(MonsterSession& s) {
  ShowNotice(s.ui, "The map level of ALL monsters is constant and may not be changed.", kMonsterPromptRow);
}
void NoticeCrystals(MonsterSession& s) {
  ShowNotice(s.ui, "Crystals are assigned randomly to monsters.", kMonsterPromptRow);
}

// H steps through the disease table and round to "None".
void NextDisease(MonsterSession& s) {
  const int disease = Get(s.record, MonsterRecord::kDisease);
  Set(s.record, MonsterRecord::kDisease, static_cast<std::uint8_t>(disease + 1 < kDiseaseCount ? disease + 1 : 0));
  s.ui.dataChanged = true;
}

std::string Percent(int value) { return std::to_string(value) + "%"; }

constexpr std::array<FieldRow<MonsterSession>, 14> kMonsterFields = {{
    {'A', "Name      ]: ", Text(MonsterRecord::kName, "$Enter new monster Name (max 20 chars)", 20, false)},
    {'B', "Form/Type ]: ", Flip(MonsterRecord::kForm),
     [](const MonsterSession& s) -> std::string { return Get(s.record, MonsterRecord::kForm) ? "Beast" : "Humanoid"; }},
    {'C', "Sex Type  ]: ", Flip(MonsterRecord::kSex),
     [](const MonsterSession& s) -> std::string { return Get(s.record, MonsterRecord::kSex) ? "Female" : "Male"; }},
    {'D', "Strength  ]: ", Number(MonsterRecord::kStrength, 1, 99, "Enter new value for Strength (1..99)", "Strength")},
    {'E', "Dexterity ]: ",
     Number(MonsterRecord::kDexterity, 1, 99, "Enter new value for Dexterity (1..99)", "Dexterity")},
    // The current hit points always follow the maximum, also after an empty entry.
    {'F', "Hit Pts   ]: ",
     Number(MonsterRecord::kMaxHitPoints, 1, 300, "Enter new value for \"maximum\" Hit Points (1..300)", "Hit Points")
         .AlsoInto(MonsterRecord::kHitPoints, CopyRule::kAlways),
     [](const MonsterSession& s) {
       return std::to_string(Get(s.record, MonsterRecord::kHitPoints)) + " (" +
              std::to_string(Get(s.record, MonsterRecord::kMaxHitPoints)) + ")";
     }},
    {'G', "Radiation ]: ",
     Number(MonsterRecord::kRadiation, 0, 100, "Enter new value for Radiation (0..100)", "Radiation"),
     [](const MonsterSession& s) { return Percent(Get(s.record, MonsterRecord::kRadiation)); }},
    {'H', "Disease   ]: ", Custom<MonsterSession>{&NextDisease},
     [](const MonsterSession& s) {
       return std::string(common::NameOf(common::DiseaseNames, Get(s.record, MonsterRecord::kDisease)));
     }},
    {'I', "Bravery   ]: ", Number(MonsterRecord::kBravery, 0, 100, "Enter new value for Bravery (0..100)", "Bravery"),
     [](const MonsterSession& s) { return Percent(Get(s.record, MonsterRecord::kBravery)); }},
    {'J', "Exp. Pts  ]: ", Custom<MonsterSession>{&NoticeExperience},
     [](const MonsterSession& s) { return std::to_string(gamedata::MonsterExperience(s.record)) + " (calculated)"; }},
    {'K', "Level     ]: ", Custom<MonsterSession>{&NoticeLevel},
     [](const MonsterSession& s) { return std::to_string(Get(s.record, MonsterRecord::kLevel)); }},
    {'L', "Crystals  ]: ", Custom<MonsterSession>{&NoticeCrystals},
     [](const MonsterSession&) { return std::string("Random"); }},
    {'M', "Monster Description", Custom<MonsterSession>{&EditDescription},
     [](const MonsterSession&) { return std::string(); }},
    {'N', "Monster \"Talk\"", Custom<MonsterSession>{&EditTalk}, [](const MonsterSession&) { return std::string(); }},
}};

// The screen row of each row of the table, and whether it shows a value that cannot be
// edited (key and value in light grey).
struct PanelPlace {
  int row;
  bool fixed;
};
constexpr std::array<PanelPlace, 14> kPlaces = {{
    {5, false}, {6, false}, {7, false}, {8, false}, {9, false}, {10, false}, {12, false},
    {13, false}, {14, false}, {16, true}, {17, true}, {18, true}, {20, false}, {21, false},
}};

}  // namespace

std::span<const FieldRow<MonsterSession>> MonsterFieldTable() { return kMonsterFields; }

void DrawMonsterPanel(MonsterSession& session) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  DotDataPanel(ui, kPanelRows);
  if (!session.Loaded()) {
    con.GotoXY(31, 12);
    con.TextColor(console::kYellow);
    con.Write("[ No monster has been loaded at this time ]");
    return;
  }
  con.GotoXY(35, 2);
  con.TextColor(console::kYellow);
  con.Write("Monster #");
  con.TextColor(console::kLightGreen);
  con.Write(std::to_string(*session.number));
  for (std::size_t index = 0; index < kMonsterFields.size(); ++index) {
    const FieldRow<MonsterSession>& field = kMonsterFields[index];
    const PanelPlace place = kPlaces[index];
    const std::string value = ShownValue(session, field);
    con.GotoXY(kKeyColumn, place.row);
    if (place.fixed) {
      con.TextColor(console::kLightGrey);
      con.Write(std::string("[") + field.key + "]");
      ShowTextField(ui, kCaptionColumn, place.row, field.caption, "");
      con.TextColor(console::kLightGrey);
      WriteInField(con, value, kDataPanelLastColumn);
    } else {
      WriteKeyLabel(ui, std::string(1, field.key));
      ShowTextField(ui, kCaptionColumn, place.row, field.caption, value);
    }
  }
}

}  // namespace wardesk
