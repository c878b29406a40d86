/*
 * Runs a program to its end with its output sent to files instead of pipes, so a child that prints
 * a lot can't block on a full pipe while the parent waits.
 */
#include "child_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include "support/temp_folder.h"

extern char** environ;

namespace dotori::testing {

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& folder) {
  const std::string out_file = (folder / "child.out").string();
  const std::string err_file = (folder / "child.err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must be complete before this loop and outlive
  // the spawn call; the list ends with a null pointer.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ChildResult result;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn returns the defaults, exited false and code -1, which no signal number matches.
  if (spawned != 0) return result;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return result;
  result.exited = WIFEXITED(status);
  result.code = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  result.out = test_support::ReadBytes(out_file);
  result.err = test_support::ReadBytes(err_file);
  return result;
}

}  // namespace dotori::testing
