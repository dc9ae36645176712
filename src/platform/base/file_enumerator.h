#ifndef PLATFORM_BASE_FILE_ENUMERATOR_H_
#define PLATFORM_BASE_FILE_ENUMERATOR_H_

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/base/file_path.h"
#include "platform/base/time.h"

namespace cr_base {

// Walks a folder tree. Entries are looked at with lstat: symbolic links are
// never followed and never reported; folders that cannot be read are
// skipped; "." and ".." are skipped. Within a folder, entries come in name
// order; sub-folders are walked after the folder that holds them.
class FileEnumerator {
 public:
  enum FileType { FILES = 1, DIRECTORIES = 2 };

  struct FindInfo {
    struct stat stat;
    std::string filename;  // the entry's own name
  };

  // `file_type`: FILES, DIRECTORIES or both or-ed. The root itself is not
  // reported (it may be a link to a folder).
  FileEnumerator(const FilePath& root_path, bool recursive, int file_type);
  ~FileEnumerator();
  FileEnumerator(const FileEnumerator&) = delete;
  FileEnumerator& operator=(const FileEnumerator&) = delete;

  // The next entry's path; empty at the end.
  FilePath Next();
  // About the entry Next returned last.
  void GetFindInfo(FindInfo* info) const;

  static Time GetLastModifiedTime(const FindInfo& find_info);
  static bool IsDirectory(const FindInfo& find_info);

 private:
  struct Entry {
    FilePath path;
    FindInfo info;
  };

  // Reads the folder at the top of pending_paths_ into entries_.
  void ReadDirectory(const FilePath& dir, bool is_root);

  const FilePath root_path_;
  const bool recursive_;
  const int file_type_;
  bool root_read_ = false;
  std::vector<FilePath> pending_paths_;
  std::vector<Entry> entries_;
  size_t current_ = 0;  // 1 + the index of the last entry returned
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_FILE_ENUMERATOR_H_
