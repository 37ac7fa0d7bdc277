/*
 * Carries out one command on a game directory's records. The parameters are split into options and
 * words, the command's shape is checked, and then the game files are opened, with OpenJournal
 * called before any record is read. Reading commands print JSON, tables or a picture; set and
 * import apply their edits through GameFiles and finish with one Commit, which a dry run or an
 * empty change skips. A malformed command line leaves through Refuse, an unacceptable value
 * through RefuseValues, and a file that cannot be opened as a thrown RunTimeError.
 */
#include "tarnctl/tarnctl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <variant>

#include "console/cp437_text.h"
#include "console/glyphs.h"
#include "fileio/exit_codes.h"
#include "fileio/halt.h"
#include "fileio/run_time_error.h"
#include "frame/command_line_refusal.h"
#include "maps/map_level.h"
#include "tarncheck/game_directory.h"
#include "tarnctl/document.h"
#include "tarnctl/document_diff.h"
#include "tarnctl/map_picture.h"
#include "tarnctl/text_table.h"

namespace tarnctl {

namespace {

constexpr std::string_view kUsageLine = "Usage: tarnctl [--drive X:=DIR]... [-C GAMEDIR] COMMAND ...";

constexpr std::array<std::string_view, 30> kUsage = {
    "TARNCTL -- the records of a Tarnhold game directory from the command line",
    "",
    kUsageLine,
    "",
    "  list KIND [--format json|csv|tsv]     the records in use, one line each",
    "  show KIND ID                          every named field of one record",
    "  set KIND ID FIELD=VALUE... [--dry-run] change fields by the editor's rules",
    "  export [--format json]                the whole game as one document",
    "  import FILE|- [--dry-run]             a document of the export's shape",
    "  diff A B                              changed records of two directories",
    "                                        or exports, by field name",
    "  map NAME [--level N] --svg            a map level drawn as an SVG picture",
    "",
    "KIND: players squadrons monsters bases accounts cells settings (list: maps",
    "too). ID: a record number, or a handle or name (letter case does not matter).",
    "",
    "  -C GAMEDIR        the game directory (else the one TNCONFIG.DAT names)",
    "  --format F        json, csv or tsv (list), json (export)",
    "  --dry-run         check and print, write nothing",
    "  --level N         the map's level, 1 to 5 (map; 1 if not given)",
    "  --svg             draw the map as SVG (map)",
    "  --drive X:=DIR    where the drive letter X: of a DOS path is on this machine",
    "  --help, -h        this text",
    "  --version         the version",
    "",
    "Every change is one journal transaction (see tarnhist).",
    "Exit code: 0 done, 1 command line refused, 66 refused: an invalid value",
    "(nothing written), else the run-time error number of a file that cannot be",
    "read or written.",
    "",
};

struct Options {
  std::optional<std::string> gameDir;
  std::string format;
  std::string level;
  bool dryRun = false;
  bool svg = false;
  std::vector<std::string> words;  // the command and its operands
};

int Refuse(const std::string& why) {
  return frame::RefuseCommandLine(why + "; tarnctl --help shows how to call it\n" + std::string(kUsageLine));
}

// Returns the reason for a refusal, or nothing when all parameters were taken. Options may stand
// between the words, and a repeated one keeps its last value: "set players 3 --dry-run GOLD=5"
// leaves four words and dryRun set.
std::optional<std::string> ParseOptions(const std::vector<std::string>& params, Options& options) {
  for (std::size_t k = 0; k < params.size(); ++k) {
    const std::string& param = params[k];
    if (param == "-C" || param == "--format" || param == "--level") {
      // The next parameter is taken as the value whatever it looks like, so "-C --svg" names a
      // directory called --svg. Without this check params[++k] would read past the end.
      if (k + 1 == params.size()) return param + " needs a value";
      (param == "-C" ? options.gameDir.emplace() : param == "--level" ? options.level : options.format) = params[++k];
    } else if (param == "--svg") {
      options.svg = true;
    } else if (param == "--dry-run") {
      options.dryRun = true;
    } else if (param.size() > 1 && param[0] == '-' && param != "-") {
      return "unknown option " + param;
    } else {
      // A lone "-" also ends up here as a word, since import and diff read standard input under
      // that name.
      options.words.push_back(param);
    }
  }
  return std::nullopt;
}

// The line that says what the journal rolled back at start-up, on standard error.
void ReportRecovery(const Streams& io, const std::string& line) {
  if (!line.empty()) io.err("tarnctl: " + line + "\n");
}

// Prints all the reasons it is given, one a line. The closing line promises that nothing was
// written, so this may be called only before a Commit.
int RefuseValues(const Streams& io, const std::vector<std::string>& errors) {
  for (const std::string& error : errors) io.err("tarnctl: " + error + "\n");
  io.err("tarnctl: refused, nothing written\n");
  return kInvalidValue;
}

// The record of `kind` that `id` names: a number, or a name compared without regard to
// letter case; an error text when none or several match.
std::variant<int, std::string> FindRecord(const RecordKind& kind, GameFiles& files, const std::string& id) {
  // The file may hold fewer records than the kind allows: with kind.last 200 and 150 records in
  // the file, the highest number is 149. An empty file gives -1, so nothing can match.
  const int last = std::min(kind.last, files.RecordCount(kind) - 1);
  // Digits alone are a record number and are not tried as a name, so a record whose name is all
  // digits is reached by its number.
  if (!id.empty() &&
      std::all_of(id.begin(), id.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    // A number too big for long comes back as LONG_MAX, which the range check refuses before the
    // cast to int.
    const long number = std::strtol(id.c_str(), nullptr, 10);
    if (number < kind.first || number > last) {
      return std::string(kind.name) + " " + id + ": no such record (" + std::to_string(kind.first) + ".." +
             std::to_string(last) + ")";
    }
    return static_cast<int>(number);
  }
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::vector<int> matches;
  std::string list;
  // A kind without a name field has nothing to compare, so text finds no record there. Elsewhere
  // the search goes on after a hit, since a second match must turn the answer into an error
  // listing the candidates.
  if (!kind.identity.name.empty()) {
    for (int n = kind.first; n <= last; ++n) {
      const RecordBytes bytes = files.Read(kind, n);
      const std::string name = console::Cp437ToUtf8(gamedata::ReadText(bytes.record, kind.identity));
      // Records not in use are passed over, so a name left behind in one does not make the answer
      // ambiguous.
      if (kind.InUse(bytes) && lower(name) == lower(id)) {
        matches.push_back(n);
        list += "\n  " + std::to_string(n) + " " + name;
      }
    }
  }
  if (matches.size() == 1) return matches.front();
  if (matches.empty()) return std::string(kind.name) + " \"" + id + "\": no record has that name";
  return std::string(kind.name) + " \"" + id + "\": several records have that name:" + list;
}

int List(const Streams& io, const RecordKind& kind, GameFiles& files, const std::string& format) {
  const Json records = KindDocument(kind, files);
  if (format == "json") {
    io.out(Json{{std::string(kind.name), records}}.dump(2) + "\n");
    return 0;
  }
  // The header doubles as the list of keys looked up in each record below. Those lookups are on
  // const documents and add no missing key, so each column must be a key that KindDocument writes.
  std::vector<std::string> header = {"record"};
  for (const NamedField& field : kind.fields) {
    if (field.Stored()) header.push_back(field.name);
  }
  std::vector<std::vector<std::string>> rows = {header};
  for (const Json& record : records) {
    std::vector<std::string> row;
    for (const std::string& column : header) row.push_back(ValueText(record[column]));
    rows.push_back(std::move(row));
  }
  io.out(FormatTable(rows, format));
  return 0;
}

// The maps: their names and levels, or in JSON the export's shape.
int ListMaps(const Streams& io, GameFiles& files, const std::string& format) {
  const Json maps = MapsDocument(files);
  if (format == "json") {
    io.out(Json{{"maps", maps}}.dump(2) + "\n");
    return 0;
  }
  std::vector<std::vector<std::string>> rows = {{"name", "levels"}};
  for (const auto& [name, map] : maps.items()) rows.push_back({name, std::to_string(map["levels"].size())});
  io.out(FormatTable(rows, format));
  return 0;
}

int Show(const Streams& io, const RecordKind& kind, GameFiles& files, int number) {
  const Json record = RecordDocument(kind, number, files.Read(kind, number));
  // The width covers all names, the ones skipped below included, so the subtraction cannot go
  // below zero: with a longest name of 10, a name of 4 gets 8 blanks.
  std::size_t width = 0;
  for (const auto& [name, value] : record.items()) width = std::max(width, name.size());
  std::string out;
  for (const auto& [name, value] : record.items()) {
    if (name.front() == '_') continue;  // the unnamed bytes: the export keeps them
    out += name + std::string(width - name.size() + 2, ' ') + ValueText(value) + "\n";
  }
  io.out(out);
  return 0;
}

// Rebuilds the command for the journal's description. Options are not among the words, so only the
// command and its operands appear, as in "set players 3 GOLD=5".
std::string CommandText(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Malformed assignments are gathered and refused before SetFields sees any value; SetFields then
// judges the rest together. A dry run prints the same change lines and leaves out only the Commit.
int Set(const Streams& io, const RecordKind& kind, GameFiles& files, int number, const Options& options) {
  const RecordBytes bytes = files.Read(kind, number);
  std::vector<std::pair<std::string, Json>> values;
  std::vector<std::string> errors;
  for (std::size_t k = 3; k < options.words.size(); ++k) {
    const std::string& assignment = options.words[k];
    // The first '=' splits, so a value may hold more of them: "NAME=A=B" gives NAME the text A=B.
    // "NAME=" gives an empty text, while "=5" names no field and is refused.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
      errors.push_back(assignment + ": write FIELD=VALUE");
      continue;
    }
    const std::string name = assignment.substr(0, equals);
    const std::string text = assignment.substr(equals + 1);
    // A name the kind lacks is reported with the other refusals.
    const NamedField* field = kind.Field(name);
    values.emplace_back(name, field != nullptr ? ParseValueText(*field, bytes, text) : Json(text));
  }
  // Reached when the command had only KIND and ID, which RunTarnctl lets through.
  if (values.empty() && errors.empty()) return Refuse("set names no FIELD=VALUE");
  if (!errors.empty()) return RefuseValues(io, errors);
  const EditResult result = SetFields(kind, files, number, values);
  if (!result.errors.empty()) return RefuseValues(io, result.errors);
  std::string out;
  for (const FieldChange& change : result.changes) {
    out += std::string(kind.name) + " " + std::to_string(number) + " " + change.field + ": " +
           ValueText(change.before) + " \u2192 " + ValueText(change.after) + "\n";
  }
  if (result.changes.empty()) out += "nothing to change\n";
  if (!options.dryRun && !result.changes.empty()) {
    const std::uint64_t id = files.Commit("tarnctl " + CommandText(options.words));
    out += "written as change " + std::to_string(id) + "\n";
  }
  io.out(out);
  return 0;
}

std::string ReadDocumentText(const Streams& io, const std::string& name) {
  if (name == "-") return io.in();
  std::ifstream in(name, std::ios::binary);
  if (!in) throw fileio::RunTimeError(2, "open " + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Import(const Streams& io, GameFiles& files, const Options& options) {
  const std::string text = ReadDocumentText(io, options.words[1]);
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) return RefuseValues(io, {"$: not a JSON document"});
  const ImportResult result = ImportDocument(files, document);
  if (!result.errors.empty()) return RefuseValues(io, result.errors);
  std::string out;
  for (const std::string& line : result.lines) out += line + "\n";
  out += std::to_string(result.recordsChanged) + " record(s) changed";
  // A dry run says so even with 0 records changed. Otherwise 0 just ends the line, and a higher
  // count runs the Commit while the line is being built.
  if (options.dryRun || result.recordsChanged == 0) {
    out += options.dryRun ? ", nothing written (--dry-run)\n" : "\n";
  } else {
    out += ", written as change " + std::to_string(files.Commit("tarnctl import " + options.words[1])) + "\n";
  }
  io.out(out);
  return 0;
}

// A directory's export, or a document read from a file.
Json DiffSide(const Streams& io, const std::string& name) {
  struct stat info {};
  // Only an existing directory is opened as a game; another name is read as a document, so "diff
  // GAMEDIR -" compares a directory with an export on standard input.
  if (::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    // GameFiles takes the directory as a prefix for file names, hence the closing slash.
    GameFiles files(name.back() == '/' ? name : name + "/");
    ReportRecovery(io, files.OpenJournal(false));
    return ExportGame(files);
  }
  const Json document = Json::parse(ReadDocumentText(io, name), nullptr, false);
  if (document.is_discarded()) throw std::invalid_argument(name + ": not a JSON document");
  return document;
}

// The exit code is 0 whether or not the sides differ; only the printed text tells.
int Diff(const Streams& io, const Options& options) {
  const Json a = DiffSide(io, options.words[1]);
  const Json b = DiffSide(io, options.words[2]);
  if (!a.is_object() || !b.is_object()) return RefuseValues(io, {"diff compares game directories or exports"});
  io.out(DiffDocuments(a, b));
  return 0;
}

int MapPicture(const Streams& io, const Options& options) {
  // For example "town" becomes TOWN.MAP, while a name with a dot keeps its own extension.
  std::string name = options.words[1];
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.find('.') == std::string::npos) name += ".MAP";
  const std::string levelText = options.level.empty() ? "1" : options.level;
  // The text must be one digit from 1 to 5, and 0 marks a refusal: "05" and "3x" both give 0.
  const int level = levelText.size() == 1 && levelText[0] >= '1' && levelText[0] <= '5' ? levelText[0] - '0' : 0;
  if (level == 0) return Refuse("--level takes 1 to 5");
  GameFiles files(tarncheck::GameDirectoryPrefix(options.gameDir));
  ReportRecovery(io, files.OpenJournal(false));
  if (!files.Present(name)) throw fileio::RunTimeError(2, "open " + name);
  const std::vector<std::uint8_t>& bytes = files.Bytes(name);
  const std::size_t at = maps::LevelOffset(level);
  // The whole level must lie within the file, as the copy below checks no bounds. A shorter file
  // is refused as a value, not as a file error.
  if (at + maps::kLevelBytes > bytes.size()) {
    return RefuseValues(io, {name + " has no level " + std::to_string(level)});
  }
  maps::MapGrid grid;
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + maps::kLevelBytes), grid.cells.begin());
  io.out(MapSvg(name, level, grid));
  return 0;
}

}  // namespace

