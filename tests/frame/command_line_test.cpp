// The answers every program gives to a command line that asks for no work.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/exit_codes.h"
#include "frame/command_line_refusal.h"
#include "tests/support/captured_stderr.h"

namespace {

constexpr std::array<std::string_view, 1> kQuiet = {"--quiet"};
const frame::CommandLineHelp kHelp{"tool", "Usage: tool [--quiet] [FILE | LOCAL]", "\n  --quiet  less\n", kQuiet};

struct Outcome {
  std::optional<int> code;
  std::string out;
  std::string err;
};

Outcome Answer(const std::vector<std::string>& params) {
  const testsupport::CapturedStderr errors;
  ::testing::internal::CaptureStdout();
  const std::optional<int> code = frame::AnswerCommandLine(params, kHelp);
  return {code, ::testing::internal::GetCapturedStdout(), errors.Text()};
}

// The DOS parameters pass untouched; a dash and a letter, or two dashes and a name, is an
// option.
TEST(CommandLineTest, WhatCountsAsAnOption) {
  for (const std::string_view param : {"--help", "--x", "-x", "-Q", "-?", "--drive=C:=/x"}) {
    EXPECT_TRUE(frame::LooksLikeOption(param)) << param;
  }
  for (const std::string_view param : {"LOCAL", "L", "/NOVGA", "/?", "TNCONFIG.DAT", "-", "--", "-5", "", "a-b"}) {
    EXPECT_FALSE(frame::LooksLikeOption(param)) << param;
  }
}

TEST(CommandLineTest, HelpAndVersionAnswerOnStandardOutputAndUnknownOptionsAreRefused) {
  const Outcome help = Answer({"LOCAL", "--help"});
  EXPECT_EQ(help.code, fileio::exit_code::kNormal);
  EXPECT_EQ(help.out, "Usage: tool [--quiet] [FILE | LOCAL]\n\n  --quiet  less\n");
  EXPECT_EQ(help.err, "");

  const Outcome version = Answer({"--version"});
  EXPECT_EQ(version.code, fileio::exit_code::kNormal);
  EXPECT_EQ(version.out, "tool (Tarnhold Wars sysop tools) " + std::string(frame::ToolsVersion()) + "\n");
  EXPECT_NE(frame::ToolsVersion(), "unknown");  // the build names its version

  // --help wins over an unknown option beside it: asking is never refused.
  EXPECT_EQ(Answer({"--bogus", "--help"}).code, fileio::exit_code::kNormal);

  for (const std::vector<std::string>& params :
       {std::vector<std::string>{"--bogus"}, {"FILE", "-x"}, {"--quiet", "--Quiet"}, {"--help=all"}}) {
    const Outcome refused = Answer(params);
    EXPECT_EQ(refused.code, fileio::exit_code::kBadOption) << params.back();
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Usage: tool [--quiet] [FILE | LOCAL]\n");
  }

  // The program's own options and its DOS parameters are left for it to act on.
  for (const std::vector<std::string>& params :
       {std::vector<std::string>{}, {"--quiet"}, {"TNCONFIG.DAT", "/NOVGA"}, {"L", "-"}}) {
    const Outcome passed = Answer(params);
    EXPECT_FALSE(passed.code.has_value());
    EXPECT_EQ(passed.out + passed.err, "");
  }
}

}  // namespace
