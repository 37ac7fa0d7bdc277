#include "tests/gamecheck/demo_image.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace gamecheck_test {

const gamecheck::GameImage& DemoImage() {
  static const gamecheck::GameImage image = [] {
    const testsupport::TempDir dir;
    worldgen::WriteDemoWorld(dir.Path(), {});
    gamecheck::GameImage files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
  }();
  return image;
}

}  // namespace gamecheck_test
