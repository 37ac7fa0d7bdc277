#include "griddump/griddump.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fileio/dos_name_match.h"
#include "fileio/exit_codes.h"
#include "fileio/file_identity.h"
#include "fileio/on_disk_spelling.h"
#include "fileio/read_only_file.h"
#include "fileio/run_time_error.h"
#include "fileio/text_file.h"
#include "frame/command_line_refusal.h"
#include "maps/map_file.h"
#include "maps/map_listing.h"

namespace griddump {

namespace {

using console::line::LineOutput;

enum Colour : int {
  kGreen = 2, kMagenta = 5, kLightGrey = 7, kLightGreen = 10, kLightRed = 12, kWhite = 15,
};

struct HelpLine {
  int colour;
  std::string_view text;
};

constexpr std::array<HelpLine, 9> kHelp = {{
    {kLightRed, "GRIDDUMP requires two paramters.  The first parameter is the name of the"},
    {kLightRed, "map file (ie: VUVIRED.TN) and the second parameter is the name of the file"},
    {kLightRed, "the you want to output to (VUVIRED.TXT).  For example:"},
    {kLightRed, ""},
    {kWhite, "C:\\TARN\\GRIDDUMP vuvired.tn vuvired.txt"},
    {kWhite, ""},
    {kLightRed, "If you want to add printer formfeeds directly to the output file, add a"},
    {kLightRed, "third parameter of \"formfeed\"."},
    {kLightRed, ""},
}};

constexpr std::string_view kUsage = "Usage: griddump [--drive X:=DIR]... MAPFILE OUTFILE [formfeed]";

constexpr std::string_view kHelpDetails =
    "\n"
    "Writes every level of the map MAPFILE as a numbered grid of glyphs to OUTFILE\n"
    "(CR LF line ends, CP437 bytes); a third parameter puts a form feed before each\n"
    "level.\n"
    "\n"
    "  --drive X:=DIR    where the drive letter X: of a DOS path is on this machine\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Exit codes: 0 the listing written (or fewer than two parameters: the help\n"
    "screen); 1 a command line refused; 2 or 3 the map not found; 5 the output file\n"
    "is the map; 65 not a map; else the run-time error number of the file step that\n"
    "failed.\n";

// CP437 196 and 175: a short rule and an arrow pointing at the file name.
constexpr std::string_view kArrow = "\xC4\xAF ";

// The record size of the map test: the size is counted in 128-byte units.
constexpr std::size_t kSizeUnit = 128;

void WriteBanner(LineOutput& out) {
  out.WriteLine();
  out.TextColor(kLightGreen);
  out.WriteLine();
  out.Write("GRIDDUMP.EXE -- ");
  out.TextColor(kGreen);
  out.WriteLine("TARN Automatic Map Output Utility v1.00");
  out.WriteLine();
}

// --help and --version are answered. Otherwise the parameters are DOS names and a word,
// and the program takes no options: one would be read as a map or output name.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& params) {
  if (const std::optional<int> answered = frame::AnswerCommandLine(params, {"griddump", kUsage, kHelpDetails})) {
    return answered;
  }
  if (std::ranges::any_of(params, [](const std::string& p) { return p.starts_with('-'); })) {
    return frame::RefuseCommandLine(kUsage);
  }
  return std::nullopt;
}

// A refusal: an empty line, the message in light red, an empty line, then light grey; the
// run ends with `exitCode`, so that a batch file can tell it from a listing written.
int Refuse(LineOutput& out, const std::string& message, int exitCode) {
  out.WriteLine();
  out.TextColor(kLightRed);
  out.WriteLine(message);
  out.WriteLine();
  out.TextColor(kLightGrey);
  return exitCode;
}

void WriteFileLine(LineOutput& out, std::string_view label, const std::string& name) {
  out.TextColor(kMagenta);
  out.Write(label);
  out.Write(kArrow);
  out.TextColor(kWhite);
  out.WriteLine(name);
}

}  // namespace

int RunGriddump(LineOutput& out, const std::vector<std::string>& params) {
  if (const std::optional<int> answered = AnswerCommandLine(params)) return *answered;
  WriteBanner(out);
  if (params.size() < 2) {
    for (const HelpLine& line : kHelp) {
      out.TextColor(line.colour);
      out.WriteLine(line.text);
    }
    out.TextColor(kLightGrey);
    return 0;
  }
  const std::string map = fileio::UpperAscii(params[0]);
  const std::string output = fileio::UpperAscii(params[1]);
  // Any third parameter asks for form feeds, but only when it is the last one.
  const bool formFeeds = params.size() == 3;

  const std::string mapSpelling = fileio::OnDiskSpelling(map);
  WriteFileLine(out, "Reading Map ", mapSpelling);

  // The map is opened once: its open gives the size the map test needs, and one read
  // takes every level.
  fileio::ReadOnlyFile mapFile;
  if (int error = fileio::ReadOnlyFile::TryOpen(map, mapFile)) {
    return Refuse(out, "Input map " + mapSpelling + " was not found in this current directory!", error);
  }
  const auto sizeIn128 = static_cast<std::uint32_t>(std::min<std::uint64_t>(mapFile.Length() / kSizeUnit, UINT32_MAX));
  if (!maps::AcceptsAsMap(map, maps::NameRule::kAnywhere, sizeIn128)) {
    return Refuse(out, "Input map " + mapSpelling + " is not a valid Tarnhold map!", fileio::exit_code::kNotAMap);
  }

  // Creating the output would empty the map before a level of it was read. Whatever name
  // reaches the map (another spelling or path, a symlink, a hard link) is refused, as DOS
  // refuses to open for writing what cannot be written: access denied.
  if (fileio::IsSameFile(map, output)) {
    return Refuse(out, "Output file " + fileio::OnDiskSpelling(output) + " is the input map " + mapSpelling + "; nothing written!",
                  fileio::error::kAccessDenied);
  }

  std::vector<std::uint8_t> mapBytes;
  if (int error = mapFile.TryReadStart(maps::kFiveLevelMapBytes, mapBytes)) {
    throw fileio::RunTimeError(error, "run-time error " + std::to_string(error) + " reading " + mapFile.HostPath());
  }
  mapFile = fileio::ReadOnlyFile();  // closed: nothing more is read from it

  WriteFileLine(out, "Writing Map ", fileio::OnDiskSpelling(output));
  // Created only now that the map passed its checks; a listing is a report that can be
  // made again, so it is replaced whole but not flushed to the disk.
  fileio::TextWriter listing = fileio::TextWriter::CreateReport(output);
  // A name that carries its directory shows it as the disk spells it.
  const bool carriesDirectory = map.find_first_of("/\\:") != std::string::npos;
  maps::WriteMapListing(listing, map, carriesDirectory ? mapSpelling : map, maps::NameRule::kAnywhere,
                        formFeeds ? maps::kFormFeed : ' ', mapBytes);
  listing.Close();

  out.WriteLine();
  out.TextColor(kLightGrey);
  return 0;
}

}  // namespace griddump
