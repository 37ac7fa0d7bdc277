/*
 * Describes each kind of record the tool can address: its file, record size, number range,
 * identifying text and named fields. For kinds with an editor the fields come from that editor's
 * table, followed by the layout fields the table does not cover; the other kinds take theirs from
 * the layout alone. The list is built on the first call of RecordKinds and then shared, and the
 * lookups return pointers into it.
 */
#include "tarnctl/record_kinds.h"

#include <cctype>

#include "common/name_tables.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/control_record.h"
#include "gamedata/monster_record.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/ship_record.h"
#include "gamedata/squadron_record.h"
#include "wardesk/bases/base_fields.h"
#include "wardesk/monsters/monster_fields.h"
#include "wardesk/players/player_fields.h"
#include "wardesk/wasteland/wasteland_fields.h"

namespace tarnctl {

namespace {

using wardesk::EntryTarget;

// The stretches a row's value is made of: its entries, or what its command writes. The
// copies an entry keeps are not part of the value: the entry's rule writes them.
template <typename Session>
std::vector<Stretch> ValueStretches(const wardesk::FieldRow<Session>& row) {
  using Record = typename Session::Record;
  // The tests below look at one variant, so at most one of them matches. If none does, the result
  // stays empty and the row counts as a value that is not stored.
  std::vector<Stretch> out;
  // The element is passed separately because an EachElement row needs 0, for all elements, in
  // place of the entry's own.
  const auto entry = [&out](const wardesk::NumberEntry<Record>& e, int element) {
    out.push_back({e.target, e.field, element});
  };
  if (const auto* number = std::get_if<wardesk::NumberEntry<Record>>(&row.action)) entry(*number, number->element);
  if (const auto* text = std::get_if<wardesk::TextEntry<Record>>(&row.action))
    out.push_back({EntryTarget::kRecord, text->field, 1});
  if (const auto* toggle = std::get_if<wardesk::Toggle<Record>>(&row.action))
    out.push_back({EntryTarget::kRecord, toggle->field, 1});
  if (const auto* cycle = std::get_if<wardesk::Cycle<Record>>(&row.action))
    out.push_back({EntryTarget::kRecord, cycle->field, 1});
  if (const auto* series = std::get_if<wardesk::NumberSeries<Record>>(&row.action)) {
    // The order of the steps becomes the order of the values in the array that ReadValue returns.
    for (std::size_t step = 0; step < series->count; ++step) entry(series->steps[step], series->steps[step].element);
  }
  if (const auto* each = std::get_if<wardesk::EachElement<Record>>(&row.action)) entry(each->entry, 0);
  // A read-only row with an unnamed field has no bytes to point at and adds no stretch.
  if (const auto* fixed = std::get_if<wardesk::ReadOnly>(&row.action); fixed != nullptr && !fixed->field.name.empty()) {
    out.push_back({EntryTarget::kRecord, fixed->field, fixed->field.count > 1 ? 0 : 1});
  }
  // A custom command's logic can't be looked into, so the row itself lists the fields it writes.
  // Unnamed entries are skipped, and the control record's field comes after the record's own.
  if (std::holds_alternative<wardesk::Custom<Session>>(row.action)) {
    for (const gamedata::FieldSpec& field : row.writes) {
      // A field with a count of 5 is taken whole, as element 0; one with a count of 1 is taken as
      // element 1, which lets ReadValue return a bare value.
      if (!field.name.empty()) out.push_back({EntryTarget::kRecord, field, field.count > 1 ? 0 : 1});
    }
    if (!row.writesControl.name.empty()) {
      out.push_back({EntryTarget::kControl, row.writesControl, row.writesControl.count > 1 ? 0 : 1});
    }
  }
  return out;
}

// The table's rows, then the layout's fields whose bytes no row names.
template <typename Session>
std::vector<NamedField> TableFields(std::span<const wardesk::FieldRow<Session>> table,
                                    std::span<const gamedata::FieldSpec> layout,
                                    std::span<const gamedata::FieldSpec> controlLayout = {}) {
  std::vector<NamedField> fields;
  for (std::size_t index = 0; index < table.size(); ++index) {
    // A row with no stretches shows a value the editor works out, stored nowhere: it is
    // named only so that setting it is refused as the editor refuses it.
    std::vector<Stretch> stretches = ValueStretches(table[index]);
    // The index leads from the field back to its table row; fields that come from the layout alone
    // carry -1 instead.
    fields.push_back({std::string(table[index].name), std::move(stretches), static_cast<int>(index)});
  }
  const auto addUncovered = [&](std::span<const gamedata::FieldSpec> specs, EntryTarget target) {
    for (const gamedata::FieldSpec& spec : specs) {
      // The test looks at the field's first byte only. When a row names that byte, the layout
      // field is left out whole, and any of its bytes that no stretch owns remain visible in
      // UnnamedHex. The target is part of the question because the record and the control record
      // each count offsets from 0.
      if (!wardesk::FieldNameAt(table, spec.offset, target).empty()) continue;
      fields.push_back({SnakeName(spec.name), {{target, spec, spec.count > 1 ? 0 : 1}}, -1});
    }
  };
  // These come after the rows, so where a layout name equals a row's name, RecordKind::Field finds
  // the row.
  addUncovered(layout, EntryTarget::kRecord);
  addUncovered(controlLayout, EntryTarget::kControl);
  return fields;
}

// For kinds without an editor table: each layout field becomes a named field with one stretch and
// no row.
std::vector<NamedField> LayoutFields(std::span<const gamedata::FieldSpec> layout) {
  std::vector<NamedField> fields;
  for (const gamedata::FieldSpec& spec : layout) {
    fields.push_back({SnakeName(spec.name), {{EntryTarget::kRecord, spec, spec.count > 1 ? 0 : 1}}, -1});
  }
  return fields;
}

std::vector<RecordKind> BuildKinds() {
  std::vector<RecordKind> kinds;
  // The values are positional and must keep the struct's order: name, file, record size, first and
  // last number, identity field, free name, control file, control size, editor, fields. An empty
  // identity, free name or control file means the kind has none.
  kinds.push_back({"players",
                   common::kUserFileName,
                   gamedata::kPlayerRecordSize,
                   gamedata::kFirstPlayer,
                   gamedata::kLastPlayer,
                   gamedata::PlayerRecord::kHandle.spec,
                   {},
                   {},
                   0,
                   Editor::kPlayers,
                   TableFields(wardesk::PlayerFieldTable(), gamedata::kPlayerLayout)});
  // No editor goes with this kind, so its fields carry no row index.
  kinds.push_back({"squadrons",
                   common::kSquadronFileName,
                   gamedata::kSquadronRecordSize,
                   gamedata::kFirstSquadron,
                   gamedata::kLastSquadron,
                   gamedata::SquadronRecord::kSquadronName.spec,
                   {},
                   {},
                   0,
                   Editor::kNone,
                   LayoutFields(gamedata::kSquadronLayout)});
  // The number range is written out here, 1 to 300, where the other kinds with numbered records
  // take theirs from named constants.
  kinds.push_back({"monsters",
                   common::kMonstersFileName,
                   gamedata::kMonsterRecordSize,
                   1,
                   300,
                   gamedata::MonsterRecord::kName.spec,
                   {},
                   {},
                   0,
                   Editor::kMonsters,
                   TableFields(wardesk::MonsterFieldTable(), gamedata::kMonsterLayout)});
  kinds.push_back({"bases",
                   common::kBasesFileName,
                   gamedata::kBaseRecordSize,
                   gamedata::kFirstBase,
                   gamedata::kLastBase,
                   gamedata::BaseRecord::kBaseName.spec,
                   {},
                   {},
                   0,
                   Editor::kBases,
                   TableFields(wardesk::BaseFieldTable(), gamedata::kBaseLayout)});
  // The one kind with a free name: an account that bears it counts as unused, just like one with
  // an empty name.
  kinds.push_back({"accounts",
                   common::kBankFileName,
                   gamedata::kBankRecordSize,
                   gamedata::kFirstAccount,
                   gamedata::kLastAccount,
                   gamedata::BankAccount::kAccountName.spec,
                   gamedata::kFreeAccountName,
                   {},
                   0,
                   Editor::kNone,
                   LayoutFields(gamedata::kBankLayout)});
  kinds.push_back({"cells",
                   common::kPrisonFileName,
                   gamedata::kPrisonRecordSize,
                   gamedata::kFirstCell,
                   gamedata::kLastCell,
                   gamedata::PrisonRecord::kPrisonerName.spec,
                   {},
                   {},
                   0,
                   Editor::kNone,
                   LayoutFields(gamedata::kPrisonLayout)});
  // A single record, number 0, kept in two files. It is the one kind with a control file, which
  // GameFiles reads and writes along with the record, and with no identity field, so InUse is true
  // for it whatever the bytes hold.
  kinds.push_back({"settings",
                   common::kShipFileName,
                   gamedata::kShipRecordSize,
                   0,
                   0,
                   {},
                   {},
                   common::kControlFileName,
                   gamedata::kControlRecordSize,
                   Editor::kWasteland,
                   TableFields(wardesk::WastelandFieldTable(), gamedata::kShipLayout, gamedata::kControlLayout)});
  return kinds;
}

}  // namespace

const NamedField* RecordKind::Field(std::string_view fieldName) const {
  // Names are compared exactly, letter case included, and the first match wins. The pointer leads
  // into `fields` and lasts as long as this kind does.
  for (const NamedField& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

bool RecordKind::InUse(const RecordBytes& bytes) const {
  // Without an identity field there is nothing to judge by, so the record counts as in use.
  if (identity.name.empty()) return true;
  const std::string recordName = gamedata::ReadText(bytes.record, identity);
  // Where the kind has no free name, the second test merely repeats the first.
  return !recordName.empty() && recordName != freeName;
}

const std::vector<RecordKind>& RecordKinds() {
  // Built once, on first use, and const from then on; that is why pointers from FindKind and Field
  // can be kept for the whole run.
  static const std::vector<RecordKind> kinds = BuildKinds();
  return kinds;
}

const RecordKind* FindKind(std::string_view kindName) {
  for (const RecordKind& kind : RecordKinds()) {
    if (kind.name == kindName) return &kind;
  }
  // Null means an unknown kind, so callers must test the result before using it.
  return nullptr;
}

std::string SnakeName(std::string_view layoutName) {
  std::string out;
  for (std::size_t k = 0; k < layoutName.size(); ++k) {
    // std::isupper and std::tolower are undefined for negative values other than EOF, hence the
    // unsigned char.
    const auto c = static_cast<unsigned char>(layoutName[k]);
    // Each capital after the first character starts a new part: "HomeBase" gives "home_base", and
    // "HP" gives "h_p".
    if (std::isupper(c) && k > 0) out.push_back('_');
    out.push_back(static_cast<char>(std::tolower(c)));
  }
  return out;
}

}  // namespace tarnctl
