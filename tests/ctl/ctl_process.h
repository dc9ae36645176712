#ifndef TESTS_CTL_CTL_PROCESS_H_
#define TESTS_CTL_CTL_PROCESS_H_

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The real oxbrookctl run as a child process, its output kept in files (so
// several can run at once without filling a pipe).
class CtlProcess {
 public:
  struct Result {
    int exit_code = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
  };

  // Starts the program with `arguments` and exactly `environment`; its output
  // goes to files named after `output_stem`.
  CtlProcess(const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& environment,
             const std::string& output_stem)
      : out_path_(output_stem + ".out"), err_path_(output_stem + ".err") {
    std::vector<std::string> argv_text = {OXBROOK_CTL_PATH};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env_text;
    for (const auto& [name, value] : environment)
      env_text.push_back(name + "=" + value);
    std::vector<char*> argv = Pointers(argv_text);
    std::vector<char*> envp = Pointers(env_text);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }

  ~CtlProcess() { Wait(); }

  CtlProcess(const CtlProcess&) = delete;
  CtlProcess& operator=(const CtlProcess&) = delete;

  // Waits for the exit and reads the output.
  Result Wait() {
    if (pid_ > 0) {
      int status = 0;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
      result_.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      result_.out = ReadAll(out_path_);
      result_.err = ReadAll(err_path_);
    }
    return result_;
  }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
      pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  pid_t pid_ = -1;
  std::string out_path_;
  std::string err_path_;
  Result result_;
};

#endif  // TESTS_CTL_CTL_PROCESS_H_
