// Installs arbitrary bytes as the skin archive and reads members from it:
// by the names the panel uses, through the shell's reader, and every member
// the archive lists, through the memory reader directly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/logging.h"
#include "platform/os/resource_table.h"
#include "platform/resource/resource_reader.h"
#include "platform/resource/zip_memory_reader.h"
#include "shell/SkinArchive.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logging::SetMinLogLevel(logging::LOG_FATAL);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  os::RegisterResource("ZIPRES", "IDR_ZIPRES", data, size);
  InstallSkinArchive();
  for (const wchar_t* name : {L"MainWindow.xml", L"font.xml", L"pal.json",
                              L"scrollbar\\scrollbar_rail.svg", L"a"}) {
    ReadSkinFile(name);
  }
  {
    auto hold = resource::LockArchive();
    unzFile zip = resource::HeldArchive();
    int members = 0;
    for (int status = zip ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE;
         status == UNZ_OK && members < 64; status = unzGoToNextFile(zip), ++members) {
      char name[256];
      unz_file_info64 info;
      if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) !=
          UNZ_OK)
        break;
      resource::ExtractCurrentZipMember(zip, size, nullptr);
    }
  }
  resource::CloseArchive();
  os::RegisterResource("ZIPRES", "IDR_ZIPRES", nullptr, 0);
  return 0;
}
