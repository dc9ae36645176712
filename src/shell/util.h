#ifndef SHELL_UTIL_H_
#define SHELL_UTIL_H_

#include <cstdint>
#include <string>

// Opens `address` in the user's browser: xdg-open first, then the commands
// of $BROWSER, then x-www-browser, each started directly (never through a
// shell) with the address as one argument. The result follows the shell's
// convention: above 32 means a program was started.
uintptr_t ShellExeHelper(const std::wstring& address);

// The folder of the running executable, without a trailing "/". Computed
// once and held for the life of the process.
std::wstring ProgramFolder();

// The per-user data home ($XDG_DATA_HOME, else ~/.local/share), without a
// trailing "/", created when missing. The panel's data folder is this +
// "/TARNWICK". Computed once and held for the life of the process.
std::wstring UserDataRoot();

#endif  // SHELL_UTIL_H_
