#ifndef SHELL_SKINARCHIVE_H_
#define SHELL_SKINARCHIVE_H_

#include <string>

// Hands the skin archive linked into the program (resource "IDR_ZIPRES" of
// type "ZIPRES") to the host UI library, which keeps it open in memory. A
// missing, empty or unreadable archive installs nothing. Call once, on the
// UI thread, before any window exists.
void InstallSkinArchive();

// The bytes of the skin file `relative_name` ("\" or "/" as separator): the
// archive member of that name (any case), else the plain file of that name,
// else an empty string. Empty members count as missing.
std::string ReadSkinFile(const std::wstring& relative_name);

#endif  // SHELL_SKINARCHIVE_H_
