#pragma once
// The game the editor's random-key sessions start on: a demo game whose bytes that no
// editor screen names carry marks, so that a session that moves them is seen, and the
// rules for the files the editor may write.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/randomkeys/file_invariants.h"

namespace randomkeys {

// The second monster file the merger may be given: a one-letter name, so that a random
// stream types it now and then at the merger's file question.
inline constexpr std::string_view kMergeSourceName = "A";
inline constexpr std::string_view kMergedFileName = "MERGED.DAT";
inline constexpr std::string_view kMergeLogName = "MMERGE.LOG";

// Records added behind the bank's 99 accounts, which the editor never reads or writes.
inline constexpr int kBankRecordsBeyond = 3;

// The mark a byte that no screen names gets: different for each record and offset.
std::uint8_t UnnamedMark(std::size_t record, std::size_t offset);

// A demo game with its files group-writable (as a BBS install keeps them, so a file the
// editor replaces is seen to keep its mode) and the marks: the player records' two
// reserved fields, the squadron records' last four bytes, bank records 100 and beyond,
// the monster file's header bytes outside the level counts and byte 58 of every
// monster; and the merge source, the monster file with some monsters renamed.
void EditorGame(const std::string& dir);

// The same game with values that no editor writes but a damaged file can hold, in the
// fields the screens show: real names at full capacity behind a length byte of 255,
// vaccines and influx doses of 255, the last login at -32768 (players 7, 23 and 38), the
// description lines of the monsters of level 1 at full capacity, and the Oracle's monster
// numbers at -32768. Every screen still draws them inside their fields.
void DamagedEditorGame(const std::string& dir);

// What the editor may write in a sound game: the news log, the player, bank, squadron,
// prison and base files in place, the monster file in place, the merged file and the
// merge log whole; the ship record as read.
const std::vector<FileRule>& EditorFileRules();

}  // namespace randomkeys
