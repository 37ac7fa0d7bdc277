// Case-blind name comparison and DOS wildcard matching.
#include "fileio/dos_name_match.h"

#include <cstddef>

namespace fileio {

namespace {

// Glob matching with backtracking to the last `*`.
bool Glob(std::string_view pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for no characters at all. Its place and the name position are kept
      // so that a later mismatch can return here.
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // The last star takes one more character and matching resumes after it. For "*AB" against
      // "AAB", B fails on the second A, so the star takes the first A and "AB" then fits.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAscii(c);
  return result;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

bool MatchesDosWildcard(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  constexpr std::string_view kAnyExtension = ".*";
  // The name must have no dot, or "*.B.*" cut to "*.B" would wrongly take "X.B". For "README",
  // "*.*" fails above and is retried as "*".
  if (pattern.size() >= kAnyExtension.size() && pattern.ends_with(kAnyExtension) &&
      name.find('.') == std::string_view::npos) {
    return Glob(pattern.substr(0, pattern.size() - kAnyExtension.size()), name);
  }
  return false;
}

}  // namespace fileio
