#ifndef CTL_SMALLFILE_H_
#define CTL_SMALLFILE_H_

#include <sys/stat.h>

#include <string>

// Reads the whole file at `path` when it is a regular file of at most
// `max_size` bytes; opened without blocking, so a FIFO of that name cannot
// hang the tool. `info` receives the file's status. False with `error` set
// (in words for the user) otherwise.
bool ReadSmallRegularFile(const std::string& path, size_t max_size, std::string* contents,
                          struct stat* info, std::string* error);

#endif  // CTL_SMALLFILE_H_
