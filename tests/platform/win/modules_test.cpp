/*
 * Checks loading, symbol lookup, freeing and path queries of modules against real files. The
 * fixture points LoadLibraryW at a temporary folder, and a test then places there a good library,
 * a damaged one or none. Failures are told apart by the last error, which tests set to 0
 * beforehand so that an older value cannot pass for the expected one.
 */
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/last_error.h"
#include "platform/win/test_seams.h"
#include "platform/win/wide_text.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Identity = int (*)();

// Builds the string from the returned length, not from the terminator, so a wrong length fails the
// comparison too.
std::wstring ModuleFileName(HMODULE module) {
  wchar_t path[4096];
  const DWORD length = GetModuleFileNameW(module, path, 4096);
  return std::wstring(path, length);
}

// Each test lays out its own folder and has LoadLibraryW look there in place of the executable's.
class ModulesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetModuleFolderForTesting(m_folder.Path()); }
  // The override must end here, since m_folder and its files are deleted when the fixture is
  // destroyed, after TearDown.
  void TearDown() override { SetModuleFolderForTesting({}); }

  fs::path PlaceProbeModule() {
    // LoadLibraryW is given the bare name; "ProbeModule" stands for the file libProbeModule.so.
    const fs::path target = m_folder.Path() / "libProbeModule.so";
    fs::copy_file(PROBE_MODULE_FILE, target);
    return target;
  }

  TempFolder m_folder{SCRATCH_PARENT};
};

TEST_F(ModulesTest, ALibraryInTheModuleFolderIsLoadedByItsModuleName) {
  const fs::path placed = PlaceProbeModule();
  const HMODULE module = LoadLibraryW(L"ProbeModule");
  ASSERT_NE(module, nullptr) << GetLastError();
  EXPECT_EQ(ModuleFileName(module), Utf8ToWide(placed.string()));

  // The Identity type must match the extern "C" function in probe_module.cpp, because the cast
  // hides any mismatch from the compiler.
  const auto identity = reinterpret_cast<Identity>(GetProcAddressW(module, L"ProbeModuleIdentity"));
  ASSERT_NE(identity, nullptr);
  EXPECT_EQ(identity(), 0x5EED);

  SetLastError(0);
  EXPECT_EQ(GetProcAddressW(module, L"ZEVSensorOpen"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModulesTest, BadNamesAreRefusedBeforeAnySearch) {
  PlaceProbeModule();
  const fs::path sub = m_folder.Subfolder("sub");
  // Real libraries lie both in the folder and in sub, so a name with a path would find one if it
  // were searched for. The refusal therefore comes from the name, not from a missing file. The
  // last name holds a lone surrogate, which has no UTF-8 form.
  fs::copy_file(PROBE_MODULE_FILE, sub / "libProbeModule.so");
  const std::wstring folder = Utf8ToWide(m_folder.Path().string());
  const std::wstring names[] = {L"",
                                L"sub/ProbeModule",
                                L"sub\\ProbeModule",
                                L"./ProbeModule",
                                folder + L"/ProbeModule",
                                std::wstring(L"Probe") + L'\xD800' + L"Module"};
  for (const std::wstring& name : names) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(name.c_str()), nullptr) << WideToUtf8(name).value_or("?");
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME) << WideToUtf8(name).value_or("?");
  }
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}

TEST_F(ModulesTest, ALibraryFoundNowhereGivesModNotFound) {
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(L"ProbeModule"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST_F(ModulesTest, ADamagedLibraryBesideTheProgramFailsToLoad) {
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the load.
  std::ofstream(m_folder.Path() / "libProbeModule.so") << "not a shared library\n";
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(L"ProbeModule"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
}

TEST_F(ModulesTest, FreeingNothingFails) {
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(ModuleFileNameTest, WithoutModuleItIsTheExecutablesPath) {
  EXPECT_EQ(ModuleFileName(nullptr), Utf8ToWide(fs::read_symlink("/proc/self/exe").string()));
}

TEST(ModuleFileNameTest, ATooSmallBufferGetsTheCutPathAndInsufficientBuffer) {
  const std::wstring full = ModuleFileName(nullptr);
  // Filled with x so that a missing terminator cannot go unnoticed as a leftover zero.
  wchar_t path[5] = {L'x', L'x', L'x', L'x', L'x'};
  SetLastError(0);
  // Five places hold four characters and the terminator, yet the result is the buffer size 5, not
  // the copied length 4. With size 0 the same rule gives 0.
  EXPECT_EQ(GetModuleFileNameW(nullptr, path, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::wstring(path), full.substr(0, 4));

  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameW(nullptr, path, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

}  // namespace
