/*
 * Makes a uniquely named folder when constructed and deletes its whole tree when destroyed.
 */
#include "scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

ScratchFolder::ScratchFolder(const std::filesystem::path& parent) {
  std::filesystem::create_directories(parent);
  // mkdtemp replaces the X characters in place, so it needs a writable string, which then holds
  // the real path.
  std::string pattern = (parent / "scratch-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder under " + parent.string());
  m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports failure without throwing filesystem errors out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path ScratchFolder::Subfolder(std::string_view name) const {
  const std::filesystem::path folder = m_path / name;
  std::filesystem::create_directories(folder);
  return folder;
}
