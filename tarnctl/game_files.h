#pragma once
// The game directory's files as tarnctl works on them: read whole into memory when first
// needed, changed in memory, and written back as one journal transaction of the bytes
// that differ.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/directory_read.h"
#include "fileio/journal.h"
#include "tarnctl/record_kinds.h"

namespace tarnctl {

class GameFiles {
 public:
  explicit GameFiles(std::string prefix) : prefix_(std::move(prefix)) {}

  const std::string& Prefix() const { return prefix_; }

  // Opens the game directory's journal before anything is read: an unfinished save is
  // rolled back, and the lock keeps other programs from writing until the run ends. A
  // command that only reads opens it only where it exists (`forWriting` false), so that a
  // directory never written by the tools is read as it is. Returns the line that says
  // what was rolled back, or "". Checked.
  std::string OpenJournal(bool forWriting);
  bool Present(std::string_view name);
  // The names of the directory's files that end in ".MAP", in upper case.
  std::vector<std::string> MapNames();
  // The file's bytes (empty for a file that is not there). Checked.
  std::vector<std::uint8_t>& Bytes(std::string_view name);
  std::string HostPath(std::string_view name);

  // Records in the file for `kind`: whole records only.
  int RecordCount(const RecordKind& kind);
  RecordBytes Read(const RecordKind& kind, int number);
  void Write(const RecordKind& kind, int number, const RecordBytes& bytes);

  // A line of the news log, as the editor's save writes it, staged with the records.
  void AddNews(char kind, std::string_view text) { news_.push_back({kind, std::string(text)}); }

  // The files that differ from what was read, as one transaction named `command`.
  // Returns the transaction's id (0: nothing differed).
  std::uint64_t Commit(const std::string& command);
  bool Changed() const;

 private:
  struct File {
    std::string hostPath;
    bool present = false;
    std::vector<std::uint8_t> original, bytes;
  };
  File& Load(std::string_view name);

  std::string Directory();
  const fileio::RegularFileListing& Listing();

  std::string prefix_;
  std::optional<fileio::RegularFileListing> listing_;
  std::map<std::string, std::string, std::less<>> hostNames_;  // upper-case name -> name on the host
  std::unique_ptr<fileio::Journal> journal_;
  std::map<std::string, File, std::less<>> files_;
  std::vector<std::pair<char, std::string>> news_;
};

}  // namespace tarnctl
