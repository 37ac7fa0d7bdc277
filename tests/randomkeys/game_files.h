#pragma once
// A game directory as bytes: taken before and after a session to check what the program
// did, and a prepared directory put back before every session, which costs far less
// than writing the world again.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace randomkeys {

struct FileState {
  bool directory = false;
  mode_t mode = 0;  // permission bits (the others-execute bit is a hidden mark)
  std::vector<std::uint8_t> bytes;
};

// Every entry of a directory by name; directories are listed, not entered.
using GameFiles = std::map<std::string, FileState>;

GameFiles ReadGameFiles(const std::string& dir);

class PreparedGame {
 public:
  // Makes `dir` (a fresh directory) with `prepare` and keeps what it holds.
  PreparedGame(std::string dir, const std::function<void(const std::string& dir)>& prepare);

  const std::string& Dir() const { return dir_; }
  const GameFiles& Files() const { return files_; }

  // Puts the directory back as prepared, given what it holds now: only the entries that
  // differ are written, removed or given their mode again.
  void Restore(const GameFiles& now) const;

 private:
  std::string dir_;
  GameFiles files_;
};

}  // namespace randomkeys
