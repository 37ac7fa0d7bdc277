#include "tarncheck/tarncheck.h"

#include <array>

#include "fileio/exit_codes.h"
#include "fileio/halt.h"
#include "gamecheck/check_game.h"
#include "tarncheck/arguments.h"
#include "tarncheck/game_directory.h"
#include "tarncheck/game_image_reader.h"
#include "tarncheck/report_lines.h"

namespace tarncheck {

namespace {

constexpr std::array<std::string_view, 14> kUsage = {
    "TARNCHECK -- a read-only health check of a Tarnhold game directory",
    "",
    "Usage: tarncheck [--drive X:=DIR]... [--quiet] [GAMEDIR]",
    "",
    "Reads every file of GAMEDIR (without one: the game directory that TNCONFIG.DAT in the",
    "current directory names) and writes one line for each fault found: the file, the",
    "record, what is wrong and which editor command mends it. Nothing is written.",
    "",
    "  --quiet, -q       the count of findings alone",
    "  --drive X:=DIR    where the drive letter X: of a DOS path is on this machine",
    "  --help, -h        this text",
    "",
    "Exit code: 0 sound, 1 findings (or a command line refused), else the run-time error",
    "number of a file that cannot be read.",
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

}  // namespace

int RunTarncheck(const ReportOutput& output, const std::vector<std::string>& params) {
  const Arguments args = ParseArguments(params);
  if (!args.error.empty()) {
    output.write(args.error + "; tarncheck --help shows how to call it\n");
    return kBadArguments;
  }
  if (args.help) {
    WriteUsage(output);
    return kSound;
  }

  const gamecheck::GameImage image = ReadGameImage(ChosenDirectory(output, args));
  const std::vector<gamecheck::Finding> findings = gamecheck::CheckGame(image);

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
