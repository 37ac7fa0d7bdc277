#include "tests/randomkeys/session_runner.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "console/console.h"
#include "fileio/file_layer_state.h"
#include "tests/randomkeys/crash_note.h"
#include "tests/randomkeys/streamed_backend.h"

namespace randomkeys {

namespace {

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
  return text;
}

std::size_t PickVariant(SeededRandom& random, const std::vector<GameVariant>& variants) {
  int total = 0;
  for (const GameVariant& variant : variants) total += variant.weight;
  if (total <= 0) throw std::invalid_argument("a program under test needs a game with a weight above 0");
  auto draw = static_cast<int>(random.Below(static_cast<std::uint64_t>(total)));
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (draw < variants[i].weight) return i;
    draw -= variants[i].weight;
  }
  return variants.size() - 1;
}

void RunChecks(const std::vector<NamedCheck>& checks, const SessionOutcome& outcome, std::vector<std::string>& faults) {
  for (const NamedCheck& check : checks) {
    if (std::optional<std::string> fault = check.check(outcome)) faults.push_back(check.name + ": " + *fault);
  }
}

}  // namespace

std::size_t Figures::FaultsFound() const {
  std::size_t faults = 0;
  for (const SessionResult& session : failed) faults += session.faults.size();
  return faults;
}

std::uint64_t SessionSeed(std::uint64_t firstSeed, std::size_t index) {
  SeededRandom random(firstSeed + 0x632BE59BD9B4E019ULL * index);
  return random.Next();
}

std::optional<std::uint64_t> SeedToReplay() {
  const char* text = std::getenv("TARN_SEED");
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(text, &end, 0);
  if (*end != '\0') throw std::invalid_argument(std::string("TARN_SEED is no number: ") + text);
  return seed;
}

std::string ReplayLine(const std::string& program, std::uint64_t seed) {
  return "replay this " + program + " session alone with TARN_SEED=" + Hex(seed);
}

SessionRunner::SessionRunner(const ProgramUnderTest& program) : program_(program), games_(program.variants.size()) {}

SessionRunner::~SessionRunner() = default;

const PreparedGame& SessionRunner::Game(std::size_t variant) {
  if (!games_[variant]) {
    games_[variant] = std::make_unique<PreparedGame>(work_.File("game" + std::to_string(variant)),
                                                     program_.variants[variant].prepare);
  }
  return *games_[variant];
}

SessionResult SessionRunner::RunSession(std::uint64_t seed) {
  SeededRandom random(seed);
  const std::size_t variantIndex = PickVariant(random, program_.variants);
  const GameVariant& variant = program_.variants[variantIndex];
  const std::size_t length = 1 + random.Below(program_.longestSession);
  const PreparedGame& game = Game(variantIndex);
  const std::string opening =
      program_.openings.empty() ? std::string() : program_.openings[random.Below(program_.openings.size())];

  SessionResult result;
  result.seed = seed;
  result.variant = variant.name;
  KeyStream stream(random.Next(), program_.keys, length);
  StreamedBackend backend(stream, program_.mousePercent, random.Next());
  backend.SetAvailableRows(variant.displayRows);
  backend.AddKeys(opening);
  int exitCode = 0;
  {
    const CrashNote note(program_.name + " died in a session on the " + variant.name + "; " +
                         ReplayLine(program_.name, seed));
    console::Console con(backend);
    fileio::ResetFileLayerState();
    testsupport::ScopedCurrentDir inGame(game.Dir());
    try {
      exitCode = program_.run(con);
      result.endedByItself = true;
    } catch (const console::ScriptExhausted&) {
      // The stream ran out: a normal end of a session.
    } catch (const std::exception& error) {
      result.faults.push_back(std::string("an exception escaped the program: ") + error.what());
    } catch (...) {
      result.faults.push_back("an exception of no known type escaped the program");
    }
  }
  result.keys = backend.KeysTaken();

  GameFiles after = ReadGameFiles(game.Dir());
  for (const auto& [name, state] : after) {
    const auto before = game.Files().find(name);
    if (before == game.Files().end() || before->second.bytes != state.bytes) result.changedFiles.push_back(name);
  }
  for (std::string& fault : CheckFiles(game.Files(), after, variant.rules)) result.faults.push_back(std::move(fault));
  const SessionOutcome outcome{result.endedByItself, exitCode, result.keys, game.Files(), after, backend};
  RunChecks(program_.checks, outcome, result.faults);
  RunChecks(variant.checks, outcome, result.faults);
  game.Restore(after);

  if (!result.faults.empty()) {
    std::fprintf(stderr, "randomkeys: %s, %s, %zu keys: %zu fault(s)\n", program_.name.c_str(), variant.name.c_str(),
                 result.keys, result.faults.size());
    for (const std::string& fault : result.faults) std::fprintf(stderr, "  %s\n", fault.c_str());
    std::fprintf(stderr, "  %s\n", ReplayLine(program_.name, seed).c_str());
  }
  return result;
}

Figures SessionRunner::Run(std::uint64_t firstSeed, std::size_t keys) {
  Figures figures;
  // A session that reads no key (a guard that ends the program at once) still counts
  // towards the end, so that a run always ends.
  for (std::size_t index = 0; figures.keys < keys && figures.sessions < keys; ++index) {
    SessionResult session = RunSession(SessionSeed(firstSeed, index));
    figures.keys += session.keys;
    ++figures.sessions;
    ++figures.sessionsByVariant[session.variant];
    for (const std::string& name : session.changedFiles) ++figures.sessionsByChangedFile[name];
    if (!session.endedByItself) ++figures.endedByStreamEnd;
    if (!session.faults.empty()) figures.failed.push_back(std::move(session));
  }
  return figures;
}

}  // namespace randomkeys
