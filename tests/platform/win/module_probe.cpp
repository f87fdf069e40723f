// Loads the module named on the command line as the program would, and says where it came from:
// "loaded PATH" or "not found ERROR". The tests copy it into folders of their making, since
// "beside the executable" means beside this program.
#include <cstdio>

#include "platform/win/last_error.h"
#include "platform/win/modules.h"
#include "platform/win/wide_text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: module_probe MODULE-NAME\n");
    return 2;
  }
  const HMODULE module = LoadLibraryW(Utf8ToWide(argv[1]).c_str());
  if (!module) {
    std::printf("not found %u\n", GetLastError());
    return 0;
  }
  wchar_t path[4096];
  GetModuleFileNameW(module, path, 4096);
  std::printf("loaded %s\n", WideToUtf8(path).value_or("?").c_str());
  FreeLibrary(module);
  return 0;
}
