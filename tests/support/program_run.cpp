/*
 * Forks, points the child's output and error at two files, executes the program, waits for it and
 * reads the files back. Files rather than pipes let the parent simply wait, as no full pipe can
 * block the child.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace ts::test {

namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& files, const ProgramSetting& setting) {
  const std::string out = files.string() + ".out", err = files.string() + ".err";
  // Made before the fork: the child only calls what is safe between fork and exec.
  std::vector<std::string> env = setting.env;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0) _exit(126);
    dup2(o, 1);
    dup2(e, 2);
    // Names go before words are added, so a name in both lists ends up with the value from env.
    for (const std::string& name : setting.unset) unsetenv(name.c_str());
    // putenv keeps the pointer, so the words must stay in place until the exec.
    for (std::string& word : env) putenv(word.data());
    // Changed after the files are opened, so a relative `files` counts from the test's folder, but
    // a relative `program` from the new one.
    if (!setting.folder.empty() && chdir(setting.folder.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; the caller sees 127 as the exit code.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ProgramRun run;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

}  // namespace ts::test
