// The random-key harness: the key streams, the file checks, the prepared games, the
// runner on stand-in programs that do harm on purpose, and a few thousand keys against
// every real program.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "console/console.h"
#include "gamedata/ship_record.h"
#include "gamedata/bank_account.h"
#include "gamedata/monster_record.h"
#include "gamedata/player_record.h"
#include "gamedata/squadron_record.h"
#include "tests/randomkeys/crash_note.h"
#include "tests/randomkeys/editor_game.h"
#include "tests/randomkeys/file_invariants.h"
#include "tests/randomkeys/game_files.h"
#include "tests/randomkeys/key_stream.h"
#include "tests/randomkeys/monster_checks.h"
#include "tests/randomkeys/player_checks.h"
#include "tests/randomkeys/session_runner.h"
#include "tests/randomkeys/streamed_backend.h"
#include "tests/support/temp_dir.h"

namespace randomkeys {
namespace {

using console::KeyEvent;
using Bytes = std::vector<std::uint8_t>;

std::vector<KeyEvent> Take(KeyStream stream) {
  std::vector<KeyEvent> keys;
  while (stream.Remaining() > 0) keys.push_back(stream.Next());
  return keys;
}

KeyMix EvenMix() {
  return {.commandLetters = "BMX", .commands = 1, .digits = 1, .text = 1, .functionKeys = 1, .cursorKeys = 1,
          .enter = 1, .esc = 1, .yesNo = 1, .controlKeys = 1, .anyCode = 1};
}

TEST(KeyStreamTest, TheSeedAloneDecidesTheKeys) {
  const auto first = Take(KeyStream(42, EvenMix(), 500));
  EXPECT_EQ(first.size(), 500u);
  EXPECT_EQ(Take(KeyStream(42, EvenMix(), 500)), first);
  EXPECT_NE(Take(KeyStream(43, EvenMix(), 500)), first);
  // A shorter stream of the same seed is the start of the longer one.
  const auto shorter = Take(KeyStream(42, EvenMix(), 100));
  EXPECT_TRUE(std::equal(shorter.begin(), shorter.end(), first.begin()));
}

TEST(KeyStreamTest, KindsComeAsOftenAsTheirWeightsAndEachKeyIsOfItsKind) {
  KeyMix mix{.commandLetters = "BM", .commands = 40, .digits = 10, .text = 20, .cursorKeys = 20, .esc = 10};
  KeyStream stream(7, mix, 20000);
  std::array<int, kKeyKinds> counts{};
  std::set<KeyEvent, bool (*)(KeyEvent, KeyEvent)> commands([](KeyEvent a, KeyEvent b) { return a.code < b.code; });
  while (stream.Remaining() > 0) {
    const KeyEvent key = stream.Next();
    ++counts[static_cast<int>(stream.LastKind())];
    switch (stream.LastKind()) {
      case KeyKind::kCommand:
        ASSERT_FALSE(key.extended);
        commands.insert(key);
        break;
      case KeyKind::kDigit:
        ASSERT_TRUE(!key.extended && key.code >= '0' && key.code <= '9');
        break;
      case KeyKind::kText:
        ASSERT_TRUE(!key.extended && key.code >= 32 && key.code != 127 && key.code != 255);
        break;
      case KeyKind::kEsc:
        ASSERT_EQ(key, KeyEvent::Char(27));
        break;
      case KeyKind::kCursor:
        break;
      default:
        FAIL() << "a kind of weight 0 came: " << static_cast<int>(stream.LastKind());
    }
  }
  const std::pair<KeyKind, double> shares[] = {
      {KeyKind::kCommand, 0.4}, {KeyKind::kDigit, 0.1}, {KeyKind::kText, 0.2}, {KeyKind::kCursor, 0.2}, {KeyKind::kEsc, 0.1}};
  for (const auto& [kind, share] : shares) {
    EXPECT_NEAR(counts[static_cast<int>(kind)] / 20000.0, share, 0.02) << static_cast<int>(kind);
  }
  std::set<std::uint8_t> letters;
  for (const KeyEvent key : commands) letters.insert(key.code);
  EXPECT_EQ(letters, (std::set<std::uint8_t>{'B', 'M', 'b', 'm'}));
}

TEST(KeyStreamTest, EveryKindWeighedComes) {
  KeyStream stream(11, EvenMix(), 1000);
  std::set<int> kinds;
  std::set<bool> extendedOfAnyCode;
  while (stream.Remaining() > 0) {
    const KeyEvent key = stream.Next();
    kinds.insert(static_cast<int>(stream.LastKind()));
    if (stream.LastKind() == KeyKind::kAnyCode) extendedOfAnyCode.insert(key.extended);
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kKeyKinds));
  EXPECT_EQ(extendedOfAnyCode.size(), 2u);
}

TEST(KeyStreamTest, AMixThatCannotMakeKeysIsRefused) {
  EXPECT_THROW(KeyStream(1, KeyMix{}, 10), std::invalid_argument);
  EXPECT_THROW(KeyStream(1, KeyMix{.commandLetters = "", .commands = 1}, 10), std::invalid_argument);
  EXPECT_THROW(KeyStream(1, KeyMix{.commandLetters = "", .digits = -1, .esc = 2}, 10), std::invalid_argument);
}

TEST(StreamedBackendTest, FeedsTheStreamThenEndsTheSessionAsAScriptsEnd) {
  KeyStream stream(5, EvenMix(), 3);
  const auto expected = Take(KeyStream(5, EvenMix(), 3));
  StreamedBackend backend(stream);
  EXPECT_EQ(backend.PeekKey(false), expected[0]);  // typed ahead: there without waiting
  EXPECT_EQ(backend.KeysTaken(), 0u);
  for (const KeyEvent key : expected) EXPECT_EQ(backend.ReadKey(true), key);
  EXPECT_EQ(backend.KeysTaken(), 3u);
  EXPECT_EQ(backend.PeekKey(false), std::nullopt);
  EXPECT_THROW(backend.ReadKey(true), console::ScriptExhausted);
}

// A program that reads keys and mouse reports together gets mouse reports for about the
// share asked, each in the place of one key of the stream; a key reader gets keys alone.
TEST(StreamedBackendTest, MouseReportsTakeTheirShareOfTheStream) {
  KeyStream stream(8, EvenMix(), 2000);
  StreamedBackend backend(stream, 25, 99);
  std::size_t mouse = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::optional<console::InputEvent> event = backend.ReadInput(true);
    ASSERT_TRUE(event.has_value());
    if (const auto* report = std::get_if<console::MouseEvent>(&*event)) {
      ++mouse;
      EXPECT_TRUE(report->row >= 1 && report->row <= 26 && report->column >= 1 && report->column <= 82);
    }
  }
  EXPECT_EQ(backend.KeysTaken(), 2000u);
  EXPECT_EQ(backend.MouseTaken(), mouse);
  EXPECT_NEAR(static_cast<double>(mouse) / 2000.0, 0.25, 0.03);
  EXPECT_THROW(backend.ReadInput(true), console::ScriptExhausted);

