#pragma once
// Switching the game directory into tournament mode and back: the hidden marker "OW1.DOS"
// in the current directory, the tournament file "ZUVERIR.TN" and the tournament flag in
// record 0 of the player file, each change logged in the news log.
#include <string_view>

#include "zuverir/zuverir_context.h"

namespace zuverir {

inline constexpr std::string_view kTournamentMarker = "OW1.DOS";
inline constexpr std::string_view kTournamentFileName = "ZUVERIR.TN";

enum class TournamentChange { kInitialize, kDeinitialize };

// The screen that asks for C (or Esc, which changes nothing), makes the change with its
// progress lines, and waits for a key before the screen beneath comes back. Initialising
// creates the marker (hidden) and the tournament file, appends the news record (making
// the news log when it is missing) and sets the flag; when the player file cannot be
// opened it says that the flag could not be set. De-initialising deletes the marker and
// the tournament file where they exist, clears the flag (a player file that cannot be
// opened is skipped) and appends its news record. Every other file failure is a
// run-time error.
void SetTournamentState(ZuverirContext& ctx, TournamentChange change);


}  // namespace zuverir
