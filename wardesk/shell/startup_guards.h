#pragma once
// The editor's start-up guards: the tournament lock-out (with the game's tournament
// penalty) and the missing-files check. Each returns when the editor may go on and
// otherwise ends the program through fileio::Halt with exit code 0. The clock guard is
// part of the day count (common/day_count.h).
#include "wardesk/context/program_context.h"

namespace wardesk {

// Reads the tournament flag of the player file. While a tournament game runs, the editor
// may start only in the directory that holds the hidden marker "OW1.DOS": there it is
// locked out (a message, three lines in the news log, the end); anywhere else the
// tournament penalty follows. Runs before the title screen, while output is still a
// stream of lines.
void CheckTournamentLock(ProgramContext& ctx);

// The game's tournament penalty: four lines in the news log, fifteen game files emptied
// (missing ones created empty), a message, the end. Its file steps are not checked.
[[noreturn]] void TournamentPenalty(ProgramContext& ctx);

// Tests each game file for presence; when any is missing, lists every missing one in a
// box under a red notice and ends the program. Runs on the base screen.
void CheckGameFiles(ProgramContext& ctx);

}  // namespace wardesk
