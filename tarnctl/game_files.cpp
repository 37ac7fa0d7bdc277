/*
 * Keeps each requested file in memory twice, as read and as changed, and writes the difference
 * between the two through the journal. Load fills the cache on first request, and the other
 * methods reach file contents through it. Read hands out a copy of a record, so a change counts
 * once Write has put it back. Commit appends the staged news lines, records the differing parts in
 * one transaction and then takes the changed bytes as the new starting point.
 */
#include "tarnctl/game_files.h"

#include <algorithm>
#include <filesystem>

#include "common/name_tables.h"
#include "fileio/directory_read.h"
#include "fileio/dos_name_match.h"
#include "fileio/dos_path.h"
#include "fileio/journal.h"
#include "fileio/run_time_error.h"
#include "gamedata/news_log.h"

namespace tarnctl {

// The directory is listed once; each file is then read by the name the listing gave,
// with no lookup of its own (of names that differ in letter case only, the lowest in byte
// order, as the name resolver takes it).
const fileio::RegularFileListing& GameFiles::Listing() {
  if (!listing_) {
    listing_ = fileio::ListRegularFilesIn(prefix_);
    // emplace keeps an existing entry, so the first of several names that differ in case wins;
    // this relies on the listing being in byte order.
    for (const std::string& name : listing_->names) hostNames_.emplace(fileio::UpperAscii(name), name);
  }
  return *listing_;
}

GameFiles::File& GameFiles::Load(std::string_view name) {
  // The key is the name exactly as passed, so callers must keep to one spelling for a file.
  // References handed out stay valid while more files load, because map nodes do not move.
  if (auto found = files_.find(name); found != files_.end()) return found->second;
  const fileio::RegularFileListing& listing = Listing();
  File file;
  const std::string upper = fileio::UpperAscii(name);
  const auto listed = hostNames_.find(upper);
  const std::string separator = listing.hostDirectory.empty() || listing.hostDirectory.back() == '/' ? "" : "/";
  file.present = listed != hostNames_.end();
  // A missing file gets a path from the requested name, which is where Commit creates it if bytes
  // are added.
  file.hostPath = listing.hostDirectory + separator + (file.present ? listed->second : std::string(name));
  if (file.present) {
    file.original = fileio::ReadListedFileStart(listing, listed->second, [](std::uint64_t size) { return size; });
  }
  // Both copies start equal; Changed and Commit work by comparing them.
  file.bytes = file.original;
  return files_.emplace(std::string(name), std::move(file)).first->second;
}

std::vector<std::string> GameFiles::MapNames() {
  Listing();
  std::vector<std::string> names;
  for (const auto& [upper, hostName] : hostNames_) {
    // The size test drops a file called just ".MAP". The names come out sorted, as the map's keys
    // are.
    if (upper.size() > 4 && upper.ends_with(".MAP")) names.push_back(upper);
  }
  return names;
}

std::string GameFiles::Directory() {
  const std::string& directory = Listing().hostDirectory;
  return directory.empty() ? "." : directory;
}

std::string GameFiles::OpenJournal(bool forWriting) {
  const std::string directory = Directory();
  // With no journal folder `journal_` stays null, and Commit opens the journal itself if there is
  // something to write.
  if (!forWriting && !std::filesystem::is_directory(std::filesystem::path(directory) / fileio::kJournalFolder))
    return {};
  journal_ = fileio::Journal::Open(directory, "tarnctl");
  return journal_->RecoveryLine();
}

bool GameFiles::Present(std::string_view name) { return Load(name).present; }
std::vector<std::uint8_t>& GameFiles::Bytes(std::string_view name) { return Load(name).bytes; }
std::string GameFiles::HostPath(std::string_view name) { return Load(name).hostPath; }

int GameFiles::RecordCount(const RecordKind& kind) {
  // Integer division drops a partial record at the end: 1050 bytes with records of 100 give 10.
  return static_cast<int>(Bytes(kind.file).size() / kind.recordSize);
}

// Records are counted from 0, and `number` must be below RecordCount: the range is not checked
// here.
RecordBytes GameFiles::Read(const RecordKind& kind, int number) {
  RecordBytes out;
  const std::vector<std::uint8_t>& bytes = Bytes(kind.file);
  const std::size_t at = static_cast<std::size_t>(number) * kind.recordSize;
  out.record.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + kind.recordSize));
  if (!kind.controlFile.empty()) {
    const std::vector<std::uint8_t>& control = Bytes(kind.controlFile);
    out.control.assign(control.begin(),
                       control.begin() + static_cast<std::ptrdiff_t>(std::min(control.size(), kind.controlSize)));
    // A control file shorter than its record is filled up with zeros, so that field offsets stay
    // inside the buffer.
    out.control.resize(kind.controlSize);
  }
  return out;
}

