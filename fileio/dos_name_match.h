#pragma once
// How a DOS name meets a host file name: letters compare without regard to case, and
// a search pattern may hold the DOS wildcards `*` and `?`.
#include <string>
#include <string_view>

namespace fileio {

// DOS upper case: a to z become A to Z; every other byte stays as it is (host names are
// UTF-8, the game's texts CP437, and neither is folded above 127).
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
std::string UpperAscii(std::string_view text);

// Equal when upper-casing the ASCII letters of both makes them equal. Other bytes must
// match exactly: host names are UTF-8, so folding bytes above 127 as CP437 letters
// would make different names look alike.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Matches a whole file name against a pattern without regard to case: `*` stands for
// any run of characters, `?` for exactly one. As in DOS, a pattern ending in ".*" also
// takes names without an extension, so "*.*" takes every name.
bool MatchesDosWildcard(std::string_view pattern, std::string_view name);

}  // namespace fileio
