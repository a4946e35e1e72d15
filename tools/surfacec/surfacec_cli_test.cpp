// Runs the built surfacec as the build does: compile, dump, and the failures it reports by exit code.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/surface/surface_format.h"
#include "platform/testing/temp_device_root.h"
#include "tools/text_lines/text_lines.h"

namespace {
// `exitCode` is -1 when the tool did not exit normally, which no real exit code can equal.
// `output` holds standard output and standard error together.
struct ToolRun {
  int exitCode;
  std::string output;
};

// The command runs through a shell, so paths in `arguments` must come through Quoted. 2>&1 brings
// the error messages into the pipe, where the tests look for them.
ToolRun Surfacec(const std::string& arguments) {
  const std::string command = std::string(SURFACEC_PATH) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  // Reads to the end of the output before pclose, so the tool can finish writing however much it
  // prints.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// GoogleTest builds a new fixture object for each test. `glyphs_` is already quoted for the shell.
class SurfacecCli : public ::testing::Test {
 protected:
  TempDeviceRoot folder_{"surfacec"};
  const std::string glyphs_ = Quoted(SKARLUND_SOURCE_ROOT "/data/glyphs/glyphs.txt");
};
}  // namespace

TEST_F(SurfacecCli, CompilesADescriptionAndDumpsItBack) {
  folder_.WriteHostFile("s.txt", "name Test\nkey 272 face0=a face1=A char=1 group=2 pos=1\npair a A\n");
  const auto data = folder_.Host("surface.data");
  const ToolRun compile =
      Surfacec("compile " + Quoted(folder_.Host("s.txt")) + " " + glyphs_ + " " + Quoted(data));
  ASSERT_EQ(compile.exitCode, 0) << compile.output;
  // The 8 is the name: "Test" has four UTF-16 units of two bytes.
  EXPECT_EQ(std::filesystem::file_size(data), 4 + 8 + kDescriptionBlockBytes);

  const ToolRun dump = Surfacec("dump " + Quoted(data));
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_NE(dump.output.find("name Test\n"), std::string::npos);
  // The glyphs were filled in from the table at compile time, and ends and space appear although
  // the description left them out.
  EXPECT_NE(dump.output.find("key 272 face0=a face1=A char=1 ends=0 space=0 glyph=62,30 group=2 pos=1\n"),
            std::string::npos);
  EXPECT_NE(dump.output.find("map A to=0x41 lower=a\n"), std::string::npos);
}

TEST_F(SurfacecCli, FailuresExplainThemselvesAndLeaveNoOutput) {
  folder_.WriteHostFile("bad.txt", "name Test\nkey 400 face0=a\n");
  const auto data = folder_.Host("surface.data");
  const ToolRun bad =
      Surfacec("compile " + Quoted(folder_.Host("bad.txt")) + " " + glyphs_ + " " + Quoted(data));
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("bad.txt:2: expected: key"), std::string::npos) << bad.output;
  // The description is parsed before the output is opened, so a bad one creates no file.
  EXPECT_FALSE(std::filesystem::exists(data));

  folder_.WriteHostFile("short.data", std::string(100, '\0'));
  const ToolRun dump = Surfacec("dump " + Quoted(folder_.Host("short.data")));
  EXPECT_EQ(dump.exitCode, 1);
  EXPECT_NE(dump.output.find("not a surface file"), std::string::npos);

  // Wrong arguments give 2, which tells them apart from a job that failed with 1.
  EXPECT_EQ(Surfacec("").exitCode, 2);
  EXPECT_EQ(Surfacec("compile only-one-file").exitCode, 2);
}
