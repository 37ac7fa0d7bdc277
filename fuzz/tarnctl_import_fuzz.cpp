// tarnctl's import on any document, into a demo world. Input: the document's bytes.
//
// Checked: the run ends with 0 (imported) or 66 (refused); a refusal names each error by
// its path in the document (a top-level key of it, or "$" for the whole) and leaves every
// file of the game as it was; an import that went through can be exported and imported
// again, changing nothing more.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fileio/journal.h"
#include "fuzz/fuzz_check.h"
#include "tarnctl/field_values.h"
#include "tarnctl/tarnctl.h"
#include "tools/tarnworld/demo_world.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kGame = "game";

using Files = std::map<std::string, std::string>;

Files GameFiles() {
  Files files;
  for (const fs::directory_entry& entry : fs::directory_iterator(kGame)) {
    if (entry.is_regular_file()) files[entry.path().filename()] = fuzz::ReadWholeFile(entry.path().c_str());
  }
  return files;
}

// The demo world as it was first written: made once, put back after every import.
const Files& Pristine() {
  static const Files files = [] {
    worldgen::WriteDemoWorld(kGame, {});
    return GameFiles();
  }();
  return files;
}

void PutBack(const Files& now) {
  for (const auto& [name, bytes] : now) {
    const auto original = Pristine().find(name);
    if (original == Pristine().end()) {
      fs::remove(fs::path(kGame) / name);
    } else if (original->second != bytes) {
      fuzz::WriteWholeFile((fs::path(kGame) / name).c_str(),
                           reinterpret_cast<const std::uint8_t*>(original->second.data()), original->second.size());
    }
  }
  fs::remove_all(fs::path(kGame) / fileio::kJournalFolder);
}

struct Outcome {
  int exitCode;
  std::string out, err;
};

Outcome Run(const std::vector<std::string>& args, const std::string& input) {
  Outcome outcome{-1, {}, {}};
  const tarnctl::Streams io{[&](std::string_view text) { outcome.out += text; },
                            [&](std::string_view text) { outcome.err += text; }, [&] { return input; }};
  outcome.exitCode = tarnctl::RunTarnctl(args, io);
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InScratchDirectory scratch;
  Pristine();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const Outcome imported = Run({"-C", kGame, "import", "-"}, input);
  FUZZ_CHECK(imported.exitCode == 0 || imported.exitCode == tarnctl::kInvalidValue, imported.err);
  if (imported.exitCode != 0) {
    const tarnctl::Json document = tarnctl::Json::parse(input, nullptr, false);
    std::size_t at = 0;
    for (std::size_t end; (end = imported.err.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = imported.err.substr(at, end - at);
      if (line == "tarnctl: refused, nothing written") continue;
      FUZZ_CHECK(line.rfind("tarnctl: ", 0) == 0, line);
      const std::string path = line.substr(9);
      bool named = path.rfind("$: ", 0) == 0;
      if (document.is_object()) {
        for (const auto& [key, value] : document.items()) {
          named =
              named || path.rfind(key + ":", 0) == 0 || path.rfind(key + "[", 0) == 0 || path.rfind(key + ".", 0) == 0;
        }
      }
      FUZZ_CHECK(named, "an error without its path: " + line);
    }
    FUZZ_CHECK(GameFiles() == Pristine(), "a refused import changed a file");
    return 0;
  }
  // What went in comes out, and goes in again as it is.
  const Outcome exported = Run({"-C", kGame, "export"}, "");
  FUZZ_CHECK(exported.exitCode == 0, exported.err);
  const Outcome again = Run({"-C", kGame, "import", "-"}, exported.out);
  FUZZ_CHECK(again.exitCode == 0 && again.out == "0 record(s) changed\n", again.out + again.err);
  PutBack(GameFiles());
  return 0;
}
