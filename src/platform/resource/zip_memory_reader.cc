#include "platform/resource/zip_memory_reader.h"

#include <algorithm>
#include <cstring>

namespace resource {

namespace {

// Debian's minizip ships no memory-backed I/O, so the archive is read through
// these hand-written callbacks over a byte buffer. minizip passes the opaque
// value to open only; every other call works on the stream made there.
struct MemoryArchive {
  const uint8_t* data;
  uint64_t size;
};

struct MemoryStream {
  const uint8_t* data;
  uint64_t size;
  uint64_t position;
};

voidpf ZCALLBACK OpenStream(voidpf opaque, const void* /*name*/, int mode) {
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
    return nullptr;
  const auto* archive = static_cast<const MemoryArchive*>(opaque);
  return new MemoryStream{archive->data, archive->size, 0};
}

uLong ZCALLBACK ReadStream(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
  auto* memory = static_cast<MemoryStream*>(stream);
  uint64_t count = std::min<uint64_t>(size, memory->size - memory->position);
  if (count)
    memcpy(buffer, memory->data + memory->position, count);
  memory->position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteStream(voidpf, voidpf, const void*, uLong) {
  return 0;  // read-only
}

ZPOS64_T ZCALLBACK TellStream(voidpf /*opaque*/, voidpf stream) {
  return static_cast<MemoryStream*>(stream)->position;
}

long ZCALLBACK SeekStream(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* memory = static_cast<MemoryStream*>(stream);
  uint64_t base;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = memory->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = memory->size; break;
    default: return -1;
  }
  // Offsets come from the archive itself: refuse any outside the buffer,
  // including ones that wrap around.
  if (offset > memory->size - base)
    return -1;
  memory->position = base + offset;
  return 0;
}

int ZCALLBACK CloseStream(voidpf /*opaque*/, voidpf stream) {
  delete static_cast<MemoryStream*>(stream);
  return 0;
}

int ZCALLBACK StreamError(voidpf, voidpf) {
  return 0;
}

char FoldNameChar(char c) {
  if (c == '\\')
    return '/';
  if (c >= 'A' && c <= 'Z')
    return static_cast<char>(c - 'A' + 'a');
  return c;
}

bool NamesMatch(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldNameChar(x) == FoldNameChar(y);
         });
}

// Deflate cannot expand data by more than this factor (its best case is
// about 1032:1), so no honest member claims more.
constexpr uint64_t kMaxDeflateRatio = 1032;
// Traditional zip encryption puts a 12-byte header before the data.
constexpr uint64_t kEncryptionHeaderSize = 12;
constexpr size_t kChunkSize = 64 * 1024;

}  // namespace

unzFile OpenZipFromMemory(const void* data, size_t size) {
  if (!data || size == 0)
    return nullptr;
  MemoryArchive archive{static_cast<const uint8_t*>(data), size};
  zlib_filefunc64_def functions = {};
  functions.zopen64_file = OpenStream;
  functions.zread_file = ReadStream;
  functions.zwrite_file = WriteStream;
  functions.ztell64_file = TellStream;
  functions.zseek64_file = SeekStream;
  functions.zclose_file = CloseStream;
  functions.zerror_file = StreamError;
  functions.opaque = &archive;  // used by OpenStream only, during this call
  return unzOpen2_64("memory", &functions);
}

bool LocateZipMember(unzFile zip, std::string_view name) {
  if (!zip || name.empty())
    return false;
  bool have_folded_match = false;
  unz64_file_pos folded_match = {};
  char member[1024];
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK;
       status = unzGoToNextFile(zip)) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, member, sizeof(member), nullptr, 0,
                                nullptr, 0) != UNZ_OK)
      return false;
    if (info.size_filename >= sizeof(member))
      continue;  // longer than any name we look for; minizip cut it short
    std::string_view member_name(member, info.size_filename);
    if (member_name == name)
      return true;
    if (!have_folded_match && NamesMatch(member_name, name)) {
      have_folded_match = unzGetFilePos64(zip, &folded_match) == UNZ_OK;
    }
  }
  return have_folded_match && unzGoToFilePos64(zip, &folded_match) == UNZ_OK;
}

std::optional<std::string> ExtractCurrentZipMember(unzFile zip,
                                                   uint64_t archive_size,
                                                   const char* password,
                                                   uint64_t max_size) {
  if (!zip)
    return std::nullopt;
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
      UNZ_OK)
    return std::nullopt;

  // Judge the claimed sizes against what the stored bytes can really hold
  // before trusting them with an allocation.
  uint64_t stored = info.compressed_size;
  if (stored > archive_size)
    return std::nullopt;
  if (info.flag & 1) {
    if (stored < kEncryptionHeaderSize)
      return std::nullopt;
    stored -= kEncryptionHeaderSize;
  }
  const uint64_t claimed = info.uncompressed_size;
  if (claimed > max_size)
    return std::nullopt;
  if (info.compression_method == 0) {
    if (claimed != stored)
      return std::nullopt;
  } else if (info.compression_method == Z_DEFLATED) {
    if (claimed > stored * kMaxDeflateRatio)
      return std::nullopt;
  } else {
    return std::nullopt;
  }

  if (unzOpenCurrentFilePassword(zip, password) != UNZ_OK)
    return std::nullopt;
  std::string contents(claimed, '\0');
  uint64_t got = 0;
  bool failed = false;
  while (got < claimed) {
    const unsigned chunk =
        static_cast<unsigned>(std::min<uint64_t>(kChunkSize, claimed - got));
    int count = unzReadCurrentFile(zip, contents.data() + got, chunk);
    if (count <= 0) {
      failed = true;  // a damaged stream, or fewer bytes than claimed
      break;
    }
    got += static_cast<unsigned>(count);
  }
  // With every claimed byte read, closing checks the CRC.
  const int close_status = unzCloseCurrentFile(zip);
  if (failed || close_status != UNZ_OK)
    return std::nullopt;
  return contents;
}

}  // namespace resource
