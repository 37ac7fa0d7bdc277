#pragma once
// Runs a program under random keys, one session after another, each on a fresh copy of
// its game and each from a seed of its own, and checks the files after each. A fault is
// printed at once with its session's seed; TARN_SEED=<seed> replays that session alone.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/randomkeys/program_under_test.h"
#include "tests/support/temp_dir.h"

namespace randomkeys {

struct SessionResult {
  std::uint64_t seed = 0;
  std::string variant;
  std::size_t keys = 0;  // keys the program read
  bool endedByItself = false;
  std::vector<std::string> changedFiles;  // the files the session wrote, added or removed
  std::vector<std::string> faults;
};

struct Figures {
  std::size_t keys = 0;
  std::size_t sessions = 0;
  std::size_t endedByStreamEnd = 0;
  std::map<std::string, std::size_t> sessionsByVariant;
  std::map<std::string, std::size_t> sessionsByChangedFile;  // how deep the streams got
  std::vector<SessionResult> failed;  // the sessions that found faults
  std::size_t FaultsFound() const;
};

// The seed of session `index` of a run that starts from `firstSeed`.
std::uint64_t SessionSeed(std::uint64_t firstSeed, std::size_t index);

// The seed to replay from the environment variable TARN_SEED (decimal or 0x-hex), if set.
std::optional<std::uint64_t> SeedToReplay();

// How to replay a session: the line printed with its faults.
std::string ReplayLine(const std::string& program, std::uint64_t seed);

class SessionRunner {
 public:
  // The games are prepared in a temporary directory on first use.
  explicit SessionRunner(const ProgramUnderTest& program);
  ~SessionRunner();

  SessionResult RunSession(std::uint64_t seed);
  // Sessions from SessionSeed(firstSeed, 0), (firstSeed, 1), ... until the program has
  // read `keys` keys.
  Figures Run(std::uint64_t firstSeed, std::size_t keys);

 private:
  const PreparedGame& Game(std::size_t variant);

  const ProgramUnderTest& program_;
  testsupport::TempDir work_;
  std::vector<std::unique_ptr<PreparedGame>> games_;
};

}  // namespace randomkeys
