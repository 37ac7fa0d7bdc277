#pragma once
// The command lines that ask a program for no work: `--help` and `--version` are answered
// on standard output, and an option the program does not know is refused before anything
// is touched: its usage line goes to standard error, where a batch file's redirected
// output does not swallow it, and the run ends with the exit code of a refused option.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

// What a program says about its own command line.
struct CommandLineHelp {
  std::string_view program;  // "wardesk", as --version names it
  std::string_view usage;    // the usage line, also the refusal's text
  std::string_view details;  // what --help prints after the usage: options, exit codes
  // Options the program takes besides --help and --version ("--quiet"); each is left in
  // the parameters for the program to act on.
  std::span<const std::string_view> options = {};
};

// The version of the tool set, as --version prints it.
std::string_view ToolsVersion();

// True for a parameter written as an option: "--" and a name, or "-" and a letter. The
// DOS parameters ("LOCAL", "/NOVGA", a file name) are none.
bool LooksLikeOption(std::string_view param);

// Answers a command line that asks for no work: with "--help" among `params`, writes the
// usage and the details to standard output; with "--version", one line naming the program
// and the version; both return 0. An option that is not one of `help.options` is refused
// (RefuseCommandLine). Otherwise returns nothing and the program runs.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& params, const CommandLineHelp& help);

// Writes `usage` and a line end to standard error; returns fileio::exit_code::kBadOption.
int RefuseCommandLine(std::string_view usage);

}  // namespace frame
