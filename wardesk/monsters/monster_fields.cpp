/*
 * Turns the monster record into a table of keys, labels and entry rules, and draws the data panel
 * from that table. Each row says how its field is changed: typed as text or number, flipped,
 * stepped through, handed to another editor, or refused with a message. Where the bare value would
 * not read well, a row also carries a function that builds the text shown. DrawMonsterPanel goes
 * from blank panel to header to fields and stops after the header when no monster is loaded.
 */
#include "wardesk/monsters/monster_fields.h"

#include <array>
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "wardesk/monsters/monster_text_lines.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/panels.h"
#include "wardesk/toolkit/record_header.h"
#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

using gamedata::MonsterRecord;
using gamedata::Get;

constexpr int kPanelRows = 17;
// StepThrough gets the number of diseases, not the highest one: with 11 the values run 0 to 10,
// and the step after 10 lands on 0 again.
constexpr int kDiseaseCount = 11;  // diseases 0..10

std::string Percent(int value) { return std::to_string(value) + "%"; }

using Row = FieldRow<MonsterSession>;

// One row for each key from A to N, so the array size of 14 changes with the rows. The limits of a
// number row stand twice, once as values for the entry and once in the prompt text, and both have
// to be changed together. Experience is worked out from the record whenever the row is drawn, so
// it follows edits of the other fields without being stored by this table.
constexpr std::array<Row, 14> kMonsterFields = {{
    {"name", 'A', "Name      ]: ", Text(MonsterRecord::kName, "$Enter new monster Name (max 20 chars)", 20, false)},
    {"form", 'B', "Form/Type ]: ", Flip(MonsterRecord::kForm),
     [](const MonsterSession& s) -> std::string { return Get(s.record, MonsterRecord::kForm) ? "Beast" : "Humanoid"; }},
    {"sex", 'C', "Sex Type  ]: ", Flip(MonsterRecord::kSex),
     [](const MonsterSession& s) -> std::string { return Get(s.record, MonsterRecord::kSex) ? "Female" : "Male"; }},
    {"strength", 'D',
     "Strength  ]: ", Number(MonsterRecord::kStrength, 1, 99, "Enter new value for Strength (1..99)", "Strength")},
    {"dexterity", 'E',
     "Dexterity ]: ", Number(MonsterRecord::kDexterity, 1, 99, "Enter new value for Dexterity (1..99)", "Dexterity")},
    // The current hit points always follow the maximum, also after an empty entry.
    {"hit_points", 'F', "Hit Pts   ]: ",
     Number(MonsterRecord::kMaxHitPoints, 1, 300, "Enter new value for \"maximum\" Hit Points (1..300)", "Hit Points")
         .AlsoInto(MonsterRecord::kHitPoints, CopyRule::kAlways),
     [](const MonsterSession& s) {
       // Current value first, maximum in brackets: entering 120 copies it into both fields and
       // shows "120 (120)".
       return std::to_string(Get(s.record, MonsterRecord::kHitPoints)) + " (" +
              std::to_string(Get(s.record, MonsterRecord::kMaxHitPoints)) + ")";
     }},
    {"radiation",
     'G',
     "Radiation ]: ",
     Number(MonsterRecord::kRadiation, 0, 100, "Enter new value for Radiation (0..100)", "Radiation"),
     [](const MonsterSession& s) { return Percent(Get(s.record, MonsterRecord::kRadiation)); },
     nullptr,
     {},
     true},
    // H steps through the disease table and round to "None".
    {"disease", 'H', "Disease   ]: ", StepThrough(MonsterRecord::kDisease, kDiseaseCount),
     [](const MonsterSession& s) {
       // The record holds only the number of the disease; the name is looked up for display.
       return std::string(common::NameOf(common::DiseaseNames, Get(s.record, MonsterRecord::kDisease)));
     }},
    {"bravery", 'I',
     "Bravery   ]: ", Number(MonsterRecord::kBravery, 0, 100, "Enter new value for Bravery (0..100)", "Bravery"),
     [](const MonsterSession& s) { return Percent(Get(s.record, MonsterRecord::kBravery)); }},
    {"experience",
     'J',
     "Exp. Pts  ]: ",
     ReadOnly{"Experience Points are automatically calculated."},
     [](const MonsterSession& s) { return std::to_string(gamedata::MonsterExperience(s.record)) + " (calculated)"; },
     nullptr,
     {},
     true},
    {"level", 'K', "Level     ]: ",
     ReadOnly{"The map level of ALL monsters is constant and may not be changed.", MonsterRecord::kLevel.spec}},
    {"crystals", 'L', "Crystals  ]: ", ReadOnly{"Crystals are assigned randomly to monsters."},
     [](const MonsterSession&) { return std::string("Random"); }},
    {"description",
     'M',
     "Monster Description",
     Custom<MonsterSession>{&EditDescription},
     [](const MonsterSession&) { return std::string(); },
     nullptr,
     {MonsterRecord::kDescription.spec},
     true},
    {"talk",
     'N',
     "Monster \"Talk\"",
     Custom<MonsterSession>{&EditTalk},
     [](const MonsterSession&) { return std::string(); },
     nullptr,
     {MonsterRecord::kTalk.spec}},
}};

constexpr PanelLayout kMonsterPanelLayout{5, 5, 17, 31, 35};

constexpr RecordHeader kMonsterHeader{"Monster #", "[ No monster has been loaded at this time ]", 31, 12};

}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const FieldRow<MonsterSession>> MonsterFieldTable() { return kMonsterFields; }

void DrawMonsterPanel(MonsterSession& session) {
  DotDataPanel(session.ui, kPanelRows);
  // Unloading resets only the number and leaves the old values in session.record, so the fields
  // must not be drawn without this check.
  if (!DrawRecordHeader(session.ui, kMonsterHeader, session.number)) return;
  DrawFieldPanel<MonsterSession>(session, kMonsterFields, kMonsterPanelLayout, 1);
}

}  // namespace wardesk
