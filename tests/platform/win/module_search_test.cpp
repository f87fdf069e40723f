// Where LoadLibraryW looks, seen from a real program in folders laid out for each case: its own
// folder first, then the private folder of the installed layout, and nowhere else: never the
// system's library path (LD_LIBRARY_PATH is part of it) nor the current working directory. Only
// folders and files no one but the player or root may change count.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct SearchCase {
  const char* name;
  bool besideProgram;
  bool inPrivateFolder;
  bool onSystemPath;
  bool inWorkingDirectory;
  const char* expectedFolder;  // "program", "private", or nothing
  const char* notFound = "not found 126\n";
  mode_t programFolderMode = 0755;
  mode_t besideMode = 0755;            // the library beside the program
  bool besideIsOthers = false;         // and whether another user owns it
  const char* libraryPath = "system";  // LD_LIBRARY_PATH, the system folder's path for "system"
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
  const TempFolder scratch(SCRATCH_PARENT);
  // The program in the bin folder of an installed tree, its private folder where the install puts it.
  const fs::path program = scratch.Subfolder("prefix/bin");
  const fs::path privateFolder = (program / PRIVATE_MODULE_FOLDER).lexically_normal();
  fs::create_directories(privateFolder);
  const fs::path system = scratch.Subfolder("system");
  const fs::path working = scratch.Subfolder("working");
  fs::copy_file(MODULE_PROBE_FILE, program / "module_probe");
  const auto place = [](bool wanted, const fs::path& folder) {
    if (wanted) fs::copy_file(PROBE_MODULE_FILE, folder / "libProbeModule.so");
  };
  place(c.besideProgram, program);
  if (c.besideProgram) {
    fs::permissions(program / "libProbeModule.so", static_cast<fs::perms>(c.besideMode));
    if (c.besideIsOthers) {
      ASSERT_EQ(geteuid(), 0u) << "a file of another user's can only be made by root";
      ASSERT_EQ(chown((program / "libProbeModule.so").c_str(), 65534, 65534), 0);
    }
  }
  fs::permissions(program, static_cast<fs::perms>(c.programFolderMode));
  place(c.inPrivateFolder, privateFolder);
  place(c.onSystemPath, system);
  place(c.inWorkingDirectory, working);

  const std::string libraryPath = std::string(c.libraryPath) == "system" ? system.string() : c.libraryPath;
  const std::string output = RunAndRead("cd " + Quoted(working) + " && LD_LIBRARY_PATH=" + Quoted(libraryPath) + " " +
                                        Quoted(program / "module_probe") + " ProbeModule 2>&1");
  fs::permissions(program, fs::perms::owner_all);

  if (!c.expectedFolder) {
    EXPECT_EQ(output, c.notFound);
    return;
  }
  const std::string loaded = "loaded ";
  ASSERT_TRUE(output.starts_with(loaded) && output.ends_with("\n")) << output;
  const fs::path found = output.substr(loaded.size(), output.size() - loaded.size() - 1);
  const std::string expectedFolder = c.expectedFolder;
  const fs::path expected = (expectedFolder == "program" ? program : privateFolder) / "libProbeModule.so";
  EXPECT_TRUE(fs::equivalent(found, expected)) << found << " is not " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ModuleSearchTest,
    ::testing::Values(
        SearchCase{"ProgramFolderWinsOverAllOthers", true, true, true, true, "program"},
        SearchCase{"PrivateFolderWinsOverSystemPath", false, true, true, true, "private"},
        SearchCase{"NeverTheSystemPath", false, false, true, true, nullptr},
        SearchCase{"WorkingDirectoryIsNeverSearched", false, false, false, true, nullptr},
        SearchCase{"NotEvenForAnEmptyEntryOfTheLibraryPath", false, false, false, true, nullptr, "not found 126\n",
                   0755, 0755, false, "/usr/local/lib:"},
        SearchCase{"NowhereToBeFound", false, false, false, false, nullptr},
        SearchCase{"NotBesideAProgramInASharedFolder", true, true, false, false, "private", "", 01777},
        SearchCase{"NotBesideAProgramInAFolderItsGroupMayWrite", true, false, false, false, nullptr, "not found 126\n",
                   0775},
        SearchCase{"NotALibraryOthersMayWrite", true, true, false, false, nullptr, "not found 5\n", 0755, 0757},
        SearchCase{"NotALibraryOfAnotherUser", true, true, false, false, nullptr, "not found 5\n", 0755, 0755, true}),
    [](const auto& instance) { return instance.param.name; });

}  // namespace
