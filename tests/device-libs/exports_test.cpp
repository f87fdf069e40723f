// What the two libraries export: the C interface and nothing else; and the navigation library
// finds PostMessageW at run time rather than needing it to load.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// The names in a library's dynamic symbol table that nm lists with these options.
std::set<std::string> DynamicSymbols(const std::string& library, const std::string& options) {
  std::set<std::string> names;
  const std::string command = "nm -D --format=posix " + options + " '" + library + "'";
  FILE* listing = popen(command.c_str(), "r");
  if (listing == nullptr) return names;
  char line[512];
  while (std::fgets(line, sizeof line, listing) != nullptr) {
    const std::string text(line);
    names.insert(text.substr(0, text.find(' ')));
  }
  EXPECT_EQ(pclose(listing), 0) << command;
  return names;
}

TEST(ExportsTest, EachLibraryExportsItsThreeFunctionsOnly) {
  EXPECT_EQ(DynamicSymbols(NAV_LIBRARY, "--defined-only"),
            (std::set<std::string>{"ZEVNavOpen", "ZEVNavSetMode", "ZEVNavClose"}));
  EXPECT_EQ(DynamicSymbols(SENSOR_LIBRARY, "--defined-only"),
            (std::set<std::string>{"ZEVSensorOpen", "ZEVSensorGetDataOutput", "ZEVSensorClose"}));
}

TEST(ExportsTest, TheNavigationLibraryDoesNotImportPostMessageW) {
  EXPECT_EQ(DynamicSymbols(NAV_LIBRARY, "--undefined-only").count("PostMessageW"), 0u);
}

}  // namespace
