#pragma once
// The bench sessions of the base, wasteland and map editors and of the tournament
// program's menus.
#include <vector>

#include "bench/session.h"

namespace bench {

std::vector<Session> EditorBenchSessions();

}  // namespace bench
