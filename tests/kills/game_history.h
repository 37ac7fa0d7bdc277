#pragma once
// Every state a loop leaves the game directory in between its steps, taken from a run in
// which nothing is killed, and the check of a directory a kill left: each file the game
// reads by records holds whole records, each one as some state of the loop has it; every
// other file (settings, maps, logs, batch files, markers) is whole, byte for byte as some
// state has it, or absent where some state lacks it; and no file appears that no state
// holds. Temporary files of a replacement are listed apart.
#include <string>
#include <vector>

#include "tests/randomkeys/game_files.h"

namespace kills {

// The name every temporary file of a whole-file replacement starts with.
inline constexpr const char* kTemporaryPrefix = ".tarn-replace-";

struct KillDamage {
  std::vector<std::string> faults;       // one line each
  std::vector<std::string> temporaries;  // temporary files left behind
};

class GameHistory {
 public:
  void Add(randomkeys::GameFiles state) { states_.push_back(std::move(state)); }
  std::size_t Size() const { return states_.size(); }

  KillDamage Check(const randomkeys::GameFiles& now) const;

 private:
  std::vector<std::string> CheckRecords(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                        std::size_t recordSize) const;
  bool SomeStateHolds(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

  std::vector<randomkeys::GameFiles> states_;
};

// The record size of a game file that the programs write record by record, 0 for a file
// that is only ever written whole.
std::size_t RecordSizeOf(const std::string& name);

}  // namespace kills