  KeyStream keysOnly(8, EvenMix(), 50);
  StreamedBackend keyReader(keysOnly, 100, 99);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(keyReader.ReadKey(true).has_value());
  EXPECT_EQ(keyReader.MouseTaken(), 0u);
}

// ---- The file checks.

FileState File(Bytes bytes, mode_t mode = 0644) { return {false, mode, std::move(bytes)}; }

// Two 33-byte ship records; byte 12 of a record is named by no field, byte 22 is.
Bytes ShipBytes() {
  Bytes bytes(2 * gamedata::kShipRecordSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

TEST(CheckFilesTest, FindsEveryKindOfHarm) {
  const std::vector<FileRule> rules = {
      {"SHIP.TN", FileChange::kRecordsInPlace, gamedata::kShipRecordSize, gamedata::kShipLayout},
      {"NEWS.TN", FileChange::kAppendRecords, 4, {}},
      {"LOG.TXT", FileChange::kAppendText, 0, {}},
      {"MERGED.DAT", FileChange::kReplacedWhole, 4, {}},
      {"MERGE.LOG", FileChange::kReplacedWhole, 0, {}},
      {"MARK.DOS", FileChange::kWholeFile, 0, {}},
      {"NEW.DAT", FileChange::kWholeFile, 0, {}},
      {"BASE*.TN", FileChange::kWholeFile, 0, {}},
      {"Q*", FileChange::kAppearedOnly, 0, {}},
  };
  const GameFiles before = {{"SHIP.TN", File(ShipBytes())}, {"NEWS.TN", File({1, 2, 3, 4})},
                            {"LOG.TXT", File({'a'})},       {"OTHER.TN", File({9, 9})},
                            {"MARK.DOS", File({})},         {"QUIET.TN", File({5})}};
  struct Case {
    const char* label;
    std::function<void(GameFiles&)> harm;
    const char* fault;  // the start of the one fault expected; nullptr: none
  };
  const Case cases[] = {
      {"nothing done", [](GameFiles&) {}, nullptr},
      {"a named byte of a record changed", [](GameFiles& f) { f["SHIP.TN"].bytes[33 + 22] ^= 1; }, nullptr},
      {"a record added", [](GameFiles& f) { f["SHIP.TN"].bytes.resize(99); }, nullptr},
      {"whole records appended", [](GameFiles& f) { f["NEWS.TN"].bytes.resize(12); }, nullptr},
      {"text appended", [](GameFiles& f) { f["LOG.TXT"].bytes.push_back('b'); }, nullptr},
      {"an unnamed byte changed", [](GameFiles& f) { f["SHIP.TN"].bytes[33 + 12] ^= 1; },
       "SHIP.TN: byte 12 of record 1, which no field names, changed"},
      {"a torn record", [](GameFiles& f) { f["SHIP.TN"].bytes.push_back(0); }, "SHIP.TN: 67 bytes is no whole"},
      {"a record taken away", [](GameFiles& f) { f["SHIP.TN"].bytes.resize(33); }, "SHIP.TN: records were taken"},
      {"a torn appended record", [](GameFiles& f) { f["NEWS.TN"].bytes.resize(6); }, "NEWS.TN: 6 bytes is no whole"},
      {"an appended-to file changed in front", [](GameFiles& f) { f["NEWS.TN"].bytes = {0, 2, 3, 4, 5, 6, 7, 8}; },
       "NEWS.TN: the bytes before"},
      {"text file cut", [](GameFiles& f) { f["LOG.TXT"].bytes.clear(); }, "LOG.TXT: the bytes before"},
      {"a file no rule names changed", [](GameFiles& f) { f["OTHER.TN"].bytes[1] = 0; }, "OTHER.TN: changed"},
      {"a file emptied", [](GameFiles& f) { f["OTHER.TN"].bytes.clear(); }, "OTHER.TN: changed"},
      {"a mode changed", [](GameFiles& f) { f["SHIP.TN"].mode = 0600; }, "SHIP.TN: its mode changed"},
      {"a file gone", [](GameFiles& f) { f.erase("OTHER.TN"); }, "OTHER.TN: gone"},
      {"a file appeared", [](GameFiles& f) { f["SHIP.$$$"] = File({}); }, "SHIP.$$$: appeared"},
      {"a replaced file appeared whole", [](GameFiles& f) { f["MERGED.DAT"] = File({1, 2, 3, 4, 5, 6, 7, 8}); }, nullptr},
      {"a replaced text appeared", [](GameFiles& f) { f["MERGE.LOG"] = File({'a', 'b', 'c'}); }, nullptr},
      {"a replaced file appeared torn", [](GameFiles& f) { f["MERGED.DAT"] = File({1, 2, 3, 4, 5}); },
       "MERGED.DAT: 5 bytes is no whole"},
      {"a directory in a file's place", [](GameFiles& f) { f["OTHER.TN"] = {true, 0755, {}}; }, "OTHER.TN: a file became"},
      {"a whole file marked and rewritten", [](GameFiles& f) { f["MARK.DOS"] = File({1, 2, 3}, 0645); }, nullptr},
      {"a whole file erased", [](GameFiles& f) { f.erase("MARK.DOS"); }, nullptr},
      {"a whole file created", [](GameFiles& f) { f["NEW.DAT"] = File({7}); }, nullptr},
      {"a directory in a whole file's place", [](GameFiles& f) { f["MARK.DOS"] = {true, 0755, {}}; },
       "MARK.DOS: a file became"},
      {"a file a wildcard names created", [](GameFiles& f) { f["BASE7.TN"] = File({7}); }, nullptr},
      {"a file under a name typed appeared", [](GameFiles& f) { f["QX"] = File({1}); }, nullptr},
      // An exact rule outranks a wildcard, and a rule for new files covers no old one.
      {"an old file a rule for new ones would cover changed", [](GameFiles& f) { f["QUIET.TN"].bytes[0] = 0; },
       "QUIET.TN: changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameFiles after = before;
    c.harm(after);
    const std::vector<std::string> faults = CheckFiles(before, after, rules);
    if (c.fault == nullptr) {
      EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    }
  }
}

TEST(PreparedGameTest, RestorePutsBackWhatASessionChanged) {
  testsupport::TempDir top;
  const PreparedGame game(top.File("game"), [](const std::string& dir) {
    std::filesystem::create_directory(dir);
    std::ofstream(dir + "/A.TN") << "alpha";
    std::ofstream(dir + "/B.TN") << "beta";
    ::chmod((dir + "/B.TN").c_str(), 0641);
  });
  ASSERT_EQ(game.Files().size(), 2u);
  std::ofstream(top.File("game/A.TN"), std::ios::app) << "+";
  std::filesystem::remove(top.File("game/B.TN"));
  std::ofstream(top.File("game/A.TMP")) << "left behind";
  std::filesystem::create_directory(top.File("game/SUB"));
  ::chmod(top.File("game/A.TN").c_str(), 0400);
  const GameFiles changed = ReadGameFiles(game.Dir());
  ASSERT_EQ(changed.size(), 3u);

  game.Restore(changed);

  const GameFiles restored = ReadGameFiles(game.Dir());
  ASSERT_EQ(restored.size(), 2u);
  for (const auto& [name, state] : game.Files()) {
    EXPECT_EQ(restored.at(name).bytes, state.bytes) << name;
    EXPECT_EQ(restored.at(name).mode, state.mode) << name;
  }
  EXPECT_EQ(game.Files().at("B.TN").mode, 0641u);
}

// ---- The runner on stand-in programs.

// A stand-in that reads keys until Esc and on a command letter does what `harm` says to
// "SHIP.TN" in the current directory.
ProgramUnderTest StandIn(std::function<void(std::uint8_t letter)> harm) {
  ProgramUnderTest program;
  program.name = "stand-in";
  program.keys = {.commandLetters = "ABC", .commands = 10, .text = 10, .esc = 1};
  program.longestSession = 50;
  program.run = [harm](console::Console& con) {
    for (;;) {
      const KeyEvent key = con.ReadKey();
      if (key == KeyEvent::Char(27)) return 0;
      if (!key.extended && key.code >= 'A' && key.code <= 'C') harm(key.code);
    }
  };
  program.variants = {{"one record", 1,
                       [](const std::string& dir) {
                         std::filesystem::create_directory(dir);
                         std::ofstream(dir + "/SHIP.TN") << std::string(gamedata::kShipRecordSize, 'x');
                       },
                       {{"SHIP.TN", FileChange::kRecordsInPlace, gamedata::kShipRecordSize, gamedata::kShipLayout}},
                       {}}};
  return program;
}

void AppendToShip(std::string_view bytes) { std::ofstream("SHIP.TN", std::ios::app) << bytes; }

TEST(SessionRunnerTest, AHarmlessProgramRunsItsKeysWithoutFaults) {
  const ProgramUnderTest program = StandIn([](std::uint8_t) { AppendToShip(std::string(33, 'y')); });
  SessionRunner runner(program);
  const Figures figures = runner.Run(1, 2000);
  EXPECT_GE(figures.keys, 2000u);
  EXPECT_GT(figures.sessions, 20u);
  EXPECT_GT(figures.endedByStreamEnd, 0u);
  EXPECT_LT(figures.endedByStreamEnd, figures.sessions);
  EXPECT_EQ(figures.FaultsFound(), 0u);
}

TEST(SessionRunnerTest, AFaultIsFoundWithTheSeedThatReplaysItAlone) {
  // Only 'C' tears the record, so some sessions find the fault and some do not.
  const ProgramUnderTest program = StandIn([](std::uint8_t letter) {
    if (letter == 'C') AppendToShip("z");
  });
  SessionRunner runner(program);
  const Figures figures = runner.Run(3, 1000);
  ASSERT_FALSE(figures.failed.empty());
  EXPECT_LT(figures.failed.size(), figures.sessions);
  const SessionResult& failed = figures.failed.front();
  EXPECT_NE(failed.faults.front().find("is no whole number of 33-byte records"), std::string::npos);

  SessionRunner replay(program);
  const SessionResult again = replay.RunSession(failed.seed);
  EXPECT_EQ(again.keys, failed.keys);
  EXPECT_EQ(again.faults, failed.faults);
  EXPECT_EQ(ReplayLine("stand-in", 0xABC), "replay this stand-in session alone with TARN_SEED=0x0000000000000abc");
}

TEST(SessionRunnerTest, EachSessionStartsOnAFreshGame) {
  // A fault that only shows when a session inherits the last one's file: at most one
  // record may be added.
  ProgramUnderTest program = StandIn([](std::uint8_t) {
    std::ifstream in("SHIP.TN", std::ios::binary | std::ios::ate);
    if (in.tellg() == static_cast<std::streamoff>(gamedata::kShipRecordSize)) AppendToShip(std::string(33, 'y'));
  });
  program.variants[0].checks = {{"one record added at most", [](const SessionOutcome& outcome) -> std::optional<std::string> {
                                   if (outcome.after.at("SHIP.TN").bytes.size() <= 66) return std::nullopt;
                                   return "grew beyond two records";
                                 }}};
  SessionRunner runner(program);
  EXPECT_EQ(runner.Run(9, 500).FaultsFound(), 0u);
}

TEST(SessionRunnerTest, AnEscapingExceptionAndAFailedCheckAreFaults) {
  ProgramUnderTest program = StandIn([](std::uint8_t) { throw std::runtime_error("boom"); });
  program.checks = {{"always", [](const SessionOutcome&) -> std::optional<std::string> { return "said no"; }}};
  SessionRunner runner(program);
  std::set<std::string> faults;
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    for (const std::string& fault : runner.RunSession(seed).faults) faults.insert(fault);
  }
  EXPECT_TRUE(faults.contains("an exception escaped the program: boom"));
  EXPECT_TRUE(faults.contains("always: said no"));
}

// A session that kills the process still names its seed (a sanitizer's report, or a
// fatal signal in the plain build).
TEST(CrashNoteDeathTest, ADyingSessionWritesItsLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const CrashNote note("session 0x00000000000000ab died");
        std::abort();
      },
      "session 0x00000000000000ab died");
  EXPECT_DEATH(
      {
        const CrashNote note("session 0x00000000000000cd died");
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
      },
      "session 0x00000000000000cd died");
}

