#ifndef CTL_SMALLFILE_H_
#define CTL_SMALLFILE_H_

#include <string>

// Reads the whole file the user named at `path` when it is a regular file
// (links followed) of at most `max_size` bytes, without waiting on a FIFO.
// False with `error` set, in words for the user, otherwise.
bool ReadSmallRegularFile(const std::string& path, size_t max_size, std::string* contents,
                          std::string* error);

#endif  // CTL_SMALLFILE_H_
