#include "tarncheck/tarncheck.h"

#include <array>

#include "fileio/directory_read.h"
#include "fileio/dos_attributes.h"
#include "fileio/exit_codes.h"
#include "fileio/file_ops.h"
#include "fileio/halt.h"
#include "frame/command_line_refusal.h"
#include "gamecheck/check_game.h"
#include "gamecheck/file_bounds.h"
#include "tarncheck/arguments.h"
#include "tarncheck/game_directory.h"
#include "tarncheck/game_image_reader.h"
#include "tarncheck/report_lines.h"

namespace tarncheck {

namespace {

constexpr std::string_view kUsageLine = "Usage: tarncheck [--drive X:=DIR]... [--quiet] [--json] [GAMEDIR]";

constexpr std::array<std::string_view, 17> kUsage = {
    "TARNCHECK -- a read-only health check of a Tarnhold game directory",
    "",
    kUsageLine,
    "",
    "Reads the game files of GAMEDIR (without one: the game directory that",
    "TNCONFIG.DAT in the current directory names) and writes one line for each fault",
    "found: the file, the record, what is wrong and which editor command mends it.",
    "Nothing is written.",
    "",
    "  --quiet, -q       the count of findings alone",
    "  --json            the findings as one JSON document",
    "  --drive X:=DIR    where the drive letter X: of a DOS path is on this machine",
    "  --help, -h        this text",
    "  --version         the version",
    "",
    "Exit code: 0 sound, 1 findings (or a command line refused), else the run-time",
    "error number of a file that cannot be read.",
};

void WriteUsage(const ReportOutput& output) {
  std::string text;
  for (const std::string_view line : kUsage) {
    text += line;
    text += '\n';
  }
  output.write(text);
}

// The game directory's prefix; a configuration that ends the run is first explained.
std::string ChosenDirectory(const ReportOutput& output, const Arguments& args) {
  try {
    return GameDirectoryPrefix(args.gameDir);
  } catch (const fileio::HaltRequest& halt) {
    if (halt.code == fileio::exit_code::kConfigNotFound) {
      output.write("TNCONFIG.DAT is not in the current directory: name the game directory, "
                   "tarncheck GAMEDIR\n");
    } else {
      output.write("TNCONFIG.DAT cannot be read: its entries end the game's reader with code " +
                   std::to_string(halt.code) + "\n");
    }
    throw;
  }
}

// The tournament program keeps its settings "ZUVERIR.DAT" and its marker "OW1.DOS" in the
// directory it is run from, which is where the game is run and where the editor's
// lock-out looks for the marker: the current directory when TNCONFIG.DAT there names the
// game directory, else the directory named. The marker counts only with its hidden mark.
void TakeTournamentFiles(gamecheck::GameImage& image, const Arguments& args, const std::string& gamePrefix) {
  const std::string runPrefix = args.gameDir ? gamePrefix : std::string();
  constexpr std::string_view kSettings = "ZUVERIR.DAT";
  constexpr std::string_view kMarker = "OW1.DOS";
  image.erase(std::string(kSettings));
  image.erase(std::string(kMarker));
  if (fileio::FilePresent(runPrefix + std::string(kSettings))) {
    image.emplace(kSettings, fileio::ReadFileStart(runPrefix + std::string(kSettings),
                                                   gamecheck::ReadBoundOf(kSettings)->BytesToRead()));
  }
  const std::string marker = runPrefix + std::string(kMarker);
  if (fileio::FilePresent(marker) && fileio::IsHidden(marker)) image.emplace(kMarker, std::vector<std::uint8_t>{});
}

}  // namespace

int RunTarncheck(const ReportOutput& output, const std::vector<std::string>& params) {
  const Arguments args = ParseArguments(params);
  if (!args.error.empty()) {
    // Refused on standard error before anything is read, as every program refuses one.
    return frame::RefuseCommandLine(args.error + "; tarncheck --help shows how to call it\n" + std::string(kUsageLine));
  }
  if (args.help) {
    WriteUsage(output);
    return kSound;
  }
  if (args.version) {
    output.write("tarncheck (Tarnhold Wars sysop tools) " + std::string(frame::ToolsVersion()) + "\n");
    return kSound;
  }

  const std::string gamePrefix = ChosenDirectory(output, args);
  gamecheck::GameImage image = ReadGameImage(gamePrefix);
  TakeTournamentFiles(image, args, gamePrefix);
  const std::vector<gamecheck::Finding> findings = gamecheck::CheckGame(image);

  if (args.json) {
    output.write(FindingsDocument(findings));
    return findings.empty() ? kSound : kFindings;
  }
  std::string report;
  if (!args.quiet) {
    for (const gamecheck::Finding& finding : findings) report += FindingLine(finding, output.colour);
  }
  report += CountLine(findings.size(), output.colour);
  output.write(report);
  return findings.empty() ? kSound : kFindings;
}

frame::ProgramBody TarncheckBody(ReportOutput output) {
  return [output = std::move(output)](console::line::LineOutput&, const std::vector<std::string>& params) {
    return RunTarncheck(output, params);
  };
}

}  // namespace tarncheck
