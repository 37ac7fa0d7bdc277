#pragma once
// One thing wrong with a game directory: where it is, what it is, and how it is mended.
#include <string>

namespace gamecheck {

struct Finding {
  std::string file;   // DOS name in upper case, "USERFILE.TN"
  int record = -1;    // the record (player number, monster slot, base number...); -1: the whole file
  std::string what;   // what is wrong, one short sentence, without the file or record
  std::string mend;   // which editor command mends it, e.g. "wardesk: Players, record 12, S (squadron)"

  friend bool operator==(const Finding&, const Finding&) = default;
};

}  // namespace gamecheck
