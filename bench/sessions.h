#pragma once
// The scripted sessions the terminal byte counts are taken on, one per program screen
// worth measuring. A new screen is a new entry: a name, how to run the program, and its
// steps of keys.
#include <string_view>
#include <vector>

#include "bench/session.h"

namespace bench {

// The end of the label of a step that changes one field of an editor's record: the test
// holds such a step to the bytes its changed cells need.
inline constexpr std::string_view kOneFieldChange = "one field changed";

const std::vector<Session>& BenchSessions();

}  // namespace bench
