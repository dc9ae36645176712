#ifndef TESTS_PLATFORM_UI_ZIP_TEST_UTIL_H_
#define TESTS_PLATFORM_UI_ZIP_TEST_UTIL_H_

// Real zip archives for tests, written by python3's zipfile module or by the
// zip command, and byte patches that damage them the way broken or hostile
// archives are damaged.

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/scoped_temp_dir.h"

extern char** environ;

namespace zip_test {

struct Member {
  std::string name;
  std::string data;
  bool deflate = true;  // else stored
};

inline bool RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
    return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// An archive written by python3's zipfile, members in the given order.
inline std::string MakeWithPython(const std::vector<Member>& members) {
  cr_base::ScopedTempDir temp;
  if (!temp.CreateUniqueTempDir())
    return std::string();
  const std::filesystem::path folder = temp.path().value();
  std::vector<std::string> argv = {
      "python3", "-c",
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
      "  for i in range(2, len(sys.argv), 3):\n"
      "    name, method, path = sys.argv[i:i + 3]\n"
      "    z.write(path, arcname=name, compress_type=zipfile.ZIP_DEFLATED if method == 'd'"
      " else zipfile.ZIP_STORED)\n",
      (folder / "out.zip").string()};
  for (size_t i = 0; i < members.size(); ++i) {
    const std::filesystem::path data = folder / ("member" + std::to_string(i));
    WriteBytes(data, members[i].data);
    argv.insert(argv.end(), {members[i].name, members[i].deflate ? "d" : "s", data.string()});
  }
  return RunProgram(argv) ? ReadBytes(folder / "out.zip") : std::string();
}

// An archive written by the zip command from files of the members' names
// (it deflates what shrinks and stores the rest; `deflate` is not used).
inline std::string MakeWithZipCommand(const std::vector<Member>& members) {
  cr_base::ScopedTempDir temp;
  if (!temp.CreateUniqueTempDir())
    return std::string();
  const std::filesystem::path folder = temp.path().value();
  std::vector<std::string> argv = {"sh", "-c", "cd \"$0\" && exec zip -q -X \"$@\"",
                                   (folder / "tree").string(), (folder / "out.zip").string()};
  for (const Member& member : members) {
    WriteBytes(folder / "tree" / member.name, member.data);
    argv.push_back(member.name);
  }
  return RunProgram(argv) ? ReadBytes(folder / "out.zip") : std::string();
}

// Offsets of fields in a central directory file header.
constexpr size_t kCentralCrc = 16;
constexpr size_t kCentralCompressedSize = 20;
constexpr size_t kCentralUncompressedSize = 24;
constexpr size_t kCentralLocalHeaderOffset = 42;

// Overwrites a 4-byte field of `member`'s central directory header.
inline bool PatchCentralField(std::string* zip, const std::string& member,
                              size_t field_offset, uint32_t value) {
  static const char kSignature[] = "PK\x01\x02";
  for (size_t at = zip->find(kSignature, 0, 4); at != std::string::npos;
       at = zip->find(kSignature, at + 4, 4)) {
    if (at + 46 > zip->size())
      break;
    uint16_t name_length;
    memcpy(&name_length, zip->data() + at + 28, 2);
    if (zip->compare(at + 46, name_length, member) == 0) {
      memcpy(zip->data() + at + field_offset, &value, 4);
      return true;
    }
  }
  return false;
}

inline uint32_t CentralField(const std::string& zip, const std::string& member,
                             size_t field_offset) {
  static const char kSignature[] = "PK\x01\x02";
  for (size_t at = zip.find(kSignature, 0, 4); at != std::string::npos;
       at = zip.find(kSignature, at + 4, 4)) {
    uint16_t name_length;
    memcpy(&name_length, zip.data() + at + 28, 2);
    if (zip.compare(at + 46, name_length, member) == 0) {
      uint32_t value;
      memcpy(&value, zip.data() + at + field_offset, 4);
      return value;
    }
  }
  return 0;
}

}  // namespace zip_test

#endif  // TESTS_PLATFORM_UI_ZIP_TEST_UTIL_H_
