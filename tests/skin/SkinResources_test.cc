/*
 * Checks that the skin archive linked into the program holds exactly the skin folder's files, byte
 * for byte. The test registers the linked resources, opens the ZIPRES archive in memory and reads
 * each file member into a map keyed by its stored name. It then compares that map with one built
 * from the folder on disk, so a missing, extra or altered file fails the test.
 */
#include "skin/SkinResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/os/resource_table.h"
#include "platform/resource/zip_memory_reader.h"

namespace {

namespace fs = std::filesystem;

// The files of the skin folder that belong in the archive: all but the
// build and source files.
std::map<std::string, std::string> SkinFolderFiles() {
  std::map<std::string, std::string> files;
  // Keys are paths relative to the folder, so they match the member names stored in the archive.
  for (const auto& entry : fs::recursive_directory_iterator(OXBROOK_SKIN_DIR)) {
    if (!entry.is_regular_file())
      continue;
    const std::string name = fs::relative(entry.path(), OXBROOK_SKIN_DIR).string();
    const std::string extension = entry.path().extension().string();
    // Only the first character of the relative path is tested, so a dotted name inside a subfolder
    // such as "sub/.x" is still kept.
    if (entry.path().filename() == "CMakeLists.txt" || name[0] == '.' ||
        extension == ".cc" || extension == ".h" || extension == ".in")
      continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    files[name] = bytes.str();
  }
  return files;
}

TEST(SkinResourcesTest, LinkedArchiveHoldsEverySkinFileUnchanged) {
  RegisterSkinResources();
  auto archive = os::FindResource("ZIPRES", "IDR_ZIPRES");
  ASSERT_TRUE(archive);
  unzFile zip = resource::OpenZipFromMemory(archive->data(), archive->size());
  ASSERT_TRUE(zip);

  std::map<std::string, std::string> members;
  // The loop ends when unzGoToNextFile stops returning UNZ_OK, which is past the last member.
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    char name[512];
    unz_file_info64 info;
    ASSERT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0),
              UNZ_OK);
    // Entries whose names end in '/' are directories and carry no bytes; an empty name is skipped
    // too.
    if (info.size_filename > 0 && name[info.size_filename - 1] != '/') {
      auto bytes = resource::ExtractCurrentZipMember(zip, archive->size(), nullptr);
      ASSERT_TRUE(bytes) << name;
      members[name] = *bytes;
    }
  }
  unzClose(zip);
  EXPECT_EQ(members, SkinFolderFiles());
}

}  // namespace
