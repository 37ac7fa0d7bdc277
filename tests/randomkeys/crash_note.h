#pragma once
// A line written to stderr if the process dies in the middle of a session (a fatal
// signal, or a sanitizer's report), so that the session that killed it can be replayed
// alone.
#include <string_view>

namespace randomkeys {

class CrashNote {
 public:
  // The line stands until the note is destroyed; notes do not nest.
  explicit CrashNote(std::string_view line);
  ~CrashNote();
  CrashNote(const CrashNote&) = delete;
  CrashNote& operator=(const CrashNote&) = delete;
};

}  // namespace randomkeys
