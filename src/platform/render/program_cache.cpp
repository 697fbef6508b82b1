/*
 * Keeps linked GL programs on disk under a name hashed from their two shader sources, so a later
 * run can hand the driver its own binary back. Open must come first, with a GL context current: it
 * picks a subfolder hashed from the driver's strings and the game version, and until it succeeds
 * Load returns 0 and Store does nothing. Load checks a file's header and length before the driver
 * sees it, and Store writes the same layout. All of them share one static State, which Close
 * resets.
 */
#include "platform/render/program_cache.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace ts {

namespace {

struct State {
  bool open = false;
  std::filesystem::path folder;  // this driver's and version's
  // Limits the notices about bad files to one for each opening; the files are still removed.
  bool damagedSaid = false;
  // Set by the first failed write, after which Store gives up until the cache is opened again.
  bool unwritable = false;
  int loaded = 0, stored = 0;
};

State& Cache() {
  static State state;
  return state;
}

// Passing an earlier result as `h` carries the hash on over a further text, which is how FileFor
// joins two sources into one name.
uint64_t Hash(const std::string& text, uint64_t h = 1469598103934665603ull) {
  // Read as unsigned, since a negative char would be sign-extended and flip the upper bits too.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Always 16 digits, filled from the lowest up: 255 gives 00000000000000ff.
std::string Hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
  return s;
}

std::string GlText(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "";
}

std::filesystem::path FileFor(const std::string& vs, const std::string& fs) {
  return Cache().folder / (Hex(Hash(fs, Hash(vs))) + ".bin");
}

// What a file starts with, then the binary's format, its length and the
// binary itself.
constexpr char kMagic[8] = {'T', 'S', 'P', 'R', 'O', 'G', '1', '\n'};

// Removes the file, so the next start finds none instead of failing on it again; a failed removal
// is ignored.
void Damaged(const std::filesystem::path& file, const char* why) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  if (Cache().damagedSaid) return;
  Cache().damagedSaid = true;
  Log::Write(std::string("shader cache: ") + file.string() + " " + why +
             "; compiled from its sources instead");
}

}  // namespace

// Null, empty and relative values count as unset. With no cache home and a home of /home/a the
// result is /home/a/.cache/tightspot/programs; with neither usable it is an empty path, which Open
// takes as no cache.
std::filesystem::path ProgramCache::FolderFrom(const char* xdgCacheHome, const char* home) {
  auto absolute = [](const char* v) { return v && *v && std::filesystem::path(v).is_absolute(); };
  std::filesystem::path base = absolute(xdgCacheHome) ? std::filesystem::path(xdgCacheHome)
                               : absolute(home)       ? std::filesystem::path(home) / ".cache"
                                                      : std::filesystem::path();
  if (base.empty()) return {};
  return base / "tightspot" / "programs";
}

std::filesystem::path ProgramCache::DefaultFolder() {
  return FolderFrom(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

void ProgramCache::Open(const std::filesystem::path& folder, const std::string& gameVersion) {
  // Also sets the counts and both failure flags back, even when the opening then fails.
  Close();
#ifdef __EMSCRIPTEN__
  (void)folder;
  (void)gameVersion;
#else
  if (folder.empty()) return;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) return;
  const std::string driver =
      GlText(GL_VENDOR) + "|" + GlText(GL_RENDERER) + "|" + GlText(GL_VERSION) + "|" + gameVersion;
  const std::string own = Hex(Hash(driver));
  State& c = Cache();
  c.folder = folder / own;
  std::error_code ec;
  std::filesystem::create_directories(c.folder, ec);
  if (ec) {
    Log::Write("shader cache: cannot use " + c.folder.string() + ": " + ec.message() +
               "; shaders are compiled at each start");
    return;
  }
  // Another driver's or version's programs would never load again.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_directory() && entry.path().filename() != own)
      std::filesystem::remove_all(entry.path(), ec);
  // Set last, so each early return above leaves the cache closed.
  c.open = true;
#endif
}

void ProgramCache::Close() { Cache() = State{}; }

bool ProgramCache::IsOpen() { return Cache().open; }
int ProgramCache::Loaded() { return Cache().loaded; }
int ProgramCache::Stored() { return Cache().stored; }

// The caller owns the program returned; nothing here keeps its name or deletes it later.
unsigned ProgramCache::Load(const std::string& vs, const std::string& fs) {
  if (!Cache().open) return 0;
  const std::filesystem::path file = FileFor(vs, fs);
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 8 bytes of magic and two 4-byte numbers make 16, so a binary of 1000 bytes must come in a file
  // of exactly 1016. A shorter or longer file counts as damaged.
  const size_t head = sizeof kMagic + 2 * sizeof(uint32_t);
  uint32_t format = 0, length = 0;
  if (bytes.size() >= head) {
    std::memcpy(&format, bytes.data() + sizeof kMagic, sizeof format);
    std::memcpy(&length, bytes.data() + sizeof kMagic + sizeof format, sizeof length);
  }
  if (bytes.size() < head || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
      bytes.size() != head + length) {
    Damaged(file, "is damaged");
    return 0;
  }
  GLuint p = glCreateProgram();
  glProgramBinary(p, format, bytes.data() + head, static_cast<GLsizei>(length));
  GLint ok = 0;
  // The driver may refuse a binary even when the file is whole, and the link status is where that
  // shows.
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(p);
    Damaged(file, "was not taken by the driver");
    return 0;
  }
  ++Cache().loaded;
  return p;
}

void ProgramCache::Store(unsigned program, const std::string& vs, const std::string& fs) {
  State& c = Cache();
  if (!c.open || c.unwritable) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<char> binary(static_cast<size_t>(length));
  GLenum format = 0;
  GLsizei got = 0;
  glGetProgramBinary(program, length, &got, &format, binary.data());
  if (got <= 0) return;
  // The length recorded is what the driver really returned, not the size asked for, as Load
  // compares it with the file's.
  const auto f = static_cast<uint32_t>(format), n = static_cast<uint32_t>(got);
  // Written whole beside it, then put in place, so a crash leaves no half file.
  const std::filesystem::path file = FileFor(vs, fs);
  std::filesystem::path part = file;
  part += ".part";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&f), sizeof f);
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
    out.write(binary.data(), got);
    if (!out) {
      c.unwritable = true;
      Log::Write("shader cache: cannot write " + c.folder.string() +
                 "; shaders are compiled at each start");
      std::error_code ec;
      std::filesystem::remove(part, ec);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  // A failed rename is not logged and does not stop later stores; it is just not counted.
  if (!ec) ++c.stored;
}

}  // namespace ts