void GameFiles::Write(const RecordKind& kind, int number, const RecordBytes& bytes) {
  std::vector<std::uint8_t>& file = Bytes(kind.file);
  std::copy(bytes.record.begin(), bytes.record.end(),
            file.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(number) * kind.recordSize));
  if (!kind.controlFile.empty()) {
    std::vector<std::uint8_t>& control = Bytes(kind.controlFile);
    // Copies no more than the file already holds, so the zeros Read added never lengthen a short
    // control file.
    std::copy(bytes.control.begin(),
              bytes.control.begin() + static_cast<std::ptrdiff_t>(std::min(control.size(), bytes.control.size())),
              control.begin());
  }
}

bool GameFiles::Changed() const {
  // Compares contents, so a change that was undone again does not count. Staged news does not
  // count either: it goes out together with changed bytes.
  return std::any_of(files_.begin(), files_.end(),
                     [](const auto& entry) { return entry.second.bytes != entry.second.original; });
}

namespace {

// The record size of a file of records the tool knows, else 1.
std::size_t RecordSizeOf(std::string_view fileName) {
  for (const RecordKind& kind : RecordKinds()) {
    if (kind.file == fileName) return kind.recordSize;
    if (!kind.controlFile.empty() && kind.controlFile == fileName) return kind.controlSize;
  }
  // A unit of 1 makes Commit write bare runs of bytes, with no rounding to records.
  return 1;
}

}  // namespace

std::uint64_t GameFiles::Commit(const std::string& command) {
  if (!Changed()) return 0;
  // The news lines go at the end of the log as it stands now.
  for (const auto& [kind, text] : news_) {
    std::vector<std::uint8_t>& log = Bytes(common::kFrontierFileName);
    gamedata::NewsRecord line;
    line.SetKind(kind);
    line.SetText(gamedata::NewsLineText(kind, text));
    // Cuts off a partial record at the end, so the new line starts on a record boundary.
    log.resize(log.size() / gamedata::kNewsRecordSize * gamedata::kNewsRecordSize);
    log.insert(log.end(), line.bytes.begin(), line.bytes.end());
  }
  // The lines now sit in the log's bytes; left staged, they would be appended again by a later
  // Commit.
  news_.clear();
  if (!journal_) OpenJournal(true);
  fileio::Transaction transaction = journal_->Begin(command);
  for (auto& [name, file] : files_) {
    if (file.bytes == file.original) continue;
    // New or resized files go out whole, since the comparison below needs both copies to have the
    // same length.
    if (!file.present || file.bytes.size() != file.original.size()) {
      transaction.WriteWhole(file.hostPath, file.bytes);
      continue;
    }
    // Only what differs: each changed record whole, as the editors write them, so that
    // the history can name its fields; the runs of bytes that differ in other files.
    const std::size_t unit = RecordSizeOf(name);
    std::size_t at = 0;
    while (at < file.bytes.size()) {
      if (file.bytes[at] == file.original[at]) {
        ++at;
        continue;
      }
      std::size_t end = at;
      while (end < file.bytes.size() && file.bytes[end] != file.original[end]) ++end;
      if (unit > 1) {
        // Widens the run to whole records: with a unit of 100, bytes 230 to 305 become 200 to 400.
        // The next search starts at that boundary, so rounding down never reaches back into a
        // record already written. The min covers a file that ends in a partial record.
        at = at / unit * unit;
        end = std::min(file.bytes.size(), (end + unit - 1) / unit * unit);
      }
      transaction.Write(file.hostPath, at, std::span<const std::uint8_t>(file.bytes).subspan(at, end - at));
      at = end;
    }
  }
  transaction.Commit();
  // The written bytes become the baseline, so a further Commit writes just what changes after this
  // one.
  for (auto& entry : files_) {
    entry.second.original = entry.second.bytes;
    entry.second.present = true;
  }
  return transaction.Id();
}

}  // namespace tarnctl
