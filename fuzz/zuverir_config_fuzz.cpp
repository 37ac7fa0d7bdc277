// The tournament program's settings file "ZUVERIR.DAT" on any bytes. Input: the file.
//
// Checked: it reads without error; every value is at most 80 characters, upper case,
// holds no "|" and no blank at its start, nor at its end unless the cut to 80 characters
// fell there; loading a file that is there leaves its bytes alone; the saved file is the
// twelve bare lines, and read again it gives the same values (a cut value without the
// blanks it ended in).
#include <string>

#include "fuzz/fuzz_check.h"
#include "zuverir/zuverir_config.h"

namespace {

constexpr const char* kSettingsFile = "ZUVERIR.DAT";

void CheckValue(const std::string& value, int item) {
  const std::string which = "item " + std::to_string(item + 1) + ": \"" + value + "\"";
  FUZZ_CHECK(value.size() <= zuverir::kMaxValueLength, which);
  FUZZ_CHECK(value.find('|') == std::string::npos, which);
  for (const char c : value) FUZZ_CHECK(!(c >= 'a' && c <= 'z'), which);
  // Blanks are taken off both ends before the cut to 80 characters, so only a cut value
  // may end in one.
  if (!value.empty()) {
    FUZZ_CHECK(value.front() != ' ' && value.front() != '\t', which);
    FUZZ_CHECK(value.size() == zuverir::kMaxValueLength || (value.back() != ' ' && value.back() != '\t'), which);
  }
}

std::string WithoutTrailingBlanks(std::string value) {
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InScratchDirectory scratch;
  fuzz::WriteWholeFile(kSettingsFile, data, size);
  const std::string original(reinterpret_cast<const char*>(data), size);

  const zuverir::ZuverirConfig config = zuverir::LoadZuverirFile(kSettingsFile);
  FUZZ_CHECK(fuzz::ReadWholeFile(kSettingsFile) == original, "loading changed the file");
  for (int item = 0; item < zuverir::kConfigItemCount; ++item) CheckValue(config[item], item);

  zuverir::SaveZuverirFile(config, kSettingsFile);
  FUZZ_CHECK(fuzz::ReadWholeFile(kSettingsFile) == zuverir::BareFileText(config), "the saved file");
  const zuverir::ZuverirConfig again = zuverir::ReadZuverirFile(kSettingsFile);
  for (int item = 0; item < zuverir::kConfigItemCount; ++item) {
    FUZZ_CHECK(again[item] == WithoutTrailingBlanks(config[item]), "item " + std::to_string(item + 1) + " saved as \"" + config[item] +
                                                "\" reads back as \"" + again[item] + "\"");
  }
  return 0;
}
