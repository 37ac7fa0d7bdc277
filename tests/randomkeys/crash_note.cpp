#include "tests/randomkeys/crash_note.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define TARN_WITH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define TARN_WITH_SANITIZER 1
#endif
#endif

#ifdef TARN_WITH_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

#ifdef TARN_WITH_SANITIZER
// A report of undefined behaviour ends the process through abort(), which the note
// catches; the runtime's own way out is a bare _exit that passes every hook.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }
#endif

namespace randomkeys {

namespace {

// Written from a signal handler: a fixed buffer, no allocation.
char noteLine[512];
volatile std::sig_atomic_t noteLength = 0;

void WriteNote() {
  const auto length = static_cast<std::size_t>(noteLength);
  if (length == 0) return;
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, noteLine, length);
}

void OnFatalSignal(int signal) {
  WriteNote();
  // The handler was installed to run once: the signal raised again takes its default way.
  std::raise(signal);
}

void InstallOnce() {
  static const bool installed = [] {
#ifdef TARN_WITH_SANITIZER
    // The sanitizers catch the faults themselves and end the process through this.
    __sanitizer_set_death_callback(&WriteNote);
    const int signals[] = {SIGABRT};
#else
    const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif
    struct sigaction action {};
    action.sa_handler = &OnFatalSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : signals) sigaction(signal, &action, nullptr);
    return true;
  }();
  (void)installed;
}

}  // namespace

CrashNote::CrashNote(std::string_view line) {
  InstallOnce();
  const std::size_t length = std::min(line.size(), sizeof noteLine - 1);
  noteLength = 0;
  std::memcpy(noteLine, line.data(), length);
  noteLine[length] = '\n';
  noteLength = static_cast<std::sig_atomic_t>(length + 1);
}

CrashNote::~CrashNote() { noteLength = 0; }

}  // namespace randomkeys
