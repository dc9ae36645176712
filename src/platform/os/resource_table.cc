/*
 * Keeps one process-wide map from a (type, name) pair to a span over the registered bytes.
 * RegisterResource inserts or replaces an entry and FindResource looks one up, both under the same
 * mutex.
 */
#include "platform/os/resource_table.h"

#include <map>
#include <mutex>
#include <utility>

namespace os {

namespace {

struct ResourceTable {
  std::mutex lock;
  std::map<std::pair<std::string, std::string>, std::span<const uint8_t>> entries;
};

// Never destroyed, so lookups from at-exit code stay valid.
ResourceTable& Table() {
  // A function-local static is initialised once, thread-safely, on the first call, so
  // registrations from other static initialisers still find the table built.
  static ResourceTable* table = new ResourceTable;
  return *table;
}

}  // namespace

void RegisterResource(const std::string& type, const std::string& name,
                      const void* data, size_t size) {
  ResourceTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  // operator[] overwrites an existing entry, and only the pointer and size are stored.
  table.entries[{type, name}] =
      std::span<const uint8_t>(static_cast<const uint8_t*>(data), size);
}

std::optional<std::span<const uint8_t>> FindResource(const std::string& type,
                                                     const std::string& name) {
  ResourceTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  auto it = table.entries.find({type, name});
  if (it == table.entries.end())
    return std::nullopt;
  return it->second;
}

}  // namespace os
