/*
 * Wraps dlopen, dlsym and dlclose so that a failed load, or a lookup that finds nothing, throws
 * instead of handing out a null pointer.
 */
#include "loaded_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>

LoadedLibrary::LoadedLibrary(const std::string& path) : m_handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (m_handle == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
}

LoadedLibrary::~LoadedLibrary() { Unload(); }

void LoadedLibrary::Unload() {
  if (m_handle != nullptr) dlclose(m_handle);
  // Cleared so that the destructor does not close the handle again.
  m_handle = nullptr;
}

void* LoadedLibrary::Symbol(const char* name) const {
  void* symbol = m_handle != nullptr ? dlsym(m_handle, name) : nullptr;
  if (symbol == nullptr) throw std::runtime_error(std::string("no function ") + name);
  return symbol;
}
