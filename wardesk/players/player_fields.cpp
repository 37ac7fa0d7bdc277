/*
 * Defines what each letter and digit key edits in a player record and how the value reads on the
 * data panel. One table ties a key to its label, its entry command and, where the plain value will
 * not do, a Show function. The editor draws the panel from that table, takes its allowed keys from
 * it and looks up a pressed key in it. The Show functions only read the session, while the
 * commands change session.record in memory and raise ui.dataChanged, so that nothing reaches the
 * player file before a save.
 */
#include "wardesk/players/player_fields.h"

#include <array>
#include <cmath>
#include <string>

#include "common/name_tables.h"
#include "gamedata/squadron_record.h"
#include "wardesk/players/account_screens.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::Get;
using gamedata::Set;
using P = gamedata::PlayerRecord;
using Row = FieldRow<PlayerSession>;

std::string Num(std::int64_t value) { return std::to_string(value); }

// A share in whole percent, halves rounded up; "0%" when there is nothing to share.
std::string Percent(int part, int whole) {
  // Keeps the division below from running on a zero count, as with a player who has not fought
  // yet.
  if (whole < 1) return "0%";
  // The factor 100.0 makes the division fractional. For 2 of 3 it gives 66.67, plus 0.5 is 67.17,
  // cut to 67; for 1 of 8 it gives 12.5, which becomes 13.
  return Num(static_cast<std::int64_t>(std::floor(part * 100.0 / whole + 0.5))) + "%";
}

// Runs an entry on the loaded record through the bridge.
EntryOutcome Enter(PlayerSession& s, const NumberPrompt& ask, const gamedata::FieldSpec& field,
                   int element = 1) {
  // The entry works on the raw bytes of the record, at the place the field's spec describes.
  // Elements count from 1, so the default suits a field that holds a single value.
  return EnterNumberField(s.ui, ask, s.record.bytes, field, element);
}

// ---- Values as the panel shows them ----

std::string ShowPassword(const PlayerSession& s) {
  // An empty password leaves the line blank, which lets the sysop see that one is missing; a save
  // is refused without it.
  return Get(s.record, P::kPassword).empty() ? "" : kPasswordMask;
}

std::string ShowTraining(const PlayerSession& s) { return Get(s.record, P::kTraining); }

// The map level is added for the wastelands alone. A location code outside the list shows as an
// empty line rather than an error.
std::string ShowLocation(const PlayerSession& s) {
  switch (Get(s.record, P::kLocation)) {
    case gamedata::kLocationComplex: return "The Complex";
    case gamedata::kLocationWastelands: return "Wastelands, Level " + Num(Get(s.record, P::kMapLevel));
    case gamedata::kLocationPlayerBase: return "Player Base";
    case gamedata::kLocationHydritePrison: return "Hydrite Prison";
    case gamedata::kLocationAirforceBase: return "Airforce Base";
    case gamedata::kLocationMissileSilo: return "Missile Silo";
    case gamedata::kLocationTransportShip: return "Transport Ship";
    default: return "";
  }
}

// Current points come first and the maximum in brackets, so 12 of 20 reads "12 (20)". The current
// value may be negative, as the entry takes -10 and up.
std::string ShowHitPoints(const PlayerSession& s) {
  return Num(Get(s.record, P::kHitPoints)) + " (" + Num(Get(s.record, P::kMaxHitPoints)) + ")";
}

std::string ShowDisease(const PlayerSession& s) {
  return std::string(common::NameOf(common::DiseaseNames, Get(s.record, P::kDisease)));
}

// Worked out from the two counts at each drawing and not stored: 45 hits in 60 swings read "75%".
std::string ShowAccuracy(const PlayerSession& s) {
  return Percent(Get(s.record, P::kHits), Get(s.record, P::kSwings));
}

std::string ShowBravery(const PlayerSession& s) {
  return Percent(Get(s.record, P::kVictories), Get(s.record, P::kTotalFights));
}

std::string ShowLoans(const PlayerSession& s) { return Num(Get(s.record, P::kLoans)); }

// One byte holds both squadron and rank: a member has the squadron's number, its leader that
// number plus kSquadronLeaderOffset, and 0 means none. The leader test must come first, because a
// leader's byte is also at least 1 and would otherwise show as a member of a squadron with too
// high a number.
std::string ShowSquadron(const PlayerSession& s) {
  const int squadron = Get(s.record, P::kSquadron);
  if (squadron > gamedata::kSquadronLeaderOffset) return Num(squadron - gamedata::kSquadronLeaderOffset) + ", Leader";
  if (squadron >= 1) return Num(squadron) + ", Member";
  return "None";
}

