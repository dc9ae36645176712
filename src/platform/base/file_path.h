#ifndef PLATFORM_BASE_FILE_PATH_H_
#define PLATFORM_BASE_FILE_PATH_H_

#include <string>

namespace cr_base {

// A path in the file system's own (UTF-8) encoding. Pure string work: nothing
// here touches the disk.
class FilePath {
 public:
  using StringType = std::string;
  using CharType = StringType::value_type;
  static constexpr char kSeparators[] = "/";
  static constexpr char kExtensionSeparator = '.';

  FilePath() = default;
  explicit FilePath(const StringType& path) : path_(path) {}

  const StringType& value() const { return path_; }
  bool empty() const { return path_.empty(); }

  // This path with `component` added after one separator. Appending to "."
  // gives `component` alone; appending an empty component changes nothing.
  FilePath Append(const StringType& component) const;
  FilePath Append(const FilePath& component) const;

  // "/a/b/c" -> "/a/b"; "c" -> "."; "/" -> "/".
  FilePath DirName() const;
  // "/a/b/c" -> "c"; "/" -> "/".
  FilePath BaseName() const;

  // ".txt" for "a/b.txt"; "" when the base name has no dot after its first
  // character (".bashrc" has no extension).
  StringType Extension() const;
  FilePath RemoveExtension() const;
  // Replaces the extension; `extension` may start with '.' or not.
  FilePath ReplaceExtension(const StringType& extension) const;

  bool IsAbsolute() const { return !path_.empty() && path_[0] == '/'; }
  // True when `child` lies below this path ("/a" is a parent of "/a/b", not
  // of "/ab" or of itself).
  bool IsParent(const FilePath& child) const;

  // The path as wide text and back (UTF-8 <-> wide).
  std::wstring ToWStringHack() const;
  static FilePath FromWStringHack(const std::wstring& wstring);

  bool operator==(const FilePath& other) const { return path_ == other.path_; }
  bool operator!=(const FilePath& other) const { return path_ != other.path_; }
  bool operator<(const FilePath& other) const { return path_ < other.path_; }

 private:
  StringType path_;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_FILE_PATH_H_
