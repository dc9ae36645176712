/*
 * Pure string work on '/'-separated paths. Trailing separators are stripped before any splitting,
 * and the extension helpers share one rule for where the base name's extension starts.
 */
#include "platform/base/file_path.h"

#include "platform/base/strings/sys_string_conversions.h"

namespace cr_base {

namespace {

constexpr char kSeparator = '/';
constexpr char kCurrentDirectory[] = ".";

// "a/b//" -> "a/b"; "/" and "//" stay "/".
std::string StripTrailingSeparators(const std::string& path) {
  size_t end = path.size();
  // The end > 1 condition keeps a leading '/', so the root never becomes empty.
  while (end > 1 && path[end - 1] == kSeparator)
    --end;
  return path.substr(0, end);
}

// Where the extension of the base name starts, or npos.
size_t ExtensionStart(const std::string& path) {
  size_t base_start = path.rfind(kSeparator);
  base_start = base_start == std::string::npos ? 0 : base_start + 1;
  size_t dot = path.rfind(FilePath::kExtensionSeparator);
  // The dot <= base_start test excludes a dot that starts the base name. For "dir/.bashrc",
  // base_start and dot are both 4, so there is no extension, while "a/b.txt" gives dot 3 after
  // base_start 2.
  if (dot == std::string::npos || dot <= base_start)
    return std::string::npos;
  // "." and ".." have no extension; the dot check above covers "." itself.
  if (path.compare(base_start, std::string::npos, "..") == 0)
    return std::string::npos;
  return dot;
}

}  // namespace

FilePath FilePath::Append(const StringType& component) const {
  if (component.empty())
    return *this;
  if (path_ == kCurrentDirectory || path_.empty())
    return FilePath(component);
  std::string result = StripTrailingSeparators(path_);
  // After stripping, only the root "/" still ends in a separator, so "/" plus "b" gives "/b", not
  // "//b".
  if (result.back() != kSeparator)
    result += kSeparator;
  // Leading separators of the component are dropped, so "/a/" plus "/b" gives "/a/b", and a
  // component made only of separators gives "/a/".
  size_t skip = component.find_first_not_of(kSeparator);
  if (skip == std::string::npos)
    return FilePath(result);
  result.append(component, skip, std::string::npos);
  return FilePath(result);
}

FilePath FilePath::Append(const FilePath& component) const {
  return Append(component.value());
}

FilePath FilePath::DirName() const {
  std::string path = StripTrailingSeparators(path_);
  size_t last = path.rfind(kSeparator);
  if (last == std::string::npos)
    return FilePath(kCurrentDirectory);
  if (last == 0)
    return FilePath(std::string(1, kSeparator));
  // Example: "a//b" finds its last '/' at 2, and the leftover "a/" is stripped again to "a".
  return FilePath(StripTrailingSeparators(path.substr(0, last)));
}

FilePath FilePath::BaseName() const {
  std::string path = StripTrailingSeparators(path_);
  if (path.size() == 1 && path[0] == kSeparator)
    return FilePath(path);
  size_t last = path.rfind(kSeparator);
  return FilePath(last == std::string::npos ? path : path.substr(last + 1));
}

FilePath::StringType FilePath::Extension() const {
  std::string path = StripTrailingSeparators(path_);
  size_t dot = ExtensionStart(path);
  return dot == std::string::npos ? std::string() : path.substr(dot);
}

FilePath FilePath::RemoveExtension() const {
  std::string path = StripTrailingSeparators(path_);
  size_t dot = ExtensionStart(path);
  // With no extension the original path comes back unchanged, trailing separators included.
  return dot == std::string::npos ? FilePath(path_) : FilePath(path.substr(0, dot));
}

FilePath FilePath::ReplaceExtension(const StringType& extension) const {
  FilePath stem = RemoveExtension();
  if (extension.empty() || extension == ".")
    return stem;
  std::string result = stem.value();
  if (extension[0] != kExtensionSeparator)
    result += kExtensionSeparator;
  return FilePath(result + extension);
}

bool FilePath::IsParent(const FilePath& child) const {
  std::string parent = StripTrailingSeparators(path_);
  std::string descendant = StripTrailingSeparators(child.path_);
  if (parent.empty() || descendant.size() <= parent.size() ||
      descendant.compare(0, parent.size(), parent) != 0) {
    return false;
  }
  // The character after the shared prefix must be a separator, so "/a" is not a parent of "/ab"; a
  // parent that ends in '/' (the root) needs no such check.
  return parent.back() == kSeparator || descendant[parent.size()] == kSeparator;
}

std::wstring FilePath::ToWStringHack() const {
  return SysUTF8ToWide(path_);
}

// static
FilePath FilePath::FromWStringHack(const std::wstring& wstring) {
  return FilePath(SysWideToUTF8(wstring));
}

}  // namespace cr_base
