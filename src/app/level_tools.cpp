/*
 * Carries out three commands on a single level: file to share code, code to file, and a check by
 * the bot. Each loads or decodes its input first and stops with 2 if that fails, so the later
 * steps have a level to work on. Results go to `out`, errors to `err`.
 */
#include "app/level_tools.h"

#include <cmath>
#include <sstream>

#include "content/game_content.h"
#include "content/layout_writer.h"
#include "editor/level_check.h"
#include "editor/level_proof.h"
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
  // A bad code ends here, before anything is written, so a file already at that path stays as it
  // was.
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

int CheckLevel(std::shared_ptr<const GameContent> content, const std::string& file,
               std::ostream& out, std::ostream& err) {
  auto level = LoadPlayerLevel(file);
  if (!level) {
    err << "tightspot: " << level.error << "\n";
    return 2;
  }
  if (!content->Ok()) {
    for (const std::string& p : content->Problems()) err << "tightspot: " << p << "\n";
    return 2;
  }
  const ProofResult r = LevelProof::Run(*content, *level.value);
  // Built in a stream of its own, so that fixed notation and the single decimal do not stick to
  // the caller's `out`.
  std::ostringstream line;
  line.setf(std::ios::fixed);
  line.precision(1);
  line << file << " (\"" << level.value->title << "\"): " << (r.won ? "winnable" : "not winnable")
       << ", rating " << static_cast<int>(std::lround(r.rating)) << " ("
       << (r.manoeuvres.empty() ? "-" : r.manoeuvres) << "); the bot's time " << r.seconds
       << " s with the " << r.vehicle;
  if (!r.won) line << ": " << r.why;
  out << line.str() << "\n";
  return r.won ? 0 : 1;
}

}  // namespace ts