TEST(CrashNoteTest, AnEndedNoteIsNotWritten) {
  EXPECT_EXIT(
      {
        { const CrashNote note("gone"); }
        std::fprintf(stderr, "after\n");
        std::exit(3);
      },
      testing::ExitedWithCode(3), "^after\n$");
}

// ---- The editor's own checks, each against the harm it is there to find.

TEST(EditorChecksTest, EachCheckFindsItsHarmAndPassesTheSoundGame) {
  testsupport::TempDir dir;
  EditorGame(dir.Path());
  const GameFiles before = ReadGameFiles(dir.Path());
  const console::ScriptedBackend screen;
  using Check = std::optional<std::string> (*)(const SessionOutcome&);
  const Check all[] = {SquadronsOfPlayersExist,     SquadronNamesDiffer,       BankRecordsBeyondUntouched,
                       PlayerBytesNoScreenNames,    LevelCountsMatchBlocks,    WrittenMonstersInTheirBlocks,
                       MonsterBytesNoScreenNames,   MergedFileAbsentOrWhole};
  const auto outcomeOf = [&](const GameFiles& after) { return SessionOutcome{true, 0, 1, before, after, screen}; };
  for (Check check : all) EXPECT_EQ(check(outcomeOf(before)), std::nullopt);

  constexpr std::size_t kPlayer = gamedata::kPlayerRecordSize, kSquadron = gamedata::kSquadronRecordSize;
  constexpr std::size_t kMonster = gamedata::kMonsterRecordSize;
  const auto bytesOf = [](GameFiles& files, const char* name) -> Bytes& { return files[name].bytes; };
  struct Case {
    const char* label;
    std::function<void(GameFiles&)> harm;
    Check check;
    bool fault;
  };
  const Case cases[] = {
      {"the squadron of players 23 and more emptied",
       [&](GameFiles& f) { bytesOf(f, "SQUADRON.TN")[7 * kSquadron] = 0; }, SquadronsOfPlayersExist, true},
      {"two squadrons with one name",
       [&](GameFiles& f) {
         Bytes& b = bytesOf(f, "SQUADRON.TN");
         std::copy_n(b.begin() + 5 * kSquadron, 21, b.begin() + 1 * kSquadron);
       },
       SquadronNamesDiffer, true},
      {"bank record 100 changed", [&](GameFiles& f) { bytesOf(f, "BANK.TN")[100 * gamedata::kBankRecordSize + 3] ^= 1; },
       BankRecordsBeyondUntouched, true},
      {"a player's reserved byte changed", [&](GameFiles& f) { bytesOf(f, "USERFILE.TN")[5 * kPlayer + 69] ^= 1; },
       PlayerBytesNoScreenNames, true},
      {"the control record changed", [&](GameFiles& f) { bytesOf(f, "USERFILE.TN")[0] ^= 1; },
       PlayerBytesNoScreenNames, true},
      {"a player made anew in a slot", [&](GameFiles& f) {
         gamedata::PlayerRecord made;
         gamedata::ClearPlayerRecord(made);
         std::copy(made.bytes.begin(), made.bytes.end(), bytesOf(f, "USERFILE.TN").begin() + 5 * kPlayer);
       },
       PlayerBytesNoScreenNames, false},
      {"an empty record inside level 2", [&](GameFiles& f) { bytesOf(f, "MONSTERS.DAT")[51 * kMonster] = 0; },
       LevelCountsMatchBlocks, true},
      {"a level count beyond its block", [&](GameFiles& f) { bytesOf(f, "MONSTERS.DAT")[45] = 41; },
       LevelCountsMatchBlocks, true},
      {"a monster of level 2 written into level 3's block",
       [&](GameFiles& f) { bytesOf(f, "MONSTERS.DAT")[101 * kMonster + 57] = 2; }, WrittenMonstersInTheirBlocks, true},
      {"a header byte the counts leave out changed", [&](GameFiles& f) { bytesOf(f, "MONSTERS.DAT")[51] ^= 1; },
       MonsterBytesNoScreenNames, true},
      {"byte 58 from a later monster of the block", [&](GameFiles& f) {
         Bytes& b = bytesOf(f, "MONSTERS.DAT");
         b[60 * kMonster + 58] = b[61 * kMonster + 58];
       },
       MonsterBytesNoScreenNames, false},
      {"byte 58 from another block", [&](GameFiles& f) {
         Bytes& b = bytesOf(f, "MONSTERS.DAT");
         b[60 * kMonster + 58] = b[300 * kMonster + 58];
       },
       MonsterBytesNoScreenNames, true},
      {"the merged file whole", [&](GameFiles& f) { f["MERGED.DAT"] = f["MONSTERS.DAT"]; }, MergedFileAbsentOrWhole,
       false},
      {"the merged file cut short", [&](GameFiles& f) {
         f["MERGED.DAT"] = f["MONSTERS.DAT"];
         f["MERGED.DAT"].bytes.resize(100 * kMonster);
       },
       MergedFileAbsentOrWhole, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameFiles after = before;
    c.harm(after);
    EXPECT_EQ(c.check(outcomeOf(after)).has_value(), c.fault);
  }
}

// ---- Every real program, a few thousand keys; TARN_SEED=<seed> replays one session.

constexpr std::size_t kKeysPerProgram = 4000;
constexpr std::uint64_t kFirstSeed = 1993;

class RealProgramTest : public testing::TestWithParam<std::string> {};

TEST_P(RealProgramTest, RandomKeysFindNoFault) {
  const ProgramUnderTest* program = FindProgramUnderTest(GetParam());
  ASSERT_NE(program, nullptr);
  SessionRunner runner(*program);
  if (const std::optional<std::uint64_t> seed = SeedToReplay()) {
    const SessionResult session = runner.RunSession(*seed);
    EXPECT_TRUE(session.faults.empty()) << session.faults.front();
    return;
  }
  const Figures figures = runner.Run(kFirstSeed, kKeysPerProgram);
  EXPECT_EQ(figures.FaultsFound(), 0u) << "the seeds are printed above";
  EXPECT_GE(figures.keys, kKeysPerProgram);
  // Each game was started on, and sessions ended both ways.
  for (const GameVariant& variant : program->variants) {
    EXPECT_GT(figures.sessionsByVariant.count(variant.name), 0u) << variant.name;
  }
  EXPECT_GT(figures.endedByStreamEnd, 0u);
  EXPECT_LT(figures.endedByStreamEnd, figures.sessions);
}

std::vector<std::string> ProgramNames() {
  std::vector<std::string> names;
  for (const ProgramUnderTest& program : ProgramsUnderTest()) names.push_back(program.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Programs, RealProgramTest, testing::ValuesIn(ProgramNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;  // a test name takes no '-'
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace randomkeys
