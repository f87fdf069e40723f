// The sysfs root the library reads under, and how it reads attribute files: small, regular files
// only, with a bounded read.
#include "device-libs/sensor/sysfs_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "environment_variable.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A relative path gives no root at all instead of falling back to /sys, which is kept for the
// unset variable. The third case wants the ".." resolved and the trailing slash kept: fs::path
// compares element by element, so "/tmp/fake-sys/" and "/tmp/fake-sys" are not equal.
TEST(SysfsRootTest, IsSysUnlessTheVariableNamesAnAbsolutePath) {
  const struct {
    std::optional<std::string> variable;
    std::optional<fs::path> root;
  } cases[] = {
      {std::nullopt, fs::path("/sys")},
      {"/tmp/fake-sys", fs::path("/tmp/fake-sys")},
      {"/tmp/a/../fake-sys/", fs::path("/tmp/fake-sys/")},
      {"fake-sys", std::nullopt},
      {"./fake-sys", std::nullopt},
      {"../sys", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const EnvironmentVariable variable(SysfsRootVariable, c.variable);
    EXPECT_EQ(SysfsRoot(), c.root) << "variable " << c.variable.value_or("(unset)");
  }
}

class ReadAttributeTest : public testing::Test {
 protected:
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the caller reads it.
  fs::path Write(const std::string& name, const std::string& contents) const {
    const fs::path file = m_folder.Path() / name;
    std::ofstream(file, std::ios::binary) << contents;
    return file;
  }

  TempFolder m_folder{SCRATCH_PARENT};
};

TEST_F(ReadAttributeTest, ReadsASmallRegularFileWhole) {
  EXPECT_EQ(ReadAttribute(Write("raw", "-1234\n")), "-1234\n");
  EXPECT_EQ(ReadAttribute(Write("empty", "")), "");
  // 64 bytes is the largest size taken by default: 64 pass here and 65 are refused in the next
  // test. The second argument raises that limit, so 200 bytes pass under 256.
  EXPECT_EQ(ReadAttribute(Write("exactly", std::string(64, '7'))), std::string(64, '7'));
  EXPECT_EQ(ReadAttribute(Write("matrix", std::string(200, '1')), 256), std::string(200, '1'));
}

TEST_F(ReadAttributeTest, RefusesWhatIsNoSmallRegularFile) {
  EXPECT_EQ(ReadAttribute(Write("long", std::string(65, '7'))), std::nullopt);
  EXPECT_EQ(ReadAttribute(m_folder.Path() / "missing"), std::nullopt);
  EXPECT_EQ(ReadAttribute(m_folder.Subfolder("folder")), std::nullopt);
  // The target would be read if named directly, so the refusal is due to the link itself.
  fs::create_symlink(Write("target", "1\n"), m_folder.Path() / "link");
  EXPECT_EQ(ReadAttribute(m_folder.Path() / "link"), std::nullopt);
  // A FIFO with no writer would block a plain open for good.
  const fs::path fifo = m_folder.Path() / "fifo";
  // Must succeed, or the missing path would give nullopt as well and the next check would pass
  // without a FIFO.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadAttribute(fifo), std::nullopt);
}

// White space around the number is accepted, anything else beside it is not. The C library's
// strtod takes "nan", "inf" and "0x10", so these cases pin a stricter rule.
TEST(ParseNumberTest, TakesOnlyAWholeFiniteNumber) {
  const struct {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"12\n", 12.0},        {" -3 ", -3.0},        {"0.009806650\n", 0.00980665}, {"1e-3", 0.001},
      {"", std::nullopt},    {"\n", std::nullopt},  {"abc", std::nullopt},         {"12abc", std::nullopt},
      {"1 2", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},         {"0x10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.number) << "text '" << c.text << "'";
}

}  // namespace
