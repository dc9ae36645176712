#ifndef PLATFORM_OS_RESOURCE_TABLE_H_
#define PLATFORM_OS_RESOURCE_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace os {

// A process-wide table of read-only data blobs linked into the program (the
// counterpart of a module's resources), looked up by type and name. The
// registered bytes are not copied: they must stay valid for the life of the
// process, as data linked into the executable does. Registering the same type
// and name again replaces the entry. Thread-safe.
void RegisterResource(const std::string& type, const std::string& name,
                      const void* data, size_t size);

// The bytes registered under `type` and `name` (exact match), or nullopt.
std::optional<std::span<const uint8_t>> FindResource(const std::string& type,
                                                     const std::string& name);

}  // namespace os

#endif  // PLATFORM_OS_RESOURCE_TABLE_H_
