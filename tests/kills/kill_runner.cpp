#include "tests/kills/kill_runner.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include "fileio/journal.h"
#include "tools/tarnworld/demo_world.h"

namespace kills {

namespace {

// The sanitizer build's programs start and draw several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string Describe(const KillScript& script, std::size_t step, const PtyProgram& program) {
  const Step& s = script.steps[step];
  return script.name + " step " + std::to_string(step) + (s.gone ? " (waiting for \"" : " (waiting to see \"") +
         s.waitFor + "\") never done; the screen:\n" + program.ScreenText();
}

}  // namespace

std::chrono::milliseconds StepLimit() { return std::chrono::seconds(kSanitized ? 60 : 20); }

KillRunner::KillRunner(const std::string& scriptName, const std::string& binDir, const std::string& workDir) {
  const std::string dir = workDir + "/" + scriptName;
  std::filesystem::create_directories(dir);
  game_ = std::make_unique<randomkeys::PreparedGame>(
      dir, [](const std::string& d) { worldgen::WriteDemoWorld(d, {}); });
  for (KillScript& script : AllKillScripts(dir)) {
    if (script.name == scriptName) script_ = std::move(script);
  }
  if (script_.steps.empty()) throw std::runtime_error("no kill script named " + scriptName);
  binary_ = binDir + "/" + script_.program;
  for (std::size_t i = 0; i < script_.steps.size(); ++i) {
    if (script_.steps[i].save) saveSteps_.push_back(static_cast<int>(i));
  }
  std::string why;
  if (!RunThrough(why, true)) throw std::runtime_error(why);
}

bool KillRunner::RunThrough(std::string& why, bool learn) {
  if (learn) history_.Add(game_->Files());
  PtyProgram program(binary_, game_->Dir(), learn);
  for (std::size_t i = 0; i < script_.steps.size(); ++i) {
    const Step& step = script_.steps[i];
    const std::uint64_t bytesBefore = program.BytesSeen();
    const std::uint64_t callsBefore = program.SystemCalls();
    const Clock::time_point start = Clock::now();
    program.TakeOutputTimes();
    program.Send(step.keys);
    if (program.WaitFor(step.waitFor, step.gone, {}, StepLimit()) != WaitOutcome::kSeen) {
      why = Describe(script_, i, program);
      return false;
    }
    if (learn) {
      stepBytes_.push_back(program.BytesSeen() - bytesBefore);
      stepTimes_.push_back(Clock::now() - start);
      std::vector<Clock::duration> outputs;
      for (const Clock::time_point at : program.TakeOutputTimes()) outputs.push_back(at - start);
      stepOutputTimes_.push_back(std::move(outputs));
      stepCalls_.push_back(program.SystemCalls() - callsBefore);
      history_.Add(randomkeys::ReadGameFiles(game_->Dir()));
    }
  }
  program.Kill();
  if (learn) game_->Restore(randomkeys::ReadGameFiles(game_->Dir()));
  return true;
}

KillTrigger KillRunner::ChooseTrigger(std::size_t step, const PtyProgram& program, std::mt19937_64& random) const {
  const auto pick = [&](std::uint64_t below) { return below == 0 ? 0 : random() % below; };
  KillTrigger trigger;
  // In a save, half the kills land as the program enters one of the step's system calls:
  // between any two of its file steps.
  if (script_.steps[step].save && stepCalls_[step] > 0 && pick(2) == 0) {
    trigger.atSystemCall = program.SystemCalls() + 1 + pick(stepCalls_[step]);
  } else if (pick(2) == 0) {
    // A little past the learned length too, so that a kill also lands after the step.
    trigger.afterBytes = program.BytesSeen() + pick(stepBytes_[step] + stepBytes_[step] / 8 + 2);
  } else {
    trigger.at = Clock::now() + std::chrono::microseconds(static_cast<std::int64_t>(KillDelay(step, random)));
  }
  return trigger;
}

double KillRunner::KillDelay(std::size_t step, std::mt19937_64& random) const {
  const auto unit = [&] { return std::uniform_real_distribution<double>(0, 1)(random); };
  const auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
  const std::vector<Clock::duration>& outputs = stepOutputTimes_[step];
  if (!script_.steps[step].save || outputs.empty() || unit() < 0.5) {
    return (micros(stepTimes_[step]) * 1.125 + 2) * unit();  // anywhere in the step, or just after it
  }
  // A save writes just before the program next shows something: a moment shortly before
  // one of the step's outputs, from a microsecond to a few milliseconds before, spread
  // evenly over the decades.
  const double output = micros(outputs[std::uniform_int_distribution<std::size_t>(0, outputs.size() - 1)(random)]);
  return std::max(0.0, output - std::pow(3000.0, unit()));
}