std::string ShowExpertMenus(const PlayerSession& s) { return Get(s.record, P::kExpertMenus) ? "Expert" : "Standard"; }
std::string ShowFightMode(const PlayerSession& s) {
  return Get(s.record, P::kActionCombat) ? "Action Combat" : "Stat/Random Combat";
}
std::string ShowScanner(const PlayerSession& s) {
  return Get(s.record, P::kStationaryScanner) ? "Stationary" : "Scroll";
}
std::string ShowSex(const PlayerSession& s) { return Get(s.record, P::kFemale) ? "Female" : "Male"; }

// Only the display is cut to 25 characters; the record keeps the whole quote, which may be up to
// 70 long. A shorter quote passes through substr unchanged.
std::string ShowQuote(const PlayerSession& s) {
  const std::string quote = Get(s.record, P::kQuote);
  return quote.empty() ? "<None>" : quote.substr(0, 25);
}

// The first part is made a std::string because two plain literals can not be joined with +.
std::string ShowImplants(const PlayerSession& s) {
  return std::string(Get(s.record, P::kTrikorderImplant) ? "Trikorder/" : "None/") +
         (Get(s.record, P::kGalacticomImplant) ? "Galacticom" : "None");
}

// The elements of a run of byte fields, each written by `format`, joined by ",".
template <typename Format>
std::string JoinElements(const PlayerSession& s, const gamedata::NumberField<P, std::uint8_t>& field,
                         Format format) {
  std::string text;
  // Elements are numbered from 1 to the count in the field's spec, so the panel follows the
  // record's layout. The comma goes before each element but the first: 0, 2 and 5 give "0,2,5".
  for (int k = 1; k <= field.spec.count; ++k) {
    if (k > 1) text += ",";
    text += format(Get(s.record, field, k));
  }
  return text;
}

std::string ShowVaccines(const PlayerSession& s) {
  return JoinElements(s, P::kVaccines, [](int v) { return Num(v); });
}
// Any value other than 0 counts as used.
std::string ShowInfluxUsed(const PlayerSession& s) {
  return JoinElements(s, P::kInfluxUsed, [](int used) { return std::string(used ? "Y" : "N"); });
}
std::string ShowInfluxDoses(const PlayerSession& s) {
  return JoinElements(s, P::kInfluxDosage, [](int v) { return Num(v); });
}

std::string ShowLastLogin(const PlayerSession& s) {
  return "Day: " + Num(Get(s.record, P::kLastDay)) + "  Time: " + Num(Get(s.record, P::kLastHour)) + ":" +
         Num(Get(s.record, P::kLastMinute));
}

// ---- Commands with logic of their own ----

// The new handle stays in the loaded record: the save carries it into the companion
// files (prison cells, bases, loan account, squadrons led) together with the record.
void RenameHandle(PlayerSession& s) {
  // Raised before the prompt, so it is set whatever is typed. onDisk.handle is left alone, which
  // is why FiledHandle still gives the old handle until the save.
  s.ui.dataChanged = true;
  Set(s.record, P::kHandle, EnterText(s.ui, {.prompt = "Enter new Handle", .maxLength = 20}, s.Handle()));
}

// Two counts of which the first may not exceed the second; both become 0 when it does.
void EnterPair(PlayerSession& s, const NumberPrompt& partAsk, const gamedata::NumberField<P, std::int16_t>& part,
               const NumberPrompt& wholeAsk, const gamedata::NumberField<P, std::int16_t>& whole,
               std::string_view notice) {
  // Both counts are asked for before they are compared, so that the two can be raised together:
  // going from 50 of 80 to 90 of 120 passes through 90 of 80, which a check after the first entry
  // would refuse.
  Enter(s, partAsk, part.spec);
  Enter(s, wholeAsk, whole.spec);
  // The check reads the record and not the typed values, so a pair that was already wrong when
  // loaded is caught too. Equal counts pass; 90 of 80 ends as 0 of 0.
  if (Get(s.record, whole) >= Get(s.record, part)) return;
  ShowNotice(s.ui, notice, 0);
  Set(s.record, part, 0);
  Set(s.record, whole, 0);
  // The zeros are written with Set and not through a number entry, so the change has to be flagged
  // here.
  s.ui.dataChanged = true;
}

void EnterHitsAndSwings(PlayerSession& s) {
  // The limit of 30000 stays below 32767, the most that the 16-bit fields can hold.
  EnterPair(s, {0, kMostHitsOrFights, "Enter new value for actual hits", "Player Hits"}, P::kHits,
            {0, kMostHitsOrFights, "Enter new value for attempts", "Player Swings"}, P::kSwings,
            "The number of hits can not exceed the number of attempts.");
}

