/*
 * Sets named fields of one game record under the checks the editors apply, without a screen.
 * SetFields reads the record, tries each value on a copy and sends it either to SetLayoutField,
 * which knows only the type's range, or through SetTableField to SetRow, which carries out the
 * action of the editor's row. The helpers return an empty string for success and otherwise the
 * reason for refusal, to which SetFields adds the field's name. When no value and no save rule is
 * refused, the record is written to the GameFiles, followed by its news line and the changes that
 * other files need.
 */
#include "tarnctl/field_edit.h"

#include "common/name_tables.h"
#include "console/console.h"
#include "console/cp437_text.h"
#include "console/scripted_backend.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_files.h"
#include "gamedata/base_record.h"
#include "gamedata/handle_rename.h"
#include "gamedata/monster_record.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"
#include "wardesk/bases/base_fields.h"
#include "wardesk/monsters/monster_fields.h"
#include "wardesk/players/player_fields.h"
#include "wardesk/wasteland/wasteland_fields.h"

namespace tarnctl {

namespace {

using wardesk::EntryTarget;

std::string Num(std::int64_t value) { return std::to_string(value); }

// A number within [low, high], or the reason it is not.
std::string CheckNumber(const Json& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
  if (!value.is_number_integer()) return value.dump() + " is not a whole number";
  // JSON may hold an unsigned number too large for int64, which the conversion below would turn
  // negative: 18446744073709551615 would become -1 and be called too low instead of too high.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
    return value.dump() + " is above " + Num(high);
  }
  out = value.get<std::int64_t>();
  // The number is already in out when a bound refuses it, so callers must look at the returned
  // reason before they use it.
  if (out < low) return Num(out) + " is below " + Num(low);
  if (out > high) return Num(out) + " is above " + Num(high);
  return {};
}

// Converts a JSON text to the game's code page and checks its length there, so most counts the
// bytes the record will hold. An "é" takes two bytes in UTF-8 but one in CP437, and counts as one.
// On failure out is left as it was.
std::string CheckText(const Json& value, std::size_t most, std::string& out) {
  if (!value.is_string()) return value.dump() + " is not a text";
  const std::optional<std::string> bytes = console::Utf8ToCp437(value.get<std::string>());
  if (!bytes) return "\"" + value.get<std::string>() + "\" has a character the game's code page lacks";
  if (bytes->size() > most)
    return "\"" + value.get<std::string>() + "\" is longer than " + Num(static_cast<std::int64_t>(most)) +
           " characters";
  out = *bytes;
  return {};
}

// The values of an array of `count`, or of a scalar when count is 1.
std::string Elements(const Json& value, std::size_t count, std::vector<Json>& out) {
  // A single value may come bare or as an array of one; for any other count the array must have
  // exactly that many values, so a missing element is refused and not filled in.
  if (count == 1 && !value.is_array()) {
    out = {value};
    return {};
  }
  if (!value.is_array() || value.size() != count) return "takes " + Num(static_cast<std::int64_t>(count)) + " values";
  out.assign(value.begin(), value.end());
  return {};
}

// The lowest and highest number a stored type can hold, both included. A text has no range;
// SetLayoutField handles texts before it asks, so the {0, 0} at the end is not used as a limit
// there.
std::pair<std::int64_t, std::int64_t> TypeRange(const gamedata::FieldSpec& spec) {
  switch (spec.kind) {
    case gamedata::FieldKind::kU8:
      return {0, 255};
    case gamedata::FieldKind::kS8:
      return {-128, 127};
    case gamedata::FieldKind::kU16:
      return {0, 65535};
    case gamedata::FieldKind::kS16:
      return {-32768, 32767};
    case gamedata::FieldKind::kU32:
      return {0, 4294967295LL};
    case gamedata::FieldKind::kS32:
      return {-2147483648LL, 2147483647LL};
    case gamedata::FieldKind::kText:
      break;
  }
  return {0, 0};
}

// A field of the layout that no editor row covers: its type is its range.
std::string SetLayoutField(const NamedField& field, const Json& value, RecordBytes& bytes) {
  const Stretch& stretch = field.stretches.front();
  std::vector<Json> values;
  // Elements are numbered from 1, and element 0 means the field covers the whole array. A field of
  // 4 elements thus takes 4 values for elements 1 to 4, while a field naming element 3 takes one
  // value and writes only that element.
  const int first = stretch.element == 0 ? 1 : stretch.element;
  const std::size_t count = stretch.element == 0 ? stretch.spec.count : 1;
  if (std::string error = Elements(value, count, values); !error.empty()) return error;
  // Each value is written as soon as it passes, so an error at the third leaves two already
  // changed. The caller therefore passes a copy that it drops on error.
  for (std::size_t k = 0; k < count; ++k) {
    const int element = first + static_cast<int>(k);
    if (stretch.spec.kind == gamedata::FieldKind::kText) {
      std::string text;
      if (std::string error = CheckText(values[k], stretch.spec.capacity, text); !error.empty()) return error;
      gamedata::WriteText(bytes.Of(stretch.target), stretch.spec, text, element);
    } else {
      std::int64_t number = 0;
      const auto [low, high] = TypeRange(stretch.spec);
      if (std::string error = CheckNumber(values[k], low, high, number); !error.empty()) return error;
      gamedata::WriteNumber(bytes.Of(stretch.target), stretch.spec, number, element);
    }
  }
  return {};
}

// What a headless editor session needs: a console nothing is drawn on, and the program
// context, so that a row's own check runs as the editor runs it.
struct Headless {
  explicit Headless(const std::string& prefix) : console(backend), context(console, {}) {
    context.config.gamePath = prefix;
  }
  // Members are built in the order of declaration: the console takes the backend and the context
  // takes the console, so this order must stay.
  console::ScriptedBackend backend;
  console::Console console;
  wardesk::ProgramContext context;
};

// Stores one number as the editor's entry does: checked against the entry's own limits, then
// written to the part of the record the entry names, and to its second field where the copy rule
// asks for it.
template <typename Session>
std::string RunEntry(const wardesk::NumberEntry<typename Session::Record>& entry, const Json& value,
                     RecordBytes& bytes) {
  std::int64_t number = 0;
  if (std::string error = CheckNumber(value, entry.low, entry.high, number); !error.empty()) return error;
  const std::span<std::uint8_t> target = bytes.Of(entry.target);
  // The old value must be read before the write, since kWhenChanged compares against it. Setting 5
  // over 5 leaves the copy alone under that rule, whereas kAlways writes it again.
  const std::int64_t before = gamedata::ReadNumber(target, entry.field, entry.element);
  gamedata::WriteNumber(target, entry.field, number, entry.element);
  if (entry.copyRule == wardesk::CopyRule::kAlways ||
      (entry.copyRule == wardesk::CopyRule::kWhenChanged && number != before)) {
    gamedata::WriteNumber(target, entry.copy, number);
  }
  return {};
}

// The commands of the player editor that have logic of their own, in the form a command
// line can give them; "" for a row that has none.
std::string PlayerCustom(std::string_view name, const Json& value, RecordBytes& bytes, std::string& renamedFrom,
                         GameFiles& files) {
  using P = gamedata::PlayerRecord;
  std::vector<Json> values;
  if (name == "squadron") {
    // Joining a squadron or leaving one, as the squadron screen does; making a new one
    // (its name and access code) and disbanding a led one take that screen's questions.
    std::int64_t squadron = 0;
    if (std::string error = CheckNumber(value, 0, gamedata::kLastSquadron, squadron); !error.empty()) return error;
    // A leader's record holds his squadron's number plus kSquadronLeaderOffset, so a value above
    // the offset means he leads one. Overwriting it here would leave that squadron without its
    // leader, so the change is refused, even to 0.
    const std::int64_t current = gamedata::ReadNumber(bytes.record, P::kSquadron.spec);
    if (current > gamedata::kSquadronLeaderOffset) {
      return "he leads squadron " + Num(current - gamedata::kSquadronLeaderOffset) +
             ", which the squadron screen of wardesk disbands";
    }
    // Zero means no squadron and needs no lookup. Any other number must belong to a squadron that
    // exists: the count is tested first so that no record past the end is read, and an empty name
    // marks an open place.
    if (squadron != 0) {
      const RecordKind& squadrons = *FindKind("squadrons");
      if (squadron >= files.RecordCount(squadrons) ||
          gamedata::ReadText(files.Read(squadrons, static_cast<int>(squadron)).record,
                             gamedata::SquadronRecord::kSquadronName.spec)
              .empty()) {
        return "squadron " + Num(squadron) + " is open: a new squadron is made on the squadron screen of wardesk";
      }
    }
    gamedata::WriteNumber(bytes.record, P::kSquadron.spec, squadron);
    return {};
  }
  if (name == "handle" || name == "quote") {
    const gamedata::FieldSpec& spec = name == "handle" ? P::kHandle.spec : P::kQuote.spec;
    std::string text;
    if (std::string error = CheckText(value, spec.capacity, text); !error.empty()) return error;
    if (name == "quote" && text == "*") text.clear();  // the editor's "none"
    // Must run before the write below, which overwrites the old handle. Only the first one is
    // kept, so if the handle is set twice in one call, the companion files are still searched for
    // the name they hold.
    if (name == "handle" && renamedFrom.empty()) renamedFrom = gamedata::ReadText(bytes.record, spec);
    gamedata::WriteText(bytes.record, spec, text);
    return {};
  }
  if (name == "accuracy" || name == "bravery") {
    const bool accuracy = name == "accuracy";
    // The value is a pair, the part first and the whole second: [5, 8] means 5 hits in 8 attempts,
    // or 5 victories in 8 fights.
    if (std::string error = Elements(value, 2, values); !error.empty()) return error;
    std::int64_t part = 0, whole = 0;
    for (std::size_t k = 0; k < 2; ++k) {
      if (std::string error = CheckNumber(values[k], 0, wardesk::kMostHitsOrFights, k == 0 ? part : whole);
          !error.empty())
        return error;
    }
    // Tested before either number is written, so the two fields change together or not at all. [7,
    // 5] is refused; [5, 5] and [0, 0] pass.
    if (part > whole) {
      return accuracy ? "The number of hits can not exceed the number of attempts."
                      : "The number of victories can not exceed the total number of fights.";
    }
    gamedata::WriteNumber(bytes.record, accuracy ? P::kHits.spec : P::kVictories.spec, part);
    gamedata::WriteNumber(bytes.record, accuracy ? P::kSwings.spec : P::kTotalFights.spec, whole);
    return {};
  }
  if (name == "implants" || name == "influx_used") {
    const bool implants = name == "implants";
    const std::size_t count = implants ? 2 : gamedata::kInfluxCount;
    if (std::string error = Elements(value, count, values); !error.empty()) return error;
    // All flags are checked in a first pass and written in a second, so a bad one leaves the
    // record as it was.
    std::vector<std::int64_t> numbers(count);
    for (std::size_t k = 0; k < count; ++k) {
      if (std::string error = CheckNumber(values[k], 0, 1, numbers[k]); !error.empty()) return error;
    }
    for (std::size_t k = 0; k < count; ++k) {
      // The two implants are separate fields, in the order trikorder, galacticom; the influx flags
      // are elements of one field, numbered from 1.
      if (implants) {
        gamedata::WriteNumber(bytes.record, k == 0 ? P::kTrikorderImplant.spec : P::kGalacticomImplant.spec,
                              numbers[k]);
      } else {
        gamedata::WriteNumber(bytes.record, P::kInfluxUsed.spec, numbers[k], static_cast<int>(k) + 1);
      }
    }
    return {};
  }
  return "is set in wardesk only: its command there works through a screen of its own";
}

// Sets the monster texts that span several lines. The value must hold as many lines as the field
// has elements, so an unused line is given as an empty text, and all lines are converted before
// the first is written.
std::string MonsterCustom(std::string_view name, const Json& value, RecordBytes& bytes) {
  if (name != "description" && name != "talk") return "is set in wardesk only";
  const gamedata::FieldSpec& spec =
      name == "description" ? gamedata::MonsterRecord::kDescription.spec : gamedata::MonsterRecord::kTalk.spec;
  std::vector<Json> lines;
  if (std::string error = Elements(value, spec.count, lines); !error.empty()) return error;
  std::vector<std::string> texts(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (std::string error = CheckText(lines[k], spec.capacity, texts[k]); !error.empty()) return error;
  }
  for (std::size_t k = 0; k < texts.size(); ++k)
    gamedata::WriteText(bytes.record, spec, texts[k], static_cast<int>(k) + 1);
  return {};
}

// Applies a value to the record according to the kind of action its editor row has. The action
// kinds shared by the editors are tried first; what remains is a command with code of its own,
// which goes to PlayerCustom or MonsterCustom by the type of session and is refused for other
// sessions. A step that fails part way may leave bytes partly changed, so the caller must discard
// them on any error.
template <typename Session>
std::string SetRow(const wardesk::FieldRow<Session>& row, Session& session, const Json& value, RecordBytes& bytes,
                   std::string& renamedFrom, GameFiles& files) {
  using Record = typename Session::Record;
  std::string error;
  if (const auto* number = std::get_if<wardesk::NumberEntry<Record>>(&row.action)) {
    error = RunEntry<Session>(*number, value, bytes);
  } else if (const auto* text = std::get_if<wardesk::TextEntry<Record>>(&row.action)) {
    std::string bytesText;
    error = CheckText(value, static_cast<std::size_t>(text->ask.maxLength), bytesText);
    if (error.empty()) gamedata::WriteText(bytes.record, text->field, bytesText);
  } else if (const auto* toggle = std::get_if<wardesk::Toggle<Record>>(&row.action)) {
    std::int64_t flag = 0;
    error = CheckNumber(value, 0, 1, flag);
    if (error.empty()) gamedata::WriteNumber(bytes.record, toggle->field, flag);
  } else if (const auto* cycle = std::get_if<wardesk::Cycle<Record>>(&row.action)) {
    std::int64_t step = 0;
    // The steps count from 0, so a cycle of 3 takes 0, 1 or 2.
    error = CheckNumber(value, 0, cycle->count - 1, step);
    if (error.empty()) gamedata::WriteNumber(bytes.record, cycle->field, step);
  } else if (const auto* series = std::get_if<wardesk::NumberSeries<Record>>(&row.action)) {
    std::vector<Json> values;
    error = Elements(value, series->count, values);
    // One value for each step, in the order the editor asks for them. Each step checks its own
    // limits, and the first error ends the loop.
    for (std::size_t step = 0; error.empty() && step < series->count; ++step) {
      error = RunEntry<Session>(series->steps[step], values[step], bytes);
    }
  } else if (const auto* each = std::get_if<wardesk::EachElement<Record>>(&row.action)) {
    std::vector<Json> values;
    error = Elements(value, each->entry.field.count, values);
    // The entry is written once for the field and narrowed to one element at a time. Elements
    // count from 1 and values from 0, hence the minus one.
    for (int element = 1; error.empty() && element <= each->entry.field.count; ++element) {
      error = RunEntry<Session>(each->entry.Element(element), values[static_cast<std::size_t>(element - 1)], bytes);
    }
  } else if (const auto* fixed = std::get_if<wardesk::ReadOnly>(&row.action)) {
    // Only a value that differs from the stored one gets this far, because SetFields passes over
    // equal ones.
    error = "is read-only: " + std::string(fixed->notice);
  } else if constexpr (std::is_same_v<Session, wardesk::PlayerSession>) {
    error = PlayerCustom(row.name, value, bytes, renamedFrom, files);
  } else if constexpr (std::is_same_v<Session, wardesk::MonsterSession>) {
    error = MonsterCustom(row.name, value, bytes);
  } else {
    error = "is set in wardesk only: its command there works through a screen of its own";
  }
  if (!error.empty() || row.refuse == nullptr) return error;
  // The row's own check, on the record as it would be saved.
  std::copy(bytes.record.begin(), bytes.record.end(), session.record.bytes.begin());
  // The check reads the session and not the RecordBytes, so the new bytes have to be in the
  // session first. The control part is copied only for session types that have one; for the others
  // this branch is not compiled.
  if constexpr (requires { session.control.bytes; }) {
    std::copy(bytes.control.begin(), bytes.control.end(), session.control.bytes.begin());
  }
  // An empty answer means the row accepts the value; otherwise its text is passed on as the
  // reason.
  return std::string(row.refuse(session));
}

// Finds the row for a field by its index. The field must have a row, that is field.row must not be
// negative, and the table must be that of the field's own kind, as the index means nothing in
// another.
template <typename Session>
std::string SetTableField(std::span<const wardesk::FieldRow<Session>> table, Session& session, const NamedField& field,
                          const Json& value, RecordBytes& bytes, std::string& renamedFrom, GameFiles& files) {
  return SetRow(table[static_cast<std::size_t>(field.row)], session, value, bytes, renamedFrom, files);
}

// Carries a new handle into the files that name the player by it (his prison cells, his
// bases, his loan account, the squadrons he leads), in memory, as the editor's save does
// on disk.
void RenameInCompanions(GameFiles& files, const std::string& oldHandle, const std::string& newHandle) {
  // The old handle is empty when the call did not set a handle. Going on with an empty one would
  // match blank records and write the new handle into them.
  if (oldHandle.empty() || oldHandle == newHandle) return;
  for (const gamedata::HandleField& companion : gamedata::CompanionHandleFields()) {
    if (!companion.Renames(oldHandle, newHandle) || !files.Present(companion.fileName)) continue;
    // This is a reference to the bytes that files holds, so the writes below need no step to store
    // them.
    std::vector<std::uint8_t>& bytes = files.Bytes(companion.fileName);
    for (int n = companion.first; n <= companion.last; ++n) {
      const std::size_t at = static_cast<std::size_t>(n) * companion.recordSize;
      // The file may be shorter than its highest record number suggests. With records of 100 bytes
      // and a file of 250, record 2 would end at 300, so the loop stops after record 1.
      if (at + companion.recordSize > bytes.size()) break;
      const std::span<std::uint8_t> record(bytes.data() + at, companion.recordSize);
      // Only a record whose whole text equals the old handle is changed, so a longer name that
      // begins with it stays.
      if (gamedata::ReadText(record, companion.field) == oldHandle)
        gamedata::WriteText(record, companion.field, newHandle);
    }
  }
}

// The players inside the base move with it, and a base without its data file gets one,
// as the editor's save of a base does.
void CarryBaseSave(GameFiles& files, int number, const RecordBytes& before, const RecordBytes& after) {
  gamedata::BaseRecord from, to;
  std::copy(before.record.begin(), before.record.end(), from.bytes.begin());
  std::copy(after.record.begin(), after.record.end(), to.bytes.begin());
  const RecordKind& players = *FindKind("players");
  if (files.Present(players.file)) {
    // The file's own count limits the range as well, so a short player file is not read past its
    // last record.
    const int last = std::min(players.last, files.RecordCount(players) - 1);
    for (int n = players.first; n <= last; ++n) {
      RecordBytes bytes = files.Read(players, n);
      gamedata::PlayerRecord player;
      std::copy(bytes.record.begin(), bytes.record.end(), player.bytes.begin());
      // The answer is false for a player the base does not carry along, and his record is then not
      // written back.
      if (!gamedata::MovePlayerWithBase(player, from, to)) continue;
      std::copy(player.bytes.begin(), player.bytes.end(), bytes.record.begin());
      files.Write(players, n, bytes);
    }
  }
  const std::string dataFile = gamedata::BaseDataFileName(number);
  // A data file that is already there keeps its contents; only a missing one is filled with the
  // image of a new base.
  if (!files.Present(dataFile)) files.Bytes(dataFile) = gamedata::NewBaseDataFileImage();
}

// What the editor's save refuses of a base.
std::string BaseSaveRule(const RecordBytes& bytes) {
  using B = gamedata::BaseRecord;
  // Zero means not set for both coordinates and the map level, so one of these at zero, or an
  // empty name, is enough to refuse the base.
  if (gamedata::ReadNumber(bytes.record, B::kBaseX.spec) == 0 ||
      gamedata::ReadNumber(bytes.record, B::kBaseY.spec) == 0 ||
      gamedata::ReadNumber(bytes.record, B::kBaseMapLevel.spec) == 0 ||
      gamedata::ReadText(bytes.record, B::kBaseName.spec).empty()) {
    return "This base is missing important information!";
  }
  return {};
}

// What the editor's save refuses of a player.
std::string PlayerSaveRule(const RecordBytes& bytes) {
  using P = gamedata::PlayerRecord;
  // The messages begin with the field's name because SetFields adds them as they are, whereas it
  // puts the name before the errors of single values itself. Only the first rule broken is told.
  if (gamedata::ReadText(bytes.record, P::kHandle.spec).empty())
    return "handle: The alias name must be at least one character!";
  if (gamedata::ReadText(bytes.record, P::kRealName.spec).empty())
    return "real_name: The user name must be at least one character!";
  if (gamedata::ReadText(bytes.record, P::kPassword.spec).empty())
    return "password: Please enter a password for the user!";
  return {};
}

}  // namespace

