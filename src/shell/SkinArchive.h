#ifndef SHELL_SKINARCHIVE_H_
#define SHELL_SKINARCHIVE_H_

#include <string>

// Installs the skin archive linked into the program (resource "IDR_ZIPRES" of
// type "ZIPRES") as the process's resources, kept open in memory; the host UI
// library loads its layouts and images from there too. A
// missing, empty or unreadable archive installs nothing. Call once, on the
// UI thread, before any window exists.
void InstallSkinArchive();

// The bytes of the skin file `relative_name` ("\" or "/" as separator): the
// archive member of that name (any case), else the plain file of that name
// (under the resource folder when no archive is installed, then in the
// current folder, where only a regular file of at most 1 MiB that is not a
// symbolic link is read), else an empty string. Empty members and files
// count as missing.
std::string ReadSkinFile(const std::wstring& relative_name);

#endif  // SHELL_SKINARCHIVE_H_
