#include "tests/randomkeys/program_under_test.h"

namespace randomkeys {

// The line utilities (griddump, gridsplit) read no keys; the failing-step runs and the
// fuzz targets cover them.
const std::vector<ProgramUnderTest>& ProgramsUnderTest() {
  static const std::vector<ProgramUnderTest> programs = {
      WardeskUnderTest(),     PlayerEditorUnderTest(), MonsterEditorUnderTest(),
      BaseEditorUnderTest(),  MapEditorUnderTest(),    ZuverirUnderTest()};
  return programs;
}

const ProgramUnderTest* FindProgramUnderTest(const std::string& name) {
  for (const ProgramUnderTest& program : ProgramsUnderTest()) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

}  // namespace randomkeys