std::string Recover(const std::string& dir) {
  if (!std::filesystem::exists(std::filesystem::path(dir) / fileio::kJournalFolder)) return {};
  std::unique_ptr<fileio::Journal> journal;
  std::string message;
  if (const int number = fileio::Journal::TryOpen(dir, "kills", {}, journal, message)) {
    throw std::runtime_error("the start after the kill: error " + std::to_string(number) + " " + message);
  }
  return journal->RecoveryLine();
}

KillOutcome KillRunner::RunOnce(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const auto pick = [&](std::uint64_t below) { return below == 0 ? 0 : random() % below; };
  // Half the kills aim at a save, the others at any step, the start included.
  const bool atSave = !saveSteps_.empty() && pick(2) == 0;
  const std::size_t target = atSave ? static_cast<std::size_t>(saveSteps_[pick(saveSteps_.size())])
                                    : static_cast<std::size_t>(pick(script_.steps.size()));

  KillOutcome outcome;
  {
    PtyProgram program(binary_, game_->Dir(), true);
    KillTrigger trigger;
    for (std::size_t i = 0; i < script_.steps.size() && !outcome.killed; ++i) {
      const Step& step = script_.steps[i];
      if (i == target) trigger = ChooseTrigger(i, program, random);
      program.Send(step.keys);
      switch (program.WaitFor(step.waitFor, step.gone, trigger, StepLimit())) {
        case WaitOutcome::kSeen: break;
        case WaitOutcome::kKilled:
          outcome.killed = true;
          outcome.inSaveStep = step.save;
          outcome.duringSave = step.save && program.BusyWhenKilled();
          outcome.step = static_cast<int>(i);
          break;
        case WaitOutcome::kExited:
          outcome.faults.push_back(script_.name + ": the program ended by itself (status " +
                                   std::to_string(program.ExitStatus().value_or(-1)) + ") in step " +
                                   std::to_string(i) + "; the screen:\n" + program.ScreenText());
          break;
        case WaitOutcome::kTimedOut:
          outcome.faults.push_back(Describe(script_, i, program));
          break;
      }
      if (!outcome.faults.empty()) break;
    }
    if (!outcome.killed) {
      program.Kill();
      outcome.step = static_cast<int>(script_.steps.size());
    }
  }

  // The next start rolls back a save the kill cut short, before it reads anything: the
  // files are checked as that leaves them.
  if (const std::string recovery = Recover(game_->Dir()); !recovery.empty()) outcome.recoveries++;
  randomkeys::GameFiles now = randomkeys::ReadGameFiles(game_->Dir());
  KillDamage damage = history_.Check(now);
  for (std::string& fault : damage.faults) outcome.faults.push_back(std::move(fault));
  outcome.temporariesLeft = static_cast<int>(damage.temporaries.size());
  if (!damage.temporaries.empty()) {
    // A later run of the program must take them away, and trip on none.
    std::string why;
    if (!RunThrough(why, false)) outcome.faults.push_back("the run after the kill: " + why);
    now = randomkeys::ReadGameFiles(game_->Dir());
    for (const std::string& name : damage.temporaries) {
      if (now.contains(name)) outcome.faults.push_back(name + ": left by the kill and still there after a later run");
    }
  }
  game_->Restore(now);
  return outcome;
}

KillStats RunKills(KillRunner& runner, std::uint64_t firstSeed, int count) {
  KillStats stats;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < count; ++i) {
    const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
    const KillOutcome outcome = runner.RunOnce(seed);
    ++stats.kills;
    if (outcome.inSaveStep) ++stats.inSaveStep;
    if (outcome.duringSave) ++stats.duringSave;
    stats.recoveries += outcome.recoveries;
    stats.temporariesLeft += outcome.temporariesLeft;
    if (outcome.faults.empty()) continue;
    ++stats.faults;
    std::printf("%s: kill in step %d found:\n", runner.Script().name.c_str(), outcome.step);
    for (const std::string& fault : outcome.faults) std::printf("  %s\n", fault.c_str());
    std::printf("  replay this kill alone with TARN_SEED=0x%016" PRIx64 "\n", seed);
  }
  stats.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return stats;
}

}  // namespace kills