void EnterVictoriesAndFights(PlayerSession& s) {
  // The same rule as for hits and swings; a pair reset to 0 of 0 then shows as "0%" bravery.
  EnterPair(s, {0, kMostHitsOrFights, "Enter new value for victories", "Victories"}, P::kVictories,
            {0, kMostHitsOrFights, "Enter new value for total fights", "Total Fights"}, P::kTotalFights,
            "The number of victories can not exceed the total number of fights.");
}

void EnterQuote(PlayerSession& s) {
  s.ui.dataChanged = true;
  std::string quote =
      EnterText(s.ui, {.prompt = "$Enter Quote (\"*\" for none) ]: ", .maxLength = 70}, Get(s.record, P::kQuote));
  // The star is a sign for "no quote" and is not stored: the field becomes empty, which ShowQuote
  // turns into "<None>".
  if (quote == "*") quote.clear();
  Set(s.record, P::kQuote, quote);
}

void AskImplants(PlayerSession& s) {
  s.ui.dataChanged = true;
  // Both questions are asked each time and both flags are overwritten, so the implant that should
  // stay as it is must be answered again.
  Set(s.record, P::kTrikorderImplant,
      AskYesNo(s.ui, "Give this player a Mini-Trikorder implant?  (Y/N) ", 0) ? 1 : 0);
  Set(s.record, P::kGalacticomImplant,
      AskYesNo(s.ui, "Give this player a Mini-Galacticom implant?  (Y/N) ", 0) ? 1 : 0);
}

void AskInfluxUsed(PlayerSession& s) {
  s.ui.dataChanged = true;
  // Runs through all the elements, numbered from 1 as in the prompt; the last argument of Set
  // picks the element. Each answer replaces the stored status.
  for (int k = 1; k <= gamedata::kInfluxCount; ++k) {
    const std::string question = "Give player a \"used\" status on Influx #" + Num(k) + "? (Y/N)  ]:";
    Set(s.record, P::kInfluxUsed, AskYesNo(s.ui, question, 0) ? 1 : 0, k);
  }
}

