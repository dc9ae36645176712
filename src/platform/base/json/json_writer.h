#ifndef PLATFORM_BASE_JSON_JSON_WRITER_H_
#define PLATFORM_BASE_JSON_JSON_WRITER_H_

#include <string>

#include "platform/base/values.h"

namespace cr_base {

// Writes a Value tree as compact JSON text (UTF-8; ill-formed bytes in
// strings become U+FFFD; keys in sorted order). Returns false, leaving *json
// unchanged, when the tree holds a binary value or a non-finite double,
// which JSON cannot represent.
class JSONWriter {
 public:
  static bool Write(const Value& node, std::string* json);
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_JSON_JSON_WRITER_H_
