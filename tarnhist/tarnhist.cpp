/*
 * Turns a command line into a list of the saves in a game directory's journal, one save in full,
 * or the undo of one save. RunTarnhist lets the frame answer first, parses what is left into a
 * Request, resolves the directory, checks that a journal folder is there and only then hands over
 * to List, Show or Undo. List and Show work on a read-only history, while Undo needs an opened
 * journal. Output goes through the caller's write function as text or JSON, and the returned
 * number is the exit code; failures other than a missing save or a refused undo are thrown as
 * RunTimeError.
 */
#include "tarnhist/tarnhist.h"

#include <sys/stat.h>

#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "console/glyphs.h"
#include "fileio/dos_path.h"
#include "fileio/exit_codes.h"
#include "fileio/journal.h"
#include "fileio/program_journal.h"
#include "fileio/run_time_error.h"
#include "frame/command_line_refusal.h"
#include "history/change_lines.h"

namespace tarnhist {

namespace {

constexpr std::string_view kUsage =
    "Usage: tarnhist [--drive X:=DIR]... [--since DATE] [--json] [show ID | undo ID] [GAMEDIR]";

// The exit codes named here have to agree with what RunTarnhist and its helpers return, such as
// kRefused for an undo refused because a place has changed.
constexpr std::string_view kHelpDetails =
    "\n"
    "The history of the saves the sysop tools made in a game directory (the current\n"
    "directory, or GAMEDIR), from its journal: newest first, each with its time, the\n"
    "program, the command and every change by field name.\n"
    "\n"
    "  show ID           one save in full\n"
    "  undo ID           reverts a save, if every place it wrote still holds what it\n"
    "                    wrote; the undo is itself a save and can be undone\n"
    "  --since DATE      only the saves from DATE on: YYYY-MM-DD, or\n"
    "                    YYYY-MM-DDTHH:MM, in UTC\n"
    "  --json            the same as JSON\n"
    "  --drive X:=DIR    where the drive letter X: of a DOS path is on this machine\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "The journal keeps 30 days or 64 MB of saves, whichever is less;\n"
    "TARN_JOURNAL_DAYS and TARN_JOURNAL_MB set other bounds.\n"
    "\n"
    "Exit codes: 0 done; 1 a command line refused; 2 no save of that number; 5 an\n"
    "undo refused; else the run-time error number of the step that failed.\n";

constexpr std::string_view kSince = "--since";
constexpr std::string_view kJson = "--json";
constexpr std::array<std::string_view, 2> kOptions = {kSince, kJson};

// The defaults describe an empty command line: list every save of the current directory as text.
// id has a meaning only for kShow and kUndo, and since is read by List alone.
struct Request {
  enum class Command { kList, kShow, kUndo } command = Command::kList;
  std::uint64_t id = 0;
  std::optional<std::int64_t> since;
  bool json = false;
  std::string directory;  // as given, a DOS or host name; "" for the current directory
};

// Accepts a whole decimal number and nothing else: "12" gives 12, while "", "-1", "12a" and a
// value beyond 64 bits give nullopt.
std::optional<std::uint64_t> NumberOf(std::string_view text) {
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops quietly at the first character that is no digit, so "12a" would pass as 12
  // without the comparison of end.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

// Seconds since 1970 (UTC) of "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS]".
std::optional<std::int64_t> TimeOf(std::string_view text) {
  // Zeroed, so that fields the text leaves out stay 0: a date alone means midnight.
  std::tm tm{};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // sscanf needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  // The count of converted fields tells which form was given. The final %c catches a character
  // after the seconds and makes the count 7, which none of the forms below accept.
  const int got =
      std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail);
  // The length check forces full-width fields and rules out trailing text: "2024-05-01" converts 3
  // fields in 10 characters, while "2024-5-1" also converts 3 but has only 8 and is refused.
  const bool dateOnly = got == 3 && copy.size() == 10;
  const bool withMinutes = got == 5 && copy.size() == 16;
  const bool withSeconds = got == 6 && copy.size() == 19;
  if (!dateOnly && !withMinutes && !withSeconds) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // struct tm counts years from 1900 and months from 0, so 2024-05 is stored as 124 and 4.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC; mktime would apply the machine's time zone and shift the
  // bound.
  return static_cast<std::int64_t>(timegm(&tm));
}

// Walks the parameters once, with options allowed anywhere; nullopt means the command line is to
// be refused. Options that take a value step i past it, so the value is not looked at again as a
// parameter of its own.
std::optional<Request> Parse(const std::vector<std::string>& params) {
  Request request;
  bool directoryGiven = false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string& param = params[i];
    if (param == kJson) {
      request.json = true;
    } else if (param == kSince) {
      // An option at the very end has no value to take; the check keeps ++i inside the vector.
      if (i + 1 >= params.size()) return std::nullopt;
      request.since = TimeOf(params[++i]);
      if (!request.since) return std::nullopt;
    } else if ((param == "show" || param == "undo") && request.command == Request::Command::kList && !directoryGiven) {
      if (i + 1 >= params.size()) return std::nullopt;
      const std::optional<std::uint64_t> id = NumberOf(params[++i]);
      if (!id) return std::nullopt;
      request.command = param == "show" ? Request::Command::kShow : Request::Command::kUndo;
      request.id = *id;
    } else if (!directoryGiven) {
      request.directory = param;
      directoryGiven = true;
    } else {
      return std::nullopt;
    }
  }
  return request;
}

// JSON text; a host file name that is no UTF-8 gets U+FFFD for its stray bytes.
std::string JsonText(const nlohmann::json& json) {
  return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The command as the programs wrote it (a handle in it is CP437), in UTF-8.
std::string CommandText(const fileio::journal::TransactionRecord& record) {
  return console::Cp437ToUtf8(record.command);
}

// The field changes of one save, in the order DescribeChanges gives them. The "record" key is
// present in every change and is null where the line has no record number, so readers need not
// test for the key.
nlohmann::json ChangesJson(const fileio::journal::TransactionRecord& record) {
  nlohmann::json changes = nlohmann::json::array();
  for (const history::ChangeLine& line : history::DescribeChanges(record)) {
    nlohmann::json change = {{"file", line.file}, {"where", line.where}, {"what", line.what}, {"text", line.Text()}};
    change["record"] = line.record ? nlohmann::json(*line.record) : nlohmann::json(nullptr);
    changes.push_back(std::move(change));
  }
  return changes;
}

// The JSON form of one save, shared by List and Show so that both give the same keys; Show adds
// "regions" to it. "complete" carries what WriteEntry marks as "(unfinished)".
nlohmann::json EntryJson(const fileio::HistoryEntry& entry) {
  const fileio::journal::TransactionRecord& record = entry.record;
  return {{"id", record.id},
          {"time", fileio::journal::TimeText(record.time) + " UTC"},
          {"program", record.program},
          {"command", CommandText(record)},
          {"complete", entry.complete},
          {"changes", ChangesJson(record)}};
}

// Builds the heading and its indented change lines as one string, so that a save reaches write in
// a single call.
void WriteEntry(const std::function<void(std::string_view)>& write, const fileio::HistoryEntry& entry) {
  const fileio::journal::TransactionRecord& record = entry.record;
  std::string text = std::to_string(record.id) + "  " + fileio::journal::TimeText(record.time) + " UTC  " +
                     record.program + "  " + CommandText(record) + (entry.complete ? "" : "  (unfinished)") + "\n";
  for (const history::ChangeLine& line : history::DescribeChanges(record)) text += "    " + line.Text() + "\n";
  write(text);
}

// Keeps the order in which History() yields the saves; nothing is sorted here.
int List(const std::function<void(std::string_view)>& write, const fileio::JournalHistory& journal,
         const Request& request) {
  // JSON has to come out as one array, so entries are gathered and written after the loop, giving
  // [] when none pass the filter. Text is written save by save.
  nlohmann::json list = nlohmann::json::array();
  for (const fileio::HistoryEntry& entry : journal.History()) {
    // The bound is inclusive: with --since 2024-05-01 a save made at exactly 00:00 UTC that day is
    // listed.
    if (request.since && entry.record.time < *request.since) continue;
    if (request.json) {
      list.push_back(EntryJson(entry));
    } else {
      WriteEntry(write, entry);
    }
  }
  if (request.json) write(JsonText(list));
  return fileio::exit_code::kNormal;
}

int Show(const std::function<void(std::string_view)>& write, const fileio::JournalHistory& journal,
         const Request& request) {
  fileio::HistoryEntry entry;
  // TryRead gives 0 on success. A save that is not there is an ordinary answer with its own exit
  // code; any other number means the journal could not be read and is thrown.
  if (const int number = journal.TryRead(request.id, entry)) {
    if (number != fileio::error::kFileNotFound)
      throw fileio::RunTimeError(number, "reading save " + std::to_string(request.id));
    write("There is no save " + std::to_string(request.id) + " in the journal.\n");
    return number;
  }
  nlohmann::json regions = nlohmann::json::array();
  std::string text;
  for (const fileio::journal::Region& region : entry.record.regions) {
    // madeNew is tested first, so a region with both flags set is reported as "made new".
    const std::string kind = region.madeNew ? "made new" : region.deleted ? "deleted" : "written";
    regions.push_back({{"file", region.name},
                       {"offset", region.offset},
                       {"oldSize", region.oldSize},
                       {"newSize", region.newSize},
                       {"bytes", region.newBytes.size()},
                       {"kind", kind}});
    text += "    " + region.name + " at " + std::to_string(region.offset) + ": " + kind + ", " +
            std::to_string(region.oldBytes.size()) + " old and " + std::to_string(region.newBytes.size()) +
            " new bytes; the file " + std::to_string(region.oldSize) + " bytes before, " +
            std::to_string(region.newSize) + " after\n";
  }
  if (request.json) {
    nlohmann::json json = EntryJson(entry);
    json["regions"] = std::move(regions);
    write(JsonText(json));
    return fileio::exit_code::kNormal;
  }
  WriteEntry(write, entry);
  write("  regions:\n" + text);
  return fileio::exit_code::kNormal;
}

// Checks in two stages before anything counts as undone: the record is read, then compared with
// the files as they are now, and only then is the journal asked to undo. Each outcome is answered
// once and decides the exit code.
int Undo(const std::function<void(std::string_view)>& write, fileio::Journal& journal, const Request& request) {
  // Every outcome is given in both forms, and --json picks the one written, so the two stay side
  // by side at each call.
  const auto answer = [&](const std::string& line, nlohmann::json json) {
    write(request.json ? JsonText(json) : line + "\n");
  };
  fileio::HistoryEntry entry;
  if (const int number = journal.TryRead(request.id, entry)) {
    if (number != fileio::error::kFileNotFound)
      throw fileio::RunTimeError(number, "reading save " + std::to_string(request.id));
    answer("There is no save " + std::to_string(request.id) + " in the journal.",
           {{"id", request.id}, {"undone", false}, {"reason", "no such save"}});
    return number;
  }
  // Named by record where the file has records, before the journal's own check.
  if (const std::optional<std::string> changed = history::ChangedSince(journal.Directory(), entry.record)) {
    answer("Save " + std::to_string(request.id) + " cannot be undone: " + *changed + ".",
           {{"id", request.id}, {"undone", false}, {"changedSince", *changed}});
    return kRefused;
  }
  std::string message;
  std::uint64_t undoId = 0;
  // The journal can still refuse after the check above; its message becomes the reason and its
  // number the exit code, which need not be kRefused.
  if (const int number = journal.TryUndo(request.id, message, &undoId, history::LeftAloneByUndo)) {
    answer("Save " + std::to_string(request.id) + " cannot be undone: " + message + ".",
           {{"id", request.id}, {"undone", false}, {"reason", message}});
    return number;
  }
  answer("Undid save " + std::to_string(request.id) + " as save " + std::to_string(undoId) + ".",
         {{"id", request.id}, {"undone", true}, {"undoId", undoId}});
  return fileio::exit_code::kNormal;
}

}  // namespace

int RunTarnhist(const std::function<void(std::string_view)>& write, const std::vector<std::string>& params) {
  const frame::CommandLineHelp help{"tarnhist", kUsage, kHelpDetails, kOptions};
  // Comes before Parse, which knows only --json and --since and would take another option as the
  // directory name.
  if (const std::optional<int> answered = frame::AnswerCommandLine(params, help)) return *answered;
  const std::optional<Request> request = Parse(params);
  if (!request) return frame::RefuseCommandLine(kUsage);

  // A directory no program has saved in has no journal, and gets none from a look.
  const fileio::ResolvedPath where = fileio::ResolveDosPath(request->directory.empty() ? "." : request->directory);
  if (where.error != 0) throw fileio::RunTimeError(where.error, "opening " + where.hostPath);
  struct stat st {};
  // Tests the host path, since stat knows nothing of DOS drive letters. Returning here also keeps
  // an undo from opening a journal where none exists.
  if (::stat((where.hostPath + "/" + fileio::kJournalFolder).c_str(), &st) != 0) {
    // Without a journal no number can exist, so show and undo end as they do for an unknown save,
    // while a list is merely empty and succeeds.
    if (request->command != Request::Command::kList) {
      write("There is no save " + std::to_string(request->id) + " in the journal.\n");
      return fileio::error::kFileNotFound;
    }
    write(request->json ? "[]\n" : "No saves are recorded in " + where.hostPath + ".\n");
    return fileio::exit_code::kNormal;
  }
  // A look reads the finished saves without the lock, so it works while a program saves;
  // only an undo, which writes, takes the journal (and rolls back an unfinished save).
  if (request->command == Request::Command::kList) return List(write, fileio::JournalHistory(where.hostPath), *request);
  if (request->command == Request::Command::kShow) return Show(write, fileio::JournalHistory(where.hostPath), *request);
  fileio::ProgramJournal journal;
  // Takes the directory as the user gave it, not where.hostPath. It has to come before Get(),
  // whose result is dereferenced, and journal lives until Undo has returned.
  journal.Open(request->directory, "tarnhist");
  return Undo(write, *journal.Get(), *request);
}

frame::ProgramBody TarnhistBody(std::function<void(std::string_view)> write) {
  // write is captured by copy, because the body is called after TarnhistBody has returned. The
  // frame's own line output stays unused.
  return [write](console::line::LineOutput& /*out*/, const std::vector<std::string>& params) {
    return RunTarnhist(write, params);
  };
}

}  // namespace tarnhist
