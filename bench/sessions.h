#pragma once
// The scripted sessions the terminal byte counts are taken on, one per program screen
// worth measuring. A new screen is a new entry: a name, how to run the program, and its
// steps of keys.
#include <vector>

#include "bench/session.h"

namespace bench {

const std::vector<Session>& BenchSessions();

}  // namespace bench
