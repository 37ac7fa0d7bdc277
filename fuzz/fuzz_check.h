#pragma once
// What every fuzz target shares: the entry point libFuzzer calls, a check that stops the
// run on a broken property (libFuzzer keeps the input that broke it), and a scratch
// directory for the targets that read files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Reports the broken property and aborts, back in the directory the run started in (so
// that libFuzzer writes the input that broke it where it was asked to).
[[noreturn]] void Fail(const char* file, int line, const char* what, const std::string& detail);

// While one lives, the current directory is the process's scratch directory, made on
// first use and removed when the process ends normally; the file layer takes plain names
// from there. The directory the run started in is current again afterwards, so that
// libFuzzer's own paths keep their meaning.
class InScratchDirectory {
 public:
  InScratchDirectory();
  ~InScratchDirectory();
  InScratchDirectory(const InScratchDirectory&) = delete;
  InScratchDirectory& operator=(const InScratchDirectory&) = delete;
};

// Writes `size` bytes as the file `name` of the current directory, replacing it.
void WriteWholeFile(const char* name, const std::uint8_t* data, std::size_t size);
std::string ReadWholeFile(const char* name);

}  // namespace fuzz

#define FUZZ_CHECK(condition, detail)                                     \
  do {                                                                    \
    if (!(condition)) ::fuzz::Fail(__FILE__, __LINE__, #condition, (detail)); \
  } while (false)
