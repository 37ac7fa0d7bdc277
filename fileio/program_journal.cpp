// The program's journal and its save commands.
#include "fileio/program_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <utility>
#include <vector>

#include "fileio/dos_path.h"
#include "fileio/file_calls.h"
#include "fileio/run_time_error.h"

namespace fileio {

namespace {

Journal* currentJournal = nullptr;
std::string recoveryNote;

// A whole number from the environment, if it holds one above 0.
std::optional<std::uint64_t> PositiveFromEnvironment(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return std::nullopt;
  const std::string_view value(text);
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || number == 0) return std::nullopt;
  return number;
}

std::string WorkingDirectory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return calls::StatName(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

JournalSettings JournalSettingsFromEnvironment() {
  JournalSettings settings;
  constexpr std::uint64_t kMaxDays = 100 * 365;
  constexpr std::uint64_t kMaxMegabytes = 1024 * 1024;
  if (const auto days = PositiveFromEnvironment("TARN_JOURNAL_DAYS"); days && *days <= kMaxDays) {
    settings.keepFor = std::chrono::hours(24 * static_cast<std::int64_t>(*days));
  }
  if (const auto megabytes = PositiveFromEnvironment("TARN_JOURNAL_MB"); megabytes && *megabytes <= kMaxMegabytes) {
    settings.keepBytes = *megabytes * 1024 * 1024;
  }
  return settings;
}

std::string JournalKey(const std::string& hostPath) {
  const std::string absolute = !hostPath.empty() && hostPath[0] == '/' ? hostPath : WorkingDirectory() + "/" + hostPath;
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= absolute.size()) {
    std::size_t slash = absolute.find('/', at);
    if (slash == std::string::npos) slash = absolute.size();
    const std::string part = absolute.substr(at, slash - at);
    if (!part.empty() && part != ".") parts.push_back(part);
    at = slash + 1;
  }
  std::string key;
  for (const std::string& part : parts) key += "/" + part;
  return key.empty() ? "/" : key;
}

ProgramJournal::~ProgramJournal() {
  if (journal_ && currentJournal == journal_.get()) currentJournal = previous_;
}

void ProgramJournal::Open(std::string_view dosDirectory, const std::string& program) {
  const std::string dosName = std::string(dosDirectory) + (dosDirectory.empty() ? "." : "");
  const ResolvedPath resolved = ResolveDosPath(dosName);
  if (resolved.error != 0) throw RunTimeError(resolved.error, "opening the journal of " + resolved.hostPath);
  const std::string directory = JournalKey(resolved.hostPath);
  std::string message;
  const int number = Journal::TryOpen(directory, program, JournalSettingsFromEnvironment(), journal_, message);
  if (number != 0 && !FolderExists(directory + "/" + kJournalFolder)) return;
  if (number != 0) throw RunTimeError(number, message);
  recoveryNote = journal_->RecoveryLine();
  previous_ = currentJournal;
  currentJournal = journal_.get();
}

Journal* ProgramJournal::Current() { return currentJournal; }

std::string TakeRecoveryNote() { return std::exchange(recoveryNote, std::string()); }

SaveCommand::SaveCommand(std::string command) {
  if (currentJournal == nullptr || ActiveTransaction() != nullptr) return;
  transaction_.emplace(currentJournal->Begin(std::move(command)));
  scope_.emplace(*transaction_);
}

SaveCommand::~SaveCommand() = default;

void SaveCommand::Commit() {
  if (!transaction_) return;
  scope_.reset();
  Transaction transaction = std::move(*transaction_);
  transaction_.reset();
  transaction.Commit();
}

int SaveCommand::TryCommit() {
  if (!transaction_) return 0;
  scope_.reset();
  Transaction transaction = std::move(*transaction_);
  transaction_.reset();
  return transaction.TryCommit();
}

}  // namespace fileio
