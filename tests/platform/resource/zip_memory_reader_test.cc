/*
 * Tests the in-memory zip reader. The fixture packs members into an archive with the Python helper
 * and opens it from memory. It reads a member by locating it and then extracting the current
 * member under a size cap. The cases cover bytes that are no archive, stored and deflated members,
 * name matching and the size limit at its boundary.
 */
#include "platform/resource/zip_memory_reader.h"

#include <gtest/gtest.h>

#include "zip_test_util.h"

namespace {

class ZipMemoryReaderTest : public testing::Test {
 protected:
  void Open(const std::vector<zip_test::Member>& members) {
    archive_ = zip_test::MakeWithPython(members);
    ASSERT_FALSE(archive_.empty());
    zip_ = resource::OpenZipFromMemory(archive_.data(), archive_.size());
    ASSERT_TRUE(zip_);
  }
  void TearDown() override {
    if (zip_)
      unzClose(zip_);
  }
  std::optional<std::string> Read(const std::string& name,
                                  uint64_t max_size = resource::kMaxZipMemberSize) {
    // Extraction reads whichever member the last successful locate selected, so the two calls must
    // stay in this order on the same handle.
    if (!resource::LocateZipMember(zip_, name))
      return std::nullopt;
    return resource::ExtractCurrentZipMember(zip_, archive_.size(), nullptr, max_size);
  }

  std::string archive_;
  unzFile zip_ = nullptr;
};

TEST_F(ZipMemoryReaderTest, RefusesBytesThatAreNoArchive) {
  const std::string garbage = "this is not a zip archive at all";
  EXPECT_FALSE(resource::OpenZipFromMemory(garbage.data(), garbage.size()));
  EXPECT_FALSE(resource::OpenZipFromMemory(garbage.data(), 0));
  EXPECT_FALSE(resource::OpenZipFromMemory(nullptr, 10));
}

TEST_F(ZipMemoryReaderTest, ReadsStoredAndDeflatedMembers) {
  const std::string big(100000, 'q');
  Open({{"stored.txt", "plain bytes", false}, {"dir/deflated.txt", big, true}});
  EXPECT_EQ(Read("stored.txt"), "plain bytes");
  EXPECT_EQ(Read("dir/deflated.txt"), big);
}

TEST_F(ZipMemoryReaderTest, NamesIgnoreCaseAndBackslashesButPreferExactMatches) {
  Open({{"Font.xml", "upper"}, {"font.XML", "mixed"}, {"sub/Dir/File.svg", "svg"}});
  // Two members differ only in case, so "font.xml" matches the first of them in archive order,
  // while "font.XML" is an exact match for the second.
  EXPECT_EQ(Read("font.xml"), "upper") << "the first member that matches";
  EXPECT_EQ(Read("font.XML"), "mixed") << "an exact match wins";
  EXPECT_EQ(Read("SUB\\dir\\file.SVG"), "svg");
  EXPECT_FALSE(Read("file.svg"));
  EXPECT_FALSE(Read(""));
  EXPECT_FALSE(resource::LocateZipMember(nullptr, "Font.xml"));
}

TEST_F(ZipMemoryReaderTest, MembersAboveTheSizeLimitAreRefused) {
  Open({{"a.bin", std::string(5000, 'a')}});
  // A 5000-byte member is refused under a cap of 4999 and read whole under a cap of 5000, so a
  // member exactly at the cap passes.
  EXPECT_FALSE(Read("a.bin", 4999));
  EXPECT_EQ(Read("a.bin", 5000)->size(), 5000u);
}

}  // namespace
