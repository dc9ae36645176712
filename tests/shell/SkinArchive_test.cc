/*
 * Tests that ReadSkinFile finds archive members by name in any case and with either "\" or "/" as
 * separator, and that a missing, empty or damaged member falls through to a plain file in the
 * resource folder or the current folder. SkinArchiveTest gives each test a fresh temporary current
 * folder. Its TearDown closes the archive, clears the resource folder and registers an empty
 * resource, so no archive carries over into the next test. Install keeps the archive bytes in
 * archive_, so the pointer handed to the resource table stays valid for the whole test. A
 * replacement operator new records the largest request, which lets the damage tests bound what a
 * single read allocates.
 */
#include "shell/SkinArchive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform/base/scoped_temp_dir.h"
#include "platform/os/resource_table.h"
#include "platform/resource/resource_reader.h"
#include "zip_test_util.h"

// The largest single allocation made through operator new since the last
// reset, to show that damaged archives cannot make the reader allocate what
// they merely claim.
static std::atomic<size_t> g_largest_allocation{0};

// Raises g_largest_allocation with a compare-exchange loop: when another thread has stored a value
// meanwhile, compare_exchange_weak reloads largest, and the loop ends once size is no longer the
// bigger one.
void* operator new(size_t size) {
  size_t largest = g_largest_allocation.load(std::memory_order_relaxed);
  while (size > largest &&
         !g_largest_allocation.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
  }
  // A zero-byte request is rounded up to one byte, so malloc cannot answer it with null and cause
  // a spurious bad_alloc.
  if (void* memory = malloc(size ? size : 1))
    return memory;
  throw std::bad_alloc();
}
// Goes through the counting operator new, so nothrow allocations are measured too, and turns its
// bad_alloc into nullptr.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// Out of line, so that the compiler does not pair free() with the inlined
// operator new above and warn about a mismatch that is not one.
[[gnu::noinline]] static void ReleaseAllocation(void* memory) noexcept {
  free(memory);
}
// Every delete form, the sized one included, releases with free to match the malloc in operator
// new; the size argument is ignored.
void operator delete(void* memory) noexcept { ReleaseAllocation(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  ReleaseAllocation(memory);
}
void operator delete(void* memory, size_t) noexcept { ReleaseAllocation(memory); }

namespace {

using zip_test::Member;

// Non-ASCII UTF-8 bytes; reading them back unchanged shows the reader returns members byte for
// byte.
const std::string kUtf8Json = "{\"caption\": \"\xE6\xA0\x87\xE5\x87\x86\xE6\xA8\xA1\xE5\xBC\x8F\"}";
// Sixteen bytes with embedded NULs, so the length is passed explicitly; the C-string constructor
// would stop at the first zero.
const std::string kBinary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Each test runs in a fresh current folder, with the resource folder unset
// and the skin resource replaced by the test's own archive.
class SkinArchiveTest : public testing::Test {
 protected:
  // The old current folder is saved so TearDown can restore it; plain-file fallbacks resolve
  // relative to the temporary folder.
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    old_folder_ = std::filesystem::current_path();
    std::filesystem::current_path(temp_.path().value());
  }
  void TearDown() override {
    resource::CloseArchive();
    resource::SetFolder("");
    // Replaces the test's registration with a null, zero-size one before archive_ is destroyed
    // with the fixture.
    os::RegisterResource("ZIPRES", "IDR_ZIPRES", nullptr, 0);
    std::filesystem::current_path(old_folder_);
  }

  void Install(const std::string& archive) {
    archive_ = archive;
    os::RegisterResource("ZIPRES", "IDR_ZIPRES", archive_.data(), archive_.size());
    InstallSkinArchive();
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    zip_test::WriteBytes(std::filesystem::path(temp_.path().value()) / name, bytes);
  }

  cr_base::ScopedTempDir temp_;
  std::filesystem::path old_folder_;
  std::string archive_;
};

// Both a nested member and a root member are named scrollbar_rail.svg, so lookup must match the
// whole path and not only the file name; binary bytes and a 20000-byte member are included too.
const std::vector<Member> kSkin = {
    {"Font.xml", "<Font name=\"x\"/>", false},
    {"pal.json", kUtf8Json, true},
    {"scrollbar/scrollbar_rail.svg", "<svg/>", true},
    {"scrollbar_rail.svg", "<svg top/>", false},
    {"icon.png", kBinary, false},
    {"PalWorldSettings1.ini", std::string(20000, 'p'), true},
};

enum class Writer { kPython, kZipCommand };

class SkinArchiveWriterTest : public SkinArchiveTest,
                              public testing::WithParamInterface<Writer> {};

// Run once with each writer, so archives from both tools must read the same.
TEST_P(SkinArchiveWriterTest, ReadsMembersByNameInAnyCaseAndWithEitherSeparator) {
  Install(GetParam() == Writer::kPython ? zip_test::MakeWithPython(kSkin)
                                        : zip_test::MakeWithZipCommand(kSkin));
  ASSERT_FALSE(archive_.empty());
  EXPECT_TRUE(resource::IsArchiveHeld());

  EXPECT_EQ(ReadSkinFile(L"font.xml"), "<Font name=\"x\"/>");
  EXPECT_EQ(ReadSkinFile(L"pal.json"), kUtf8Json) << "bytes as stored, no conversion";
  EXPECT_EQ(ReadSkinFile(L"scrollbar\\scrollbar_rail.svg"), "<svg/>");
  // Case and separator are both ignored: this spelling reaches the same nested member.
  EXPECT_EQ(ReadSkinFile(L"SCROLLBAR/Scrollbar_Rail.SVG"), "<svg/>");
  // The root member with the same file name as the nested one is still found on its own.
  EXPECT_EQ(ReadSkinFile(L"scrollbar_rail.svg"), "<svg top/>");
  EXPECT_EQ(ReadSkinFile(L"icon.png"), kBinary);
  EXPECT_EQ(ReadSkinFile(L"PalWorldSettings1.ini"), std::string(20000, 'p'));
  EXPECT_EQ(ReadSkinFile(L"PalWorldSettings.ini"), "") << "neither member nor file";
}

INSTANTIATE_TEST_SUITE_P(Writers, SkinArchiveWriterTest,
                         testing::Values(Writer::kPython, Writer::kZipCommand));

// An empty member counts as missing, so a plain file of the same name is read instead; a member
// with content wins over a file.
TEST_F(SkinArchiveTest, MissingOrEmptyMembersFallBackToPlainFiles) {
  Install(zip_test::MakeWithPython({{"empty.ini", ""}, {"Font.xml", "member"}}));
  EXPECT_EQ(ReadSkinFile(L"empty.ini"), "");
  EXPECT_EQ(ReadSkinFile(L"PalWorldSettings.ini"), "");

  WriteFile("empty.ini", "from the file");
  WriteFile("PalWorldSettings.ini", "[/Script/Pal.PalGameWorldSettings]");
  WriteFile("presets/a.ini", "nested");
  WriteFile("Font.xml", "file loses to member");
  EXPECT_EQ(ReadSkinFile(L"empty.ini"), "from the file");
  EXPECT_EQ(ReadSkinFile(L"PalWorldSettings.ini"), "[/Script/Pal.PalGameWorldSettings]");
  // The backslash in the name still reaches the plain file in the nested folder.
  EXPECT_EQ(ReadSkinFile(L"presets\\a.ini"), "nested");
  EXPECT_EQ(ReadSkinFile(L"Font.xml"), "member");

  WriteFile("zero.ini", "");
  EXPECT_EQ(ReadSkinFile(L"zero.ini"), "") << "an empty file counts as missing too";
}

TEST_F(SkinArchiveTest, WithoutAnArchiveReadsTheResourceFolderThenTheCurrentFolder) {
  InstallSkinArchive();  // nothing registered
  EXPECT_TRUE(resource::ArchiveName().empty());
  EXPECT_EQ(resource::GetType(), 4);

  WriteFile("res/pal.json", "from the resource folder");
  WriteFile("pal.json", "from the current folder");
  WriteFile("only_here.ini", "current");
  resource::SetFolder(temp_.path().value() + "/res");
  // The resource folder is tried first, and a name absent there is still read from the current
  // folder.
  EXPECT_EQ(ReadSkinFile(L"pal.json"), "from the resource folder");
  EXPECT_EQ(ReadSkinFile(L"only_here.ini"), "current");
}

TEST_F(SkinArchiveTest, AnEmptyResourceInstallsNothing) {
  Install(std::string());
  EXPECT_TRUE(resource::ArchiveName().empty());
}

// An archive installed from a file under the resource folder is not held in memory; two identical
// reads show each read opens it again.
TEST_F(SkinArchiveTest, ArchiveFileUnderTheResourceFolderIsOpenedPerRead) {
  WriteFile("res/skin.zip", zip_test::MakeWithPython({{"Font.xml", "from the file archive"}}));
  resource::SetFolder(temp_.path().value() + "/res");
  resource::InstallArchiveFile("skin.zip", std::string());
  EXPECT_FALSE(resource::IsArchiveHeld());
  EXPECT_EQ(ReadSkinFile(L"font.xml"), "from the file archive");
  EXPECT_EQ(ReadSkinFile(L"font.xml"), "from the file archive");
}

// Damaged archives: every read falls through to the plain file, with no
// crash and no allocation the archive's real bytes could not fill.
struct Damage {
  const char* what;
  std::function<void(std::string*)> apply;
};

// 4000 bytes, so the patched sizes 8000 and 2000 are exactly twice and half the real size.
const std::string kSettings(4000, 's');

// Overwrites one central-directory field of the PalWorldSettings1.ini entry. An ASSERT inside a
// void helper only returns from the helper.
void Patch(std::string* zip, size_t field, uint32_t value) {
  ASSERT_TRUE(zip_test::PatchCentralField(zip, "PalWorldSettings1.ini", field, value));
}

const Damage kDamages[] = {
    {"cut in half", [](std::string* zip) { zip->resize(zip->size() / 2); }},
    {"end record cut", [](std::string* zip) { zip->resize(zip->size() - 30); }},
    {"only the first header", [](std::string* zip) { zip->resize(30); }},
    {"claims 4 GiB", [](std::string* zip) {
       Patch(zip, zip_test::kCentralUncompressedSize, 0xFFFFFFF0u);
     }},
    {"claims 60 MiB", [](std::string* zip) {
       Patch(zip, zip_test::kCentralUncompressedSize, 60u << 20);
     }},
    {"claims twice its size", [](std::string* zip) {
       Patch(zip, zip_test::kCentralUncompressedSize, 8000);
     }},
    {"claims half its size", [](std::string* zip) {
       Patch(zip, zip_test::kCentralUncompressedSize, 2000);
     }},
    {"compressed size past the end", [](std::string* zip) {
       Patch(zip, zip_test::kCentralCompressedSize, 0x7FFFFFFFu);
     }},
    {"wrong CRC", [](std::string* zip) {
       uint32_t crc = zip_test::CentralField(*zip, "PalWorldSettings1.ini", zip_test::kCentralCrc);
       Patch(zip, zip_test::kCentralCrc, crc ^ 1);
     }},
    {"local header offset past the end", [](std::string* zip) {
       Patch(zip, zip_test::kCentralLocalHeaderOffset, 0x7FFFFFF0u);
     }},
    {"deflate stream overwritten", [](std::string* zip) {
       // Skips the 30-byte fixed part of the first local header and the member's name, then
       // overwrites up to eight bytes, never past the end of the archive.
       const size_t data = 30 + strlen("PalWorldSettings1.ini");
       for (size_t i = data; i < data + 8 && i < zip->size(); ++i)
         (*zip)[i] = static_cast<char>(0xFF);
     }},
};

class SkinArchiveDamageTest : public SkinArchiveTest,
                              public testing::WithParamInterface<Damage> {};

TEST_P(SkinArchiveDamageTest, FallsThroughToThePlainFile) {
  std::string zip = zip_test::MakeWithPython(
      {{"PalWorldSettings1.ini", kSettings, true}, {"pal.json", "{}", true}});
  ASSERT_FALSE(zip.empty());
  // The damage is applied before Install; the plain file is written afterwards and is what every
  // read must return.
  GetParam().apply(&zip);
  Install(zip);
  WriteFile("PalWorldSettings1.ini", "plain");

  // Reset just before the read, so only this read's allocations count. The 1 MiB bound is well
  // above the 4000-byte member but far below the 60 MiB and 4 GiB claims.
  g_largest_allocation = 0;
  EXPECT_EQ(ReadSkinFile(L"PalWorldSettings1.ini"), "plain") << GetParam().what;
  EXPECT_LT(g_largest_allocation.load(), 1u << 20) << GetParam().what;
}

// gtest parameter names accept only letters, digits and underscores, so every other character
// becomes '_'; "cut in half" becomes cut_in_half.
INSTANTIATE_TEST_SUITE_P(Damages, SkinArchiveDamageTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

}  // namespace
