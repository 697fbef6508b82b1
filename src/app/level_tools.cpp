#include "app/level_tools.h"

#include "content/layout_writer.h"
#include "editor/level_check.h"
#include "editor/share_code.h"
#include "editor/whole_file.h"

namespace ts {

int PrintLevelCode(const std::string& file, std::ostream& out, std::ostream& err) {
  auto level = LoadPlayerLevel(file);
  if (!level) {
    err << "tightspot: " << level.error << "\n";
    return 2;
  }
  out << ShareCode::Of(*level.value) << "\n";
  return 0;
}

int WriteLevelFromCode(const std::string& code, const std::string& file, std::ostream& out,
                       std::ostream& err) {
  auto level = ShareCode::Read(code);
  if (!level) {
    err << "tightspot: " << level.error << "\n";
    return 2;
  }
  std::string error;
  if (!WriteWholeFile(file, WriteLevelLayout(*level.value), error)) {
    err << "tightspot: " << error << "\n";
    return 1;
  }
  out << "wrote \"" << level.value->title << "\" to " << file << "\n";
  return 0;
}

}  // namespace ts
