#include "fuzz/fuzz_check.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz {

namespace {

// Never destroyed: the handler that removes the scratch directory runs at exit, after
// ordinary statics may already be gone.
std::string& ScratchPath() {
  static auto* path = new std::string;
  return *path;
}

std::string& StartPath() {
  static auto* path = new std::string;
  return *path;
}

void ReturnToStart() {
  if (!StartPath().empty()) {
    std::error_code ignored;
    std::filesystem::current_path(StartPath(), ignored);
  }
}

void RemoveScratch() {
  ReturnToStart();
  std::error_code ignored;
  std::filesystem::remove_all(ScratchPath(), ignored);
}

}  // namespace

void Fail(const char* file, int line, const char* what, const std::string& detail) {
  ReturnToStart();
  std::fprintf(stderr, "%s:%d: property broken: %s%s%s\n", file, line, what,
               detail.empty() ? "" : ": ", detail.c_str());
  std::abort();
}

InScratchDirectory::InScratchDirectory() {
  if (ScratchPath().empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarn-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail(__FILE__, __LINE__, "mkdtemp", pattern);
    ScratchPath() = pattern;
    std::atexit(RemoveScratch);
  }
  StartPath() = std::filesystem::current_path().string();
  std::filesystem::current_path(ScratchPath());
}

InScratchDirectory::~InScratchDirectory() { ReturnToStart(); }

void WriteWholeFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) Fail(__FILE__, __LINE__, "cannot write the scratch file", name);
}

std::string ReadWholeFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) Fail(__FILE__, __LINE__, "cannot read the scratch file", name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz
