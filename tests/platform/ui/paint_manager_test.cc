/*
 * These tests check the paint manager's class-wide resource settings. They cover how the resource
 * path is normalised, how an in-memory archive is installed, queried and released by Term, how
 * non-archive bytes are rejected, and how ReadResource finds names inside the installed archive.
 * Each archive is built in memory by zip_test::MakeWithPython from name/content pairs. Every
 * setting is static, so one test's state stays in place until TearDown resets it.
 */
#include "platform/ui/paint_manager.h"

#include <gtest/gtest.h>

#include "zip_test_util.h"

namespace {

class PaintManagerResourceTest : public testing::Test {
 protected:
  // Term runs first to release the archive and its handle, then the path is cleared. Without both
  // steps, an archive or path left by one test would still be there when the next test starts.
  void TearDown() override {
    CPaintManagerUI::Term();
    CPaintManagerUI::SetResourcePath("");
  }
};

TEST_F(PaintManagerResourceTest, ResourcePathEndsWithASeparator) {
  // A path without a trailing separator gets one appended. A path that already ends in one is
  // stored unchanged, so the separator is never doubled.
  CPaintManagerUI::SetResourcePath("/opt/skin");
  EXPECT_EQ(CPaintManagerUI::GetResourcePath(), "/opt/skin/");
  CPaintManagerUI::SetResourcePath("/opt/skin/");
  EXPECT_EQ(CPaintManagerUI::GetResourcePath(), "/opt/skin/");
  // An empty path stays empty, with no separator added.
  CPaintManagerUI::SetResourcePath("");
  EXPECT_EQ(CPaintManagerUI::GetResourcePath(), "");
}

TEST_F(PaintManagerResourceTest, ArchiveInMemoryIsHeldUntilTerm) {
  // The address of a local int serves as the module instance. The test only checks that the same
  // pointer comes back from GetResourceDll.
  int module = 0;
  CPaintManagerUI::SetInstance(&module);
  EXPECT_EQ(CPaintManagerUI::GetResourceDll(), &module);
  CPaintManagerUI::SetResourceType(CPaintManagerUI::kResourceZipInMemory);
  // This fixes the enumerator's numeric value at 4.
  EXPECT_EQ(CPaintManagerUI::GetResourceType(), 4);

  const std::string archive = zip_test::MakeWithPython({{"a.txt", "A"}});
  ASSERT_TRUE(CPaintManagerUI::SetResourceZip(archive.data(),
                                              static_cast<unsigned>(archive.size()), "pw"));
  EXPECT_FALSE(CPaintManagerUI::GetResourceZip().empty());
  EXPECT_EQ(CPaintManagerUI::GetResourceZipPwd(), "pw");
  EXPECT_TRUE(CPaintManagerUI::IsCachedResourceZip());
  EXPECT_TRUE(CPaintManagerUI::GetResourceZipHandle());
  // The stored size equals the byte count passed in, here the whole archive string.
  EXPECT_EQ(CPaintManagerUI::GetResourceZipSize(), archive.size());

  // Term clears the bytes, the cached flag and the handle together.
  CPaintManagerUI::Term();
  EXPECT_TRUE(CPaintManagerUI::GetResourceZip().empty());
  EXPECT_FALSE(CPaintManagerUI::IsCachedResourceZip());
  EXPECT_FALSE(CPaintManagerUI::GetResourceZipHandle());
}

TEST_F(PaintManagerResourceTest, BytesThatAreNoArchiveInstallNothing) {
  const std::string archive = zip_test::MakeWithPython({{"a.txt", "A"}});
  // A valid archive is installed first, so the next call shows what a failed install does to an
  // existing one.
  ASSERT_TRUE(CPaintManagerUI::SetResourceZip(archive.data(),
                                              static_cast<unsigned>(archive.size())));
  const std::string garbage(100, 'x');
  // One hundred 'x' bytes are not a readable archive, so SetResourceZip reports failure.
  EXPECT_FALSE(CPaintManagerUI::SetResourceZip(garbage.data(), 100));
  EXPECT_TRUE(CPaintManagerUI::GetResourceZip().empty()) << "the old one is gone too";
  EXPECT_FALSE(CPaintManagerUI::GetResourceZipHandle());
}

// Layouts name resources from the root, with or without a leading "/"; an
// empty member is one all the same, and a missing one falls back to the
// resource folder only.
TEST_F(PaintManagerResourceTest, ReadsResourcesByTheHostsRules) {
  // "empty.txt" is a zero-length member. It must read as found but empty, not as missing.
  const std::string archive = zip_test::MakeWithPython({{"a.txt", "A"}, {"empty.txt", ""}});
  ASSERT_TRUE(CPaintManagerUI::SetResourceZip(archive.data(),
                                              static_cast<unsigned>(archive.size())));
  std::string bytes;
  // The three spellings are a bare name, a leading slash, and a leading backslash with different
  // letter case. All of them resolve to the same member a.txt.
  for (const wchar_t* name : {L"a.txt", L"/a.txt", L"\\A.TXT"}) {
    bytes.clear();
    EXPECT_TRUE(CPaintManagerUI::ReadResource(name, &bytes)) << name;
    EXPECT_EQ(bytes, "A") << name;
  }
  // Preloading "old" shows that a successful read of an empty member replaces the output rather
  // than leaving it untouched.
  bytes = "old";
  EXPECT_TRUE(CPaintManagerUI::ReadResource(L"empty.txt", &bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(CPaintManagerUI::ReadResource(L"missing.txt", &bytes));
  // A lone "/" names no member, so the read fails.
  EXPECT_FALSE(CPaintManagerUI::ReadResource(L"/", &bytes));
  // ReadResourceBytes returns the content directly and takes a name with a leading slash just as
  // ReadResource does.
  EXPECT_EQ(CPaintManagerUI::ReadResourceBytes(L"/a.txt"), "A");
}

}  // namespace
