#pragma once
// The health-check library's rules on a session's files, so that the random-key checks
// and the program that checks a sysop's directory hold one statement of what a sound
// game directory is.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamecheck/finding.h"
#include "gamecheck/game_image.h"
#include "tests/randomkeys/game_files.h"

namespace randomkeys {

// The regular files of a directory's state as a game image.
gamecheck::GameImage ImageOf(const GameFiles& files);

// A finding as one line: the file, the record when there is one, what is wrong.
std::string FindingText(const gamecheck::Finding& finding);

// The first finding of the library rule `rule` on `image` that `counts` (all of them when
// none is given), as one line; nothing when there is none.
std::optional<std::string> FirstFinding(std::string_view rule, const gamecheck::GameImage& image,
                                        const std::function<bool(const gamecheck::Finding&)>& counts = {});

}  // namespace randomkeys
