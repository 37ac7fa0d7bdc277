#include "tests/randomkeys/game_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fileio/journal.h"

namespace randomkeys {

namespace fs = std::filesystem;

namespace {

// Read with plain system calls: a session reads the whole game back, so this is the
// harness's busiest step.
std::vector<std::uint8_t> ReadBytes(const fs::path& path, std::size_t size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  std::vector<std::uint8_t> bytes(size + 1);  // one more: the end is seen without growing
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(2 * bytes.size());  // the file grew meanwhile
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) {
      ::close(fd);
      if (n < 0) throw std::runtime_error("cannot read " + path.string());
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void SetMode(const fs::path& path, mode_t mode) {
  if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error("cannot set the mode of " + path.string());
}

}  // namespace

GameFiles ReadGameFiles(const std::string& dir) {
  GameFiles files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    // The journal's folder is the programs' own bookkeeping, no game file: the journal's
    // tests hold it to its rules.
    if (entry.path().filename() == fileio::kJournalFolder) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0) throw std::runtime_error("cannot stat " + entry.path().string());
    FileState state;
    state.directory = S_ISDIR(st.st_mode);
    state.mode = st.st_mode & 07777;
    if (S_ISREG(st.st_mode)) state.bytes = ReadBytes(entry.path(), static_cast<std::size_t>(st.st_size));
    files.emplace(entry.path().filename().string(), std::move(state));
  }
  return files;
}

PreparedGame::PreparedGame(std::string dir, const std::function<void(const std::string& dir)>& prepare)
    : dir_(std::move(dir)) {
  prepare(dir_);
  files_ = ReadGameFiles(dir_);
  for (const auto& [name, state] : files_) {
    if (state.directory) throw std::runtime_error("a prepared game holds files only: " + name);
  }
}

void PreparedGame::Restore(const GameFiles& now) const {
  // The game as prepared has no journal: one left behind would roll its last entry back
  // over the restored files at the next start.
  fs::remove_all(fs::path(dir_) / fileio::kJournalFolder);
  for (const auto& [name, state] : now) {
    if (!files_.contains(name)) fs::remove_all(fs::path(dir_) / name);
  }
  for (const auto& [name, state] : files_) {
    const fs::path path = fs::path(dir_) / name;
    const auto found = now.find(name);
    const bool present = found != now.end() && !found->second.directory;
    if (found != now.end() && found->second.directory) fs::remove_all(path);
    // The mode first: a file the program made read-only is written again all the same.
    if (present && found->second.mode != state.mode) SetMode(path, state.mode);
    if (!present || found->second.bytes != state.bytes) WriteBytes(path, state.bytes);
    if (!present) SetMode(path, state.mode);
  }
}

}  // namespace randomkeys
