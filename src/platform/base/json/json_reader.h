#ifndef PLATFORM_BASE_JSON_JSON_READER_H_
#define PLATFORM_BASE_JSON_JSON_READER_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/values.h"

namespace cr_base {

// Reads one JSON document (RFC 8259, UTF-8) into a Value tree. Never throws.
// Integers that fit an int become integers, other numbers doubles. Fails
// (null result, reason in *error when given) for malformed text, trailing
// text, a NUL byte anywhere, ill-formed UTF-8, numbers too large for a
// double, and nesting deeper than max_depth arrays and objects.
class JSONReader {
 public:
  static constexpr int kDefaultMaxDepth = 100;

  static std::unique_ptr<Value> Read(std::string_view json, std::string* error = nullptr,
                                     int max_depth = kDefaultMaxDepth);
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_JSON_JSON_READER_H_
