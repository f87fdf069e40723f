// Where LoadLibraryW looks, seen from a real program in folders laid out for each case: its own
// folder first, then the system's library path (LD_LIBRARY_PATH is part of it), and never the
// current working directory.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

struct SearchCase {
  const char* name;
  bool besideProgram;
  bool onSystemPath;
  bool inWorkingDirectory;
  const char* expectedFolder;  // "program", "system" or nothing
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class ModuleSearchTest : public ::testing::TestWithParam<SearchCase> {};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string RunAndRead(const std::string& command) {
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "cannot run " + command;
  std::string output;
  std::array<char, 512> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

TEST_P(ModuleSearchTest, FindsTheLibraryInTheRightPlace) {
  const SearchCase& c = GetParam();
  const ScratchFolder scratch(SCRATCH_PARENT);
  const fs::path program = scratch.Subfolder("program");
  const fs::path system = scratch.Subfolder("system");
  const fs::path working = scratch.Subfolder("working");
  fs::copy_file(MODULE_PROBE_FILE, program / "module_probe");
  const auto place = [](bool wanted, const fs::path& folder) {
    if (wanted) fs::copy_file(PROBE_MODULE_FILE, folder / "libProbeModule.so");
  };
  place(c.besideProgram, program);
  place(c.onSystemPath, system);
  place(c.inWorkingDirectory, working);

  const std::string output = RunAndRead("cd " + Quoted(working) + " && LD_LIBRARY_PATH=" + Quoted(system) +
                                        " " + Quoted(program / "module_probe") + " ProbeModule 2>&1");

  if (!c.expectedFolder) {
    EXPECT_EQ(output, "not found 126\n");
    return;
  }
  const std::string loaded = "loaded ";
  ASSERT_TRUE(output.starts_with(loaded) && output.ends_with("\n")) << output;
  const fs::path found = output.substr(loaded.size(), output.size() - loaded.size() - 1);
  const fs::path expected =
      (std::string(c.expectedFolder) == "program" ? program : system) / "libProbeModule.so";
  EXPECT_TRUE(fs::equivalent(found, expected)) << found << " is not " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ModuleSearchTest,
    ::testing::Values(SearchCase{"ProgramFolderWinsOverSystemPath", true, true, true, "program"},
                      SearchCase{"SystemPathWhenNotBesideTheProgram", false, true, true, "system"},
                      SearchCase{"WorkingDirectoryIsNeverSearched", false, false, true, nullptr},
                      SearchCase{"NowhereToBeFound", false, false, false, nullptr}),
    [](const auto& instance) { return instance.param.name; });

}  // namespace
