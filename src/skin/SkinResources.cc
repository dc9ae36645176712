#include "skin/SkinResources.h"

#include <cstdint>

#include "platform/os/resource_table.h"

// The archive bytes and their count, from skin_data.S.
extern "C" const uint8_t oxbrook_skin_zip_begin[];
extern "C" const uint64_t oxbrook_skin_zip_size;

void RegisterSkinResources() {
  os::RegisterResource("ZIPRES", "IDR_ZIPRES", oxbrook_skin_zip_begin,
                       static_cast<size_t>(oxbrook_skin_zip_size));
}
