// The layers: every #include of the product folders goes to a folder that layers.txt
// lets it include, so a lower layer never includes a higher one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layers/layer_table.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Lines(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += "  " + problem + "\n";
  return text;
}

TEST(LayerTable, IsWellFormedAndHasNoCycle) {
  std::vector<std::string> problems;
  const layers::LayerTable table = layers::ParseLayerTable(ReadText(TARN_SOURCE_DIR "/layers.txt"), problems);
  ASSERT_FALSE(table.folders.empty()) << "layers.txt is missing or empty";
  for (const std::string& folder : table.folders) layers::ReachableFolders(table, folder, problems);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(LayerTable, EveryIncludeOfTheProductGoesDownward) {
  std::vector<std::string> problems;
  const layers::LayerTable table = layers::ParseLayerTable(ReadText(TARN_SOURCE_DIR "/layers.txt"), problems);
  ASSERT_TRUE(problems.empty()) << Lines(problems);
  problems = layers::CheckIncludes(TARN_SOURCE_DIR, table);
  EXPECT_TRUE(problems.empty()) << "includes against the direction of layers.txt:\n" << Lines(problems);
}

TEST(LayerTable, EveryProductLibraryLinksOnlyLowerLayers) {
  std::vector<std::string> problems;
  const layers::LayerTable table = layers::ParseLayerTable(ReadText(TARN_SOURCE_DIR "/layers.txt"), problems);
  ASSERT_TRUE(problems.empty()) << Lines(problems);
  const std::string links = ReadText(TARN_BINARY_DIR "/layer_links.txt");
  ASSERT_NE(links.find("tarn_fileio"), std::string::npos) << "the build wrote no layer_links.txt";
  problems = layers::CheckLinks(links, table);
  EXPECT_TRUE(problems.empty()) << "links against the direction of layers.txt:\n" << Lines(problems);
}

TEST(LayerTable, CheckLinksFindsAnUpwardLink) {
  std::vector<std::string> problems;
  const layers::LayerTable table = layers::ParseLayerTable("low:\nmid: low\nhigh: mid\n", problems);
  EXPECT_TRUE(layers::CheckLinks("high: mid low  # a\nmid: low  # b\ntests/x: high  # c\n", table).empty());
  EXPECT_EQ(layers::CheckLinks("low: mid  # a\nmid: high  # b\n", table).size(), 2u);
}

// The check itself, on a small tree: the console below the game, the game below a program.
const char* const kSmallTable =
    "console:\n"
    "game:     console   # the game draws\n"
    "program:  game\n"
    "          console\n";

struct IncludeCase {
  const char* file;
  const char* text;
  bool allowed;
};

TEST(LayerTable, CheckFindsAnUpwardIncludeAndAcceptsDownwardOnes) {
  const IncludeCase cases[] = {
      {"game/rules.cpp", "#include \"console/screen.h\"\n", true},    // one layer down
      {"program/main.cpp", "#include \"console/screen.h\"\n", true},  // listed after a break
      {"program/main.cpp", "#include \"game/rules.h\"\n#include <map>\n", true},
      {"game/rules.cpp", "#include \"rules.h\"\n", true},                // its own folder
      {"console/screen.cpp", "  #  include \"game/rules.h\"\n", false},  // the console knows no game
      {"game/rules.cpp", "#include \"program/main.h\"\n", false},        // the game knows no program
      {"game/sub/deep.cpp", "#include \"console/screen.h\"\n", false},   // a folder not in the table
  };
  std::vector<std::string> parseProblems;
  const layers::LayerTable table = layers::ParseLayerTable(kSmallTable, parseProblems);
  ASSERT_TRUE(parseProblems.empty()) << Lines(parseProblems);
  for (const IncludeCase& c : cases) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(std::filesystem::path(dir.File(c.file)).parent_path());
    dir.WriteFile(c.file, std::string(c.text));
    const std::vector<std::string> problems = layers::CheckIncludes(dir.Path(), table);
    EXPECT_EQ(problems.empty(), c.allowed) << c.file << ": " << c.text << Lines(problems);
  }
}

TEST(LayerTable, ACycleOrAnUnknownFolderIsReported) {
  std::vector<std::string> problems;
  const layers::LayerTable table = layers::ParseLayerTable("low: high\nhigh: low nowhere\n", problems);
  EXPECT_EQ(problems.size(), 1u) << Lines(problems);  // "nowhere" is not in the table
  layers::ReachableFolders(table, "low", problems);
  EXPECT_EQ(problems.size(), 2u) << Lines(problems);
}

}  // namespace
