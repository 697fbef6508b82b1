/*
 * Makes a uniquely named folder on construction and deletes its tree on destruction, where
 * filesystem errors go into an error code and are ignored.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace ts::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tightspot-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests take permissions away; give them back so everything can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // This comes before the increment, which opens a subfolder to walk into it.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

}  // namespace ts::test
