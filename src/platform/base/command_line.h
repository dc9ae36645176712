#ifndef PLATFORM_BASE_COMMAND_LINE_H_
#define PLATFORM_BASE_COMMAND_LINE_H_

#include <map>
#include <string>
#include <vector>

#include "platform/base/file_path.h"

namespace cr_base {

// The program's switches and arguments. Switches are "--name", "--name=value"
// or "-name"; names compare lower-case; a later duplicate wins; "--" ends the
// switches (it is not kept), everything after it is an argument. Items that
// are not well-formed switches ("--=x", "-", "=", "") are arguments.
class CommandLine {
 public:
  // argv[0] is the program.
  explicit CommandLine(const std::vector<std::string>& argv);

  // Parses the process's command line once; argc 0 or a null argv reads
  // /proc/self/cmdline. False when it was parsed already.
  static bool Init(int argc, const char* const* argv);

  // The process's command line (parsed from /proc/self/cmdline if Init was
  // never called). Never null.
  static CommandLine* ForCurrentProcess();

  // Tests: forgets the process's command line so Init can run again.
  static void Reset();

  bool HasSwitch(const std::string& name) const;
  // Empty when absent, or when the value is not ASCII.
  std::string GetSwitchValueASCII(const std::string& name) const;
  std::wstring GetSwitchValueNative(const std::string& name) const;

  const FilePath& GetProgram() const { return program_; }
  const std::vector<std::string>& GetArgs() const { return args_; }
  const std::map<std::string, std::string>& GetSwitches() const { return switches_; }

 private:
  FilePath program_;
  std::map<std::string, std::string> switches_;
  std::vector<std::string> args_;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_COMMAND_LINE_H_
