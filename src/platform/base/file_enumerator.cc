/*
 * Lists a folder tree one entry at a time. Next pops a folder off a stack of pending paths, and
 * ReadDirectory reads its accepted entries into a sorted buffer and pushes its sub-folders onto
 * the stack. Next then hands out the buffered paths one per call, and GetFindInfo reports the stat
 * data kept for the entry returned last.
 */
#include "platform/base/file_enumerator.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/base/thread_restrictions.h"

namespace cr_base {

FileEnumerator::FileEnumerator(const FilePath& root_path, bool recursive, int file_type)
    : root_path_(root_path), recursive_(recursive), file_type_(file_type) {
  pending_paths_.push_back(root_path);
}

FileEnumerator::~FileEnumerator() = default;

FilePath FileEnumerator::Next() {
  // Empty or unopenable folders leave entries_ empty, so the loop keeps popping folders until one
  // yields entries or the stack runs out.
  while (current_ >= entries_.size()) {
    if (pending_paths_.empty())
      return FilePath();
    FilePath dir = std::move(pending_paths_.back());
    pending_paths_.pop_back();
    // Only the first folder read is the root, and only it may be opened through a link.
    ReadDirectory(dir, !root_read_);
    root_read_ = true;
  }
  return entries_[current_++].path;
}

void FileEnumerator::GetFindInfo(FindInfo* info) const {
  // current_ is 0 before the first Next, so there is no entry to describe yet.
  if (current_ == 0 || current_ > entries_.size()) {
    memset(&info->stat, 0, sizeof(info->stat));
    info->filename.clear();
    return;
  }
  *info = entries_[current_ - 1].info;
}

// static
Time FileEnumerator::GetLastModifiedTime(const FindInfo& find_info) {
  return Time::FromFileTime(find_info.stat.st_mtim);
}

// static
bool FileEnumerator::IsDirectory(const FindInfo& find_info) {
  return S_ISDIR(find_info.stat.st_mode);
}

void FileEnumerator::ReadDirectory(const FilePath& dir, bool is_root) {
  ThreadRestrictions::AssertIOAllowed();
  entries_.clear();
  current_ = 0;
  // Below the root a folder must not have turned into a link since we saw it.
  int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (is_root ? 0 : O_NOFOLLOW);
  int fd = open(dir.value().c_str(), flags);
  if (fd < 0)
    return;  // unreadable or gone: skipped
  DIR* stream = fdopendir(fd);
  if (!stream) {
    close(fd);
    return;
  }
  std::vector<FilePath> sub_folders;
  while (const dirent* entry = readdir(stream)) {
    const char* name = entry->d_name;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
      continue;
    struct stat st;
    // AT_SYMLINK_NOFOLLOW stats the link itself, so links are dropped here, as are entries that
    // vanished after readdir.
    if (fstatat(dirfd(stream), name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode))
      continue;
    FilePath path = dir.Append(name);
    if (S_ISDIR(st.st_mode)) {
      // A folder is queued even when DIRECTORIES is not asked for, so its contents still appear.
      if (recursive_)
        sub_folders.push_back(path);
      if (!(file_type_ & DIRECTORIES))
        continue;
    } else if (!(file_type_ & FILES)) {
      continue;
    }
    entries_.push_back(Entry{path, FindInfo{st, name}});
  }
  closedir(stream);

  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.path < b.path; });
  // A stack: push the last name first so the first is walked first.
  std::sort(sub_folders.begin(), sub_folders.end());
  // Example: sub-folders a, b and c are pushed as c, b, a, so the next pop takes a.
  pending_paths_.insert(pending_paths_.end(), sub_folders.rbegin(), sub_folders.rend());
}

}  // namespace cr_base
