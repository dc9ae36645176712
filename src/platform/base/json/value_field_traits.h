#ifndef PLATFORM_BASE_JSON_VALUE_FIELD_TRAITS_H_
#define PLATFORM_BASE_JSON_VALUE_FIELD_TRAITS_H_

#include <functional>
#include <memory>

#include "platform/base/values.h"

namespace json {

class Object;

// The two converters of one registered member. from_value fills the member of
// `object` and returns false, leaving it unchanged, when the value has the
// wrong type; to_value makes a Value of the member.
struct ValueFieldTraits {
  std::function<bool(Object* object, const cr_base::Value& value)> from_value;
  std::function<std::unique_ptr<cr_base::Value>(const Object& object)> to_value;
};

}  // namespace json

#endif  // PLATFORM_BASE_JSON_VALUE_FIELD_TRAITS_H_
