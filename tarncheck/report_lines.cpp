#include "tarncheck/report_lines.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "console/glyphs.h"
#include "maps/map_names.h"

namespace tarncheck {

namespace {

constexpr std::string_view kPlaceColour = "\x1b[1;36m";   // bold cyan: the file and record
constexpr std::string_view kMendColour = "\x1b[2m";       // dim: the editor command
constexpr std::string_view kSoundColour = "\x1b[1;32m";   // bold green: nothing found
constexpr std::string_view kFoundColour = "\x1b[1;33m";   // bold yellow: the count of findings
constexpr std::string_view kReset = "\x1b[0m";

// `text` in `sgr` on a terminal, the colours reset after it.
std::string Painted(std::string_view text, std::string_view sgr, bool colour) {
  if (!colour) return std::string(text);
  std::string painted(sgr);
  painted += text;
  painted += kReset;
  return painted;
}

// The texts are CP437, as the records hold them, and are shown as the screen shows them:
// a control byte from a damaged record becomes its glyph, never a cursor move or the
// start of an escape sequence.
std::string Printable(std::string_view text) { return console::Cp437ToUtf8(text); }

// A map's findings count its levels, not records: "KESSARN.MAP level 1".
bool IsMapName(const std::string& file) {
  return file.ends_with(".MAP") || maps::IsIndoorMap(file, maps::NameRule::kWholeName);
}

}  // namespace

bool WantsColour(bool stdoutIsTerminal, const char* term, const char* noColor) {
  if (!stdoutIsTerminal) return false;
  if (noColor != nullptr && noColor[0] != '\0') return false;
  return term != nullptr && std::string_view(term) != "dumb" && term[0] != '\0';
}

std::string FindingLine(const gamecheck::Finding& finding, bool colour) {
  std::string place = Printable(finding.file);
  if (finding.record >= 0) {
    place += (IsMapName(finding.file) ? " level " : " record ") + std::to_string(finding.record);
  }
  std::string line = Painted(place + ":", kPlaceColour, colour);
  line += " " + Printable(finding.what);
  if (!line.ends_with('.') && !line.ends_with('!') && !line.ends_with('?')) line += '.';
  if (!finding.mend.empty()) line += " " + Painted("Mend: " + Printable(finding.mend), kMendColour, colour);
  line += '\n';
  return line;
}

std::string CountLine(std::size_t findings, bool colour) {
  if (findings == 0) return Painted("No findings: the game directory is sound.", kSoundColour, colour) + "\n";
  const std::string count = std::to_string(findings) + (findings == 1 ? " finding." : " findings.");
  return Painted(count, kFoundColour, colour) + "\n";
}

std::string FindingsDocument(const std::vector<gamecheck::Finding>& findings) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const gamecheck::Finding& finding : findings) {
    list.push_back(
        {{"file", console::Cp437ToUtf8(finding.file)},
         {"record", finding.record < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(finding.record)},
         {"what", console::Cp437ToUtf8(finding.what)},
         {"mend", console::Cp437ToUtf8(finding.mend)}});
  }
  return nlohmann::ordered_json{{"findings", list}, {"count", findings.size()}}.dump(2) + "\n";
}

}  // namespace tarncheck
