#pragma once
// Catches what the process writes to standard error (file descriptor 2) while
// it lives, so a test can read what a player would see on the terminal.

#include <unistd.h>

#include <cstdio>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ts::test {

class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_) return;
#ifdef __EMSCRIPTEN__
    // Under node a descriptor is copied by reopening its path, which standard
    // error and a deleted temporary file have not: standard error is pointed
    // at the file's own node descriptor instead.
    saved_ = EM_ASM_INT(
        {
          var err = FS.streams[2];
          var was = err.nfd;
          err.nfd = FS.streams[$0].nfd;
          return was;
        },
        fileno(file_));
#else
    saved_ = dup(2);
    if (saved_ >= 0) dup2(fileno(file_), 2);
#endif
  }
  ~StderrCapture() {
    std::fflush(stderr);
    if (saved_ >= 0) {
#ifdef __EMSCRIPTEN__
      EM_ASM({ FS.streams[2].nfd = $0; }, saved_);
#else
      dup2(saved_, 2);
      close(saved_);
#endif
    }
    if (file_) std::fclose(file_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Everything written so far.
  std::string Text() {
    std::fflush(stderr);
    std::string text;
    if (!file_) return text;
    std::rewind(file_);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) text.append(buf, n);
    std::fseek(file_, 0, SEEK_END);
    return text;
  }

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace ts::test
