#ifndef PLATFORM_RESOURCE_ZIP_MEMORY_READER_H_
#define PLATFORM_RESOURCE_ZIP_MEMORY_READER_H_

#include <minizip/unzip.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace resource {

// The largest member ExtractCurrentZipMember hands out by default. Skin
// members (layouts, images, data files) are far smaller.
inline constexpr uint64_t kMaxZipMemberSize = 64ull << 20;

// Opens the zip archive held in `size` bytes at `data` for reading with the
// usual unz* calls. Null when the bytes are not a readable archive. The bytes
// are not copied: they must stay valid until unzClose.
unzFile OpenZipFromMemory(const void* data, size_t size);

// Makes the member named `name` the current one. Names compare with "\" read
// as "/" and without regard to ASCII case; an exact match wins over one that
// differs only in case. False when there is no such member.
bool LocateZipMember(unzFile zip, std::string_view name);

// Reads the whole current member. Nullopt when it cannot be read completely
// and intact: an unknown compression method, a claimed size that its stored
// data cannot produce (larger than the archive allows, or than `max_size`),
// a damaged stream, fewer bytes than claimed, or a wrong checksum. Memory use
// is bounded by what the archive's real size allows, never by the sizes the
// archive claims. `archive_size` is the archive's size in bytes; `password`
// may be null.
std::optional<std::string> ExtractCurrentZipMember(
    unzFile zip, uint64_t archive_size, const char* password,
    uint64_t max_size = kMaxZipMemberSize);

}  // namespace resource

#endif  // PLATFORM_RESOURCE_ZIP_MEMORY_READER_H_
