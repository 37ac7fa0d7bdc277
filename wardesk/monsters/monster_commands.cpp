#include "wardesk/monsters/monster_commands.h"

#include <string>

#include "console/colours.h"
#include "fileio/program_journal.h"
#include "gamedata/record_io.h"
#include "wardesk/monsters/monster_records.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_entry.h"
#include "wardesk/toolkit/key_codes.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

using gamedata::MonsterRecord;

// Every field the editor names, set to the value of a blank monster; `level` goes into
// the level byte. Sex, suit, byte 58 and the bytes behind the texts are left alone.
void ClearNamedFields(MonsterRecord& monster, int level) {
  Set(monster, MonsterRecord::kName, "");
  for (const auto* field : {&MonsterRecord::kStrength, &MonsterRecord::kDexterity, &MonsterRecord::kForm,
                            &MonsterRecord::kBravery, &MonsterRecord::kRadiation, &MonsterRecord::kDisease}) {
    Set(monster, *field, 0);
  }
  for (const auto* field : {&MonsterRecord::kHitPoints, &MonsterRecord::kMaxHitPoints, &MonsterRecord::kWeapon1,
                            &MonsterRecord::kWeapon1Ammunition, &MonsterRecord::kWeapon1Rounds,
                            &MonsterRecord::kWeapon2, &MonsterRecord::kWeapon2Ammunition,
                            &MonsterRecord::kWeapon2Rounds, &MonsterRecord::kArmour, &MonsterRecord::kArmourHits}) {
    Set(monster, *field, 0);
  }
  for (int slot = 1; slot <= MonsterRecord::kEquipment.spec.count; ++slot) Set(monster, MonsterRecord::kEquipment, 0, slot);
  for (int line = 1; line <= gamedata::kMonsterTextLineCount; ++line) {
    Set(monster, MonsterRecord::kDescription, "", line);
    Set(monster, MonsterRecord::kTalk, "", line);
  }
  Set(monster, MonsterRecord::kLevel, static_cast<std::uint8_t>(level));
}

// The question of Erase: Y, N or Enter; only Y goes on.
bool ConfirmErase(UiState& ui) {
  ui.con.GotoXY(1, ui.PromptRow());
  ui.con.ClrEol();
  ui.con.TextColor(console::kLightRed);
  ui.con.Write("Are you sure you want to delete this monster? (Y/N) ]: ");
  SetCursorVisible(ui, true);
  const std::uint8_t answer = ReadCommandKey(ui, keys::KeySet({'Y', 'N', keys::kEnter}));
  SetCursorVisible(ui, false);
  ui.con.GotoXY(1, ui.PromptRow());
  ui.con.ClrEol();
  return answer == 'Y';
}

}  // namespace

void LoadMonster(MonsterSession& session) {
  UiState& ui = session.ui;
  const auto byName = [&](const std::string& name) {
    const NamePick pick = FindMonsterNamed(session, name);
    if (pick.picked) MakeLoaded(session, *pick.picked, ReadMonster(session, *pick.picked));
    return pick.matches > 0;
  };
  const NumberOrName entry = EnterNumberOrName(
      ui, {1, gamedata::kLastMonsterRecord, "Enter the monster # to load (1..300)", "Loading Monster", 0}, byName);
  ui.dataChanged = false;
  if (entry.byName || entry.number.outcome != EntryOutcome::kAccepted) return;
  // The value's low 16 bits, as the number entry stores them.
  const int n = entry.number.value & 0xFFFF;
  const MonsterRecord monster = ReadMonster(session, n);
  if (gamedata::IsEmptyMonsterSlot(monster)) {
    ShowNotice(ui, "There is no monster at that record number", 0);
    return;
  }
  MakeLoaded(session, n, monster);
}

