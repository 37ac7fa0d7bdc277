#pragma once
// How a DOS name meets a host file name: letters compare without regard to case, and
// a search pattern may hold the DOS wildcards `*` and `?`.
#include <string_view>

namespace fileio {

// Equal when upper-casing the ASCII letters of both makes them equal. Other bytes must
// match exactly: host names are UTF-8, so folding bytes above 127 as CP437 letters
// would make different names look alike.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Matches a whole file name against a pattern without regard to case: `*` stands for
// any run of characters, `?` for exactly one. As in DOS, a pattern ending in ".*" also
// takes names without an extension, so "*.*" takes every name.
bool MatchesDosWildcard(std::string_view pattern, std::string_view name);

}  // namespace fileio
