// randomkeys_soak [--keys N] [--first-seed S] [PROGRAM...]: a long run of random keys
// against every program (or those named), printing per program the keys run, the
// sessions and the faults found. With TARN_SEED set it replays that one session. The
// games are made under TMPDIR, else in /dev/shm when there is one.
// randomkeys_soak --list names the programs, one a line (tests/randomkeys/run-soak.sh
// runs one process for each).
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/randomkeys/session_runner.h"

namespace {

using namespace randomkeys;

constexpr std::size_t kDefaultKeys = 1'000'000;

int Usage() {
  std::fprintf(stderr, "usage: randomkeys_soak [--keys N] [--first-seed S] [PROGRAM...] | --list\n");
  return 2;
}

bool ParseNumber(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 0);
  return *text != '\0' && *end == '\0';
}

int Replay(const std::vector<const ProgramUnderTest*>& programs, std::uint64_t seed) {
  std::size_t faults = 0;
  for (const ProgramUnderTest* program : programs) {
    SessionRunner runner(*program);
    const SessionResult session = runner.RunSession(seed);
    std::printf("%s: session 0x%016" PRIx64 " on the %s, %zu keys, %s, %zu faults\n", program->name.c_str(), seed,
                session.variant.c_str(), session.keys,
                session.endedByItself ? "ended by itself" : "stopped by the stream's end", session.faults.size());
    faults += session.faults.size();
  }
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t keys = kDefaultKeys;
  std::uint64_t firstSeed = std::random_device{}();
  firstSeed = (firstSeed << 32) ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::vector<const ProgramUnderTest*> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--list") {
      for (const ProgramUnderTest& program : ProgramsUnderTest()) std::printf("%s\n", program.name.c_str());
      return 0;
    }
    if (arg == "--keys" || arg == "--first-seed") {
      if (i + 1 >= argc || !ParseNumber(argv[i + 1], arg == "--keys" ? keys : firstSeed)) return Usage();
      ++i;
    } else if (const ProgramUnderTest* program = FindProgramUnderTest(std::string(arg))) {
      programs.push_back(program);
    } else {
      return Usage();
    }
  }
  if (programs.empty()) {
    for (const ProgramUnderTest& program : ProgramsUnderTest()) programs.push_back(&program);
  }

  // The games live in memory when the machine offers it: a session's own file steps
  // (the editor flushes a replaced file to the disk) would otherwise wait on the disk.
  if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);

  try {
    if (const std::optional<std::uint64_t> seed = SeedToReplay()) return Replay(programs, *seed);

    std::printf("random keys: %" PRIu64 " keys per program, first seed 0x%016" PRIx64 "\n", keys, firstSeed);
    std::size_t faults = 0;
    for (const ProgramUnderTest* program : programs) {
      const auto start = std::chrono::steady_clock::now();
      SessionRunner runner(*program);
      const Figures figures = runner.Run(firstSeed, keys);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      std::printf("%s: %zu keys run, %zu sessions (%zu stopped by the stream's end), %zu faults found, %.1f s\n",
                  program->name.c_str(), figures.keys, figures.sessions, figures.endedByStreamEnd,
                  figures.FaultsFound(), took.count());
      for (const auto& [variant, sessions] : figures.sessionsByVariant) {
        std::printf("  %zu sessions on the %s\n", sessions, variant.c_str());
      }
      for (const auto& [name, sessions] : figures.sessionsByChangedFile) {
        std::printf("  %zu sessions wrote %s\n", sessions, name.c_str());
      }
      faults += figures.FaultsFound();
    }
    return faults == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "randomkeys_soak: %s\n", error.what());
    return 1;
  }
}
