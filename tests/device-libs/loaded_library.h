#pragma once

#include <string>

// A shared library opened by its path, as the program's module loader opens it, until unloaded or
// destroyed.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const std::string& path);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // The function of that name; the test fails when there is none.
  template <typename Function>
  Function Find(const char* name) const {
    return reinterpret_cast<Function>(Symbol(name));
  }
  void Unload();

 private:
  void* Symbol(const char* name) const;

  void* m_handle;
};
