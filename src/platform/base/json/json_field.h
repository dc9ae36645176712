#ifndef PLATFORM_BASE_JSON_JSON_FIELD_H_
#define PLATFORM_BASE_JSON_JSON_FIELD_H_

#include <cstddef>
#include <string>

namespace json {

// Kind codes of reflected members, as the registry records them.
enum class FieldKind : int {
  kInteger = 0,     // int
  kString = 6,      // std::wstring, UTF-8 in JSON
  kBoolean = 7,     // bool
  kObjectList = 8,  // std::vector of a json::Object subclass
};

// One registered member of a reflected class.
struct Field {
  std::string key;  // JSON key
  FieldKind kind;
  std::ptrdiff_t offset;  // place of the member: bytes from the object's json::Object base
  int order;              // 0, 1, 2 ... in registration (declaration) order
  bool is_list;
};

}  // namespace json

#endif  // PLATFORM_BASE_JSON_JSON_FIELD_H_