// Sets the given fields of one record, all or none. Every value is tried even after an error, so
// the result lists each refusal at once, but a single one keeps the record from being written. The
// changes accepted up to then stay in the result, so a caller must look at errors before taking
// changes as done.
EditResult SetFields(const RecordKind& kind, GameFiles& files, int number,
                     const std::vector<std::pair<std::string, Json>>& values) {
  EditResult result;
  RecordBytes bytes = files.Read(kind, number);
  std::string renamedFrom;
  // The sessions below are built on this context, so it must be declared before them and outlive
  // them.
  Headless headless(files.Prefix());
  wardesk::PlayerSession players(headless.context);
  wardesk::MonsterSession monsters(headless.context);
  wardesk::BaseSession bases(headless.context);
  wardesk::WastelandSession wasteland(headless.context);
  if (kind.editor == Editor::kBases) {
    // Opened for reading only, because the record itself is saved through files.Write further
    // down.
    bases.file =
        gamedata::OpenGameFile(files.Prefix(), kind.file, kind.recordSize, fileio::RecordFile::Access::kReadOnly);
    bases.number = number;
  }
  for (const auto& [name, value] : values) {
    const NamedField* field = kind.Field(name);
    if (field == nullptr) {
      result.errors.push_back(name + ": " + std::string(kind.name) + " have no such field");
      continue;
    }
    const Json before = ReadValue(*field, bytes);
    // An equal value is passed over before any check, so a record exported and given back
    // unchanged raises no error, even for fields that are read-only or set in wardesk only.
    if (before == value) continue;
    // The setters may write some elements before they meet a bad one. They work on this copy,
    // which replaces bytes only on success, so later fields build on the accepted values alone.
    RecordBytes trial = bytes;
    std::string error;
    // A negative row means that no editor row covers the field, so only its layout type limits the
    // value.
    if (field->row < 0) {
      error = SetLayoutField(*field, value, trial);
    } else if (kind.editor == Editor::kPlayers) {
      error = SetTableField(wardesk::PlayerFieldTable(), players, *field, value, trial, renamedFrom, files);
    } else if (kind.editor == Editor::kMonsters) {
      error = SetTableField(wardesk::MonsterFieldTable(), monsters, *field, value, trial, renamedFrom, files);
    } else if (kind.editor == Editor::kBases) {
      error = SetTableField(wardesk::BaseFieldTable(), bases, *field, value, trial, renamedFrom, files);
    } else {
      error = SetTableField(wardesk::WastelandFieldTable(), wasteland, *field, value, trial, renamedFrom, files);
    }
    if (!error.empty()) {
      result.errors.push_back(name + ": " + error);
      continue;
    }
    bytes = trial;
    // The new value is read back from the record and not taken from the input, as the two can
    // differ: a quote given as "*" is stored as an empty text.
    result.changes.push_back({name, before, ReadValue(*field, bytes)});
  }
  // The save rules look at the finished record, so two fields that depend on each other may come
  // in any order. They run only when something changed; a record that already breaks a rule is not
  // reported for values equal to its own.
  if (result.errors.empty() && !result.changes.empty() && kind.editor == Editor::kPlayers) {
    if (std::string error = PlayerSaveRule(bytes); !error.empty()) result.errors.push_back(error);
  }
  if (result.errors.empty() && !result.changes.empty() && kind.editor == Editor::kMonsters &&
      gamedata::ReadText(bytes.record, gamedata::MonsterRecord::kName.spec).empty()) {
    result.errors.push_back("name: The monster name must be longer than 0 characters.");
  }
  if (result.errors.empty() && !result.changes.empty() && kind.editor == Editor::kBases) {
    if (std::string error = BaseSaveRule(bytes); !error.empty()) result.errors.push_back(error);
  }
  if (!result.errors.empty() || result.changes.empty()) return result;
  // Until the write, files still holds the old record, as the edits went into bytes. It has to be
  // read here because CarryBaseSave compares the base before and after.
  const RecordBytes before = files.Read(kind, number);
  files.Write(kind, number, bytes);
  // Taken from the new bytes, so after a rename the news names the new handle, and the same text
  // serves as the new name in the companion files.
  const std::string identity = kind.identity.name.empty() ? "" : gamedata::ReadText(bytes.record, kind.identity);
  switch (kind.editor) {
    case Editor::kPlayers:
      // Does nothing unless the handle was set to a different one, since renamedFrom is otherwise
      // empty or equal to identity.
      RenameInCompanions(files, renamedFrom, identity);
      files.AddNews('N', "Player [" + identity + "] modified and saved to disk");
      break;
    case Editor::kMonsters:
      files.AddNews('N', "Monster [" + identity + "] modified and saved to disk");
      break;
    case Editor::kBases:
      files.AddNews('N', "Base [" + identity + "] Modified ");
      CarryBaseSave(files, number, before, bytes);
      break;
    case Editor::kWasteland:
      files.AddNews('N', "Wasteland modifications saved to disk");
      break;
    case Editor::kNone:
      break;
  }
  return result;
}

}  // namespace tarnctl
