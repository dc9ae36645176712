#ifndef CTL_CTLOPTIONS_H_
#define CTL_CTLOPTIONS_H_

#include <string>
#include <vector>

// What one run of oxbrookctl was asked to do, read from its arguments.
struct CtlOptions {
  enum class Command { kNone, kVerify, kReboot, kWipe, kApply, kShow, kDiff };

  Command command = Command::kNone;
  bool help = false;
  bool version = false;
  bool json = false;
  bool yes = false;     // wipe only: the user confirmed on the command line
  int preset = -1;      // apply --preset: 0 standard, 1 high-drop, 2 hardcore
  std::string file;     // apply --file, diff --file
  std::string token_file;
};

// Reads `arguments` (without the program name). False with `error` set when
// they do not form one valid command; --help and --version need no command.
bool ParseCtlOptions(const std::vector<std::string>& arguments, CtlOptions* options,
                     std::string* error);

// The command's name as typed ("verify", "apply" ...).
const char* CommandName(CtlOptions::Command command);

// Whether the command talks to the hosting service (and so needs the token).
bool NeedsService(CtlOptions::Command command);

// The text of --help.
std::string CtlUsage();

#endif  // CTL_CTLOPTIONS_H_