// The order of the rows is the order on the panel and decides the pages: a row put in near the top
// pushes later ones onto the next page. Keys must differ, since a row is found by its key, and "+"
// and "-" can not be used because RunCommand takes them first. The size must be changed together
// with the rows: one row too many does not compile, but one too few leaves an empty row at the
// end. Custom rows name their fields separately, as a function pointer does not tell which ones it
// edits.
constexpr std::array<Row, 36> kFields = {{
    {"real_name", 'A', "Real Name  ]: ", Text(P::kRealName, "Enter new Real Name", 30, true)},
    {"handle",
     'B',
     "Handle     ]: ",
     Custom<PlayerSession>{&RenameHandle},
     [](const PlayerSession& s) { return s.Handle(); },
     nullptr,
     {P::kHandle.spec}},
    {"password", 'C', "Password   ]: ", Text(P::kPassword, "Enter new Password", 10, true), &ShowPassword},
    {"training",
     'D',
     "Training   ]: ",
     Custom<PlayerSession>{&TrainingScreen},
     &ShowTraining,
     nullptr,
     {P::kTraining.spec}},
    {"location",
     'E',
     "Location   ]: ",
     Custom<PlayerSession>{&LocationScreen},
     &ShowLocation,
     nullptr,
     {P::kLocation.spec}},
    {"x", 'F', "X-Coord    ]: ", Number(P::kXCoord, 2, 24, "Enter new value for X-Coord (2..24)", "X Location")},
    {"y", 'G', "Y-Coord    ]: ", Number(P::kYCoord, 2, 29, "Enter new value for Y-Coord (2..29)", "Y Location")},
    {"map_level", 'H',
     "Map Level  ]: ", Number(P::kMapLevel, 1, 5, "Enter new value for Map Level (1..5)", "Map Level")},
    {"strength", 'I', "Strength   ]: ",
     Number(P::kStrength, 1, 99, "Enter new value for Strength (1..99)", "Strength")
         .AlsoInto(P::kStrengthCopy, CopyRule::kWhenChanged)},
    {"dexterity", 'J', "Dexterity  ]: ",
     Number(P::kDexterity, 1, 99, "Enter new value for Dexterity (1..99)", "Dexterity")
         .AlsoInto(P::kDexterityCopy, CopyRule::kWhenChanged)},
    {"hit_points", 'K', "Hit Pts    ]: ",
     Series<P>("", false, Number(P::kHitPoints, -10, 99, "Enter new \"current\" Hit Points (-10..99)", "Hit Points"),
               Number(P::kMaxHitPoints, 1, 99, "Enter new \"maximum\" Hit Points (1..99)", "Hit Points")),
     &ShowHitPoints},
    {"experience", 'L',
     "Exp. Pts   ]: ", Number(P::kExperience, 0, 2000000, "Enter new value for Experience", "Exp. Pts")},
    {"level", 'M', "Level      ]: ",
     Number(P::kLevel, 0, 12, "Enter new value for Player Level (0..12)", "User Level")
         .AlsoInto(P::kLevelCopy, CopyRule::kAlways)},
    {"kills", 'N',
     "Kills      ]: ", Number(P::kKills, 0, 1000, "Enter new value for Kills (0..1000)", "Number of Kills")},
    {"crystals", 'O',
     "Crystals   ]: ", Number(P::kCrystals, 0, 2000000, "Enter new value for Crystals", "Water Crystals")},
    {"radiation", 'P',
     "Radiation  ]: ", Number(P::kRadiation, 0, 100, "Enter new value for Radiation (0..100)", "Radiation")},
    {"disease", 'Q', "Disease    ]: ", StepThrough(P::kDisease, 11), &ShowDisease},  // 0..10, then "None"
    {"accuracy",
     'R',
     "Accuracy % ]: ",
     Custom<PlayerSession>{&EnterHitsAndSwings},
     &ShowAccuracy,
     nullptr,
     {P::kHits.spec, P::kSwings.spec}},
    {"bravery",
     'S',
     "Bravery  % ]: ",
     Custom<PlayerSession>{&EnterVictoriesAndFights},
     &ShowBravery,
     nullptr,
     {P::kVictories.spec, P::kTotalFights.spec}},
    {"savings", 'T',
     "Savings    ]: ", Number(P::kSavings, 0, 1000000, "Enter new value for Stored Crystals", "Crystals Stored")},
    {"loans", 'U', "Loans      ]: ", Custom<PlayerSession>{&LoanScreen}, &ShowLoans, nullptr, {P::kLoans.spec}},
    {"squadron",
     'V',
     "Squadron # ]: ",
     Custom<PlayerSession>{&SquadronScreen},
     &ShowSquadron,
     nullptr,
     {P::kSquadron.spec}},
    {"menus", 'W', "Menus Mode ]: ", Flip(P::kExpertMenus), &ShowExpertMenus},
    {"fight_mode", 'X', "Fight Mode ]: ", Flip(P::kActionCombat), &ShowFightMode},
    {"text_delay", 'Y',
     "Text Delay ]: ", Number(P::kTextDelay, 0, 9999, "Enter new value for Text Delay", "Text Delay")},
    {"scanner", 'Z', "Scanner    ]: ", Flip(P::kStationaryScanner), &ShowScanner},
    {"sex", '0', "Sex Type   ]: ", Flip(P::kFemale), &ShowSex},
    {"plays_today", '1',
     "Plays Today]: ", Number(P::kPlaysToday, 0, 255, "Enter new value of Plays Today (0..255)", "Plays Today")},
    {"land_moves", '2',
     "Land Moves ]: ", Number(P::kLandMoves, 0, 255, "Enter new value of Land Moves (0..255)", "Land Moves")},
    {"games_played", '3', "Games Room ]: ",
     Number(P::kGamesPlayed, 0, 100, "Enter new value of Games played in Games Room (0..100)", "Games Played")},
    {"quote", '4', "Quote      ]: ", Custom<PlayerSession>{&EnterQuote}, &ShowQuote, nullptr, {P::kQuote.spec}},
    {"implants",
     '5',
     "Implants   ]: ",
     Custom<PlayerSession>{&AskImplants},
     &ShowImplants,
     nullptr,
     {P::kTrikorderImplant.spec, P::kGalacticomImplant.spec}},
    {"vaccines", '6', "Vaccines   ]: ",
     ForEachElement(Number(P::kVaccines, 0, 99, "Enter new vaccine #{} dosage (0..99)", "Vaccine Dosage"), false),
     &ShowVaccines},
    {"influx_used",
     '7',
     "Flux Used  ]: ",
     Custom<PlayerSession>{&AskInfluxUsed},
     &ShowInfluxUsed,
     nullptr,
     {P::kInfluxUsed.spec}},
    {"influx_doses", '8', "Flux Doses ]: ",
     ForEachElement(Number(P::kInfluxDosage, 0, 10, "Enter new dosage for Influx #{} (0..10)", "Influx Dosage"), false),
     &ShowInfluxDoses},
    {"last_login",
     '9',
     "Last Login ]: ",
     Custom<PlayerSession>{&LastLoginScreen},
     &ShowLastLogin,
     nullptr,
     {P::kLastDay.spec, P::kLastHour.spec}},
}};

}  // namespace

// Hands out a view of the constant table, not a copy; it stays valid for as long as the program
// runs.
std::span<const FieldRow<PlayerSession>> PlayerFieldTable() { return kFields; }

}  // namespace wardesk