void AddMonster(MonsterSession& session) {
  UiState& ui = session.ui;
  std::uint8_t level = 0;
  const EntryOutcome outcome = EnterByte(
      ui, {1, gamedata::kTopMonsterLevel, "Enter Map Level to insert monster (1..6)", "Map Level", 0},
      level);
  // No monster is loaded here; the level entry changes none.
  ui.dataChanged = false;
  if (outcome != EntryOutcome::kAccepted) return;
  const gamedata::LevelBlock& block = gamedata::BlockOfLevel(level);
  auto& count = session.counts[level];
  if (count >= block.addLimit) {
    ShowNotice(ui, "There is already a maximum number of monsters for that map level.", 0);
    return;
  }
  ++count;
  const int n = block.base + count;
  // The new monster starts from what its slot holds, so bytes the editor never names
  // stay the slot's own; every named field starts blank.
  MonsterRecord monster = ReadMonster(session, n);
  ClearNamedFields(monster, level);
  Set(monster, MonsterRecord::kSex, 0);
  Set(monster, MonsterRecord::kSuit, 0);
  Set(monster, MonsterRecord::kStrength, 1);
  Set(monster, MonsterRecord::kDexterity, 1);
  Set(monster, MonsterRecord::kHitPoints, 1);
  Set(monster, MonsterRecord::kMaxHitPoints, 1);
  MakeLoaded(session, n, monster);
  session.pendingAdd = true;
  session.pendingAddLevel = level;
}

void SaveMonster(MonsterSession& session) {
  UiState& ui = session.ui;
  if (!session.Loaded()) {
    ShowNotice(ui, "A monster must be loaded before it can be saved.", 0);
    return;
  }
  const std::string name = session.Name();
  if (name.empty()) {
    ShowNotice(ui, "The monster name must be longer than 0 characters.", 0);
    return;
  }
  fileio::SaveCommand save("Save monster " + std::to_string(*session.number) + " (" + name + ")");
  session.ctx.LogNews('N', "Monster [" + name + "] modified and saved to disk");
  gamedata::WriteRecord(session.file, static_cast<std::uint32_t>(*session.number), session.record);
  // A new monster counts in the file's header from its first save on.
  if (session.pendingAdd) gamedata::WriteLevelCounts(session.file, session.counts);
  save.Commit();
  ui.dataChanged = false;
  session.pendingAdd = false;
  ShowNotice(ui, "The " + name + " has been saved to disk!", 0);
}

void EraseMonster(MonsterSession& session) {
  UiState& ui = session.ui;
  if (!session.Loaded() || !ConfirmErase(ui)) return;
  const int n = *session.number;
  if (gamedata::IsProtectedRecord(n)) {
    ShowNotice(ui, "You may not delete this monster due to game requirements.", 0);
    return;
  }
  // The level is the block's that holds the record, whatever its level byte says.
  const int level = gamedata::LevelOfRecord(n).value_or(0);
  const int last = gamedata::LastUsedSlot(level, session.counts);
  const bool insideLevel = n <= last;
  auto& count = session.counts[static_cast<std::size_t>(level)];
  if (insideLevel && count <= 1) {
    ShowNotice(ui, "There must be at least 1 monster per map level.", 0);
    return;
  }
  fileio::SaveCommand save("Delete monster " + std::to_string(n) + " (" + session.Name() + ")");
  session.ctx.LogNews('N', "Monster [" + session.Name() + "] deleted!");
  ClearNamedFields(session.record, 0);
  // The file never shows an empty record inside a level's counted range, not even
  // between two of these writes: the game may read it meanwhile, and a failing step
  // ends the program there.
  if (insideLevel && last != n) {
    // The level's last monster fills the hole; its old slot keeps a copy, now outside
    // the level once the lowered count is in the header.
    gamedata::WriteRecord(session.file, static_cast<std::uint32_t>(n), ReadMonster(session, last));
    --count;
    gamedata::WriteLevelCounts(session.file, session.counts);
  } else if (insideLevel) {
    --count;
    gamedata::WriteLevelCounts(session.file, session.counts);
    gamedata::WriteRecord(session.file, static_cast<std::uint32_t>(n), session.record);
  } else {
    gamedata::WriteRecord(session.file, static_cast<std::uint32_t>(n), session.record);
  }
  save.Commit();
  // A new monster erased before its first save was the level's last: its slot is back.
  session.pendingAdd = false;
  session.number.reset();
  ui.dataChanged = false;
  ShowNotice(ui, "This monster has now been deleted!", 0);
}

bool QuitMonster(MonsterSession& session) {
  UiState& ui = session.ui;
  if (ui.dataChanged) {
    if (!AskYesNo(ui, "This monster has not been saved.  Do you wish to quit anyway? (Y/N)  ]: ", 0)) {
      return false;
    }
    ui.dataChanged = false;
  }
  UnloadMonster(session);
  return true;
}

}  // namespace wardesk