// Help and version are looked for anywhere in the parameters before these are parsed, so they
// answer even beside a bad option and open no game files. After that the checks run from operand
// counts to format and kind, and only then are files opened.
int RunTarnctl(const std::vector<std::string>& params, const Streams& io) {
  if (std::find(params.begin(), params.end(), "--help") != params.end() ||
      std::find(params.begin(), params.end(), "-h") != params.end()) {
    std::string text;
    for (const std::string_view line : kUsage) text += std::string(line) + "\n";
    io.out(text);
    return 0;
  }
  if (std::find(params.begin(), params.end(), "--version") != params.end()) {
    io.out("tarnctl (Tarnhold Wars sysop tools) " + std::string(frame::ToolsVersion()) + "\n");
    return 0;
  }
  Options options;
  if (const std::optional<std::string> error = ParseOptions(params, options)) return Refuse(*error);
  if (options.words.empty()) return Refuse("no command");
  const std::string& command = options.words.front();
  const std::size_t operands = options.words.size() - 1;
  if (command == "diff") {
    if (operands != 2) return Refuse("diff takes two directories or exports");
    return Diff(io, options);
  }
  if (command == "map") {
    if (operands != 1 || !options.svg) return Refuse("map takes one NAME and --svg");
    return MapPicture(io, options);
  }
  const bool needsKind = command == "list" || command == "show" || command == "set";
  if (needsKind && operands < 1) return Refuse(command + " needs a KIND");
  if ((command == "show" && operands != 2) || (command == "set" && operands < 2))
    return Refuse(command + " needs a KIND and an ID");
  if (command == "import" && operands != 1) return Refuse("import takes one FILE, or - for standard input");
  if (command == "export" && operands != 0) return Refuse("export takes no operands");
  if (command == "list" && operands != 1) return Refuse("list takes one KIND");
  if (!needsKind && command != "import" && command != "export") return Refuse("unknown command " + command);
  // "table" is a default that only list accepts. Both defaults pass the test below, so a refusal
  // concerns a format that was typed, and the message can quote options.format.
  const std::string format = options.format.empty() ? (command == "list" ? "table" : "json") : options.format;
  if ((command == "list" && format != "table" && format != "json" && format != "csv" && format != "tsv") ||
      (command == "export" && format != "json")) {
    return Refuse("--format " + options.format + " is not one " + command + " gives");
  }
  if (command == "list" && options.words[1] == "maps") {
    GameFiles files(tarncheck::GameDirectoryPrefix(options.gameDir));
    ReportRecovery(io, files.OpenJournal(false));
    return ListMaps(io, files, format);
  }
  // Stays null for import and export, which return before `kind` is dereferenced.
  const RecordKind* kind = needsKind ? FindKind(options.words[1]) : nullptr;
  if (needsKind && kind == nullptr) return Refuse("unknown KIND " + options.words[1]);

  GameFiles files(tarncheck::GameDirectoryPrefix(options.gameDir));
  // True is passed just for the runs that may reach a Commit, in step with the dryRun tests in Set
  // and Import.
  ReportRecovery(io, files.OpenJournal((command == "set" || command == "import") && !options.dryRun));
  if (command == "export") {
    WriteExport(files, io.out);
    return 0;
  }
  if (command == "import") return Import(io, files, options);
  if (command == "list") return List(io, *kind, files, format);
  if (!files.Present(kind->file)) throw fileio::RunTimeError(2, "open " + std::string(kind->file));
  const std::variant<int, std::string> found = FindRecord(*kind, files, options.words[2]);
  if (const auto* error = std::get_if<std::string>(&found)) return RefuseValues(io, {*error});
  const int number = std::get<int>(found);
  if (command == "show") return Show(io, *kind, files, number);
  return Set(io, *kind, files, number, options);
}

frame::ProgramBody TarnctlBody() {
  return [](console::line::LineOutput& out, const std::vector<std::string>& params) {
    // What the frame's LineOutput still holds must go out first, since the text below is written
    // straight to stdout and could overtake it.
    out.Flush();
    const Streams io{[](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); },
                     [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); },
                     [] {
                       // Runs only when a document is asked for as "-", so other commands do not
                       // wait for input.
                       std::ostringstream text;
                       text << std::cin.rdbuf();
                       return text.str();
                     }};
    return RunTarnctl(params, io);
  };
}

}  // namespace tarnctl
