#ifndef PLATFORM_BASE_JSON_JSON_PARSER_H_
#define PLATFORM_BASE_JSON_JSON_PARSER_H_

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json/json_field.h"
#include "platform/base/json/value_field_traits.h"
#include "platform/base/values.h"

namespace json {

class Object;

// The process-wide reflection registry: for every class name, its fields and
// their converters, index for index, in registration order. Entries are added
// under field_lock_ and never removed. The lock is recursive because filling
// an object may construct (and so register) the objects of its lists.
class JsonParser {
 public:
  using FieldMap = std::map<std::string, std::vector<Field>, std::less<>>;
  using TraitsMap = std::map<std::string, std::vector<ValueFieldTraits>, std::less<>>;

  static inline std::recursive_mutex field_lock_;
  static inline FieldMap field_infos_;
  static inline TraitsMap field_traits_;

  // True when `class_name` has registered `key`. Takes field_lock_.
  static bool FieldInfoExist(std::string_view class_name, std::string_view key);

  // Fills the registered members of `object` from the JSON object `value`.
  // Returns false (reason in *error) only when `value` is not an object.
  // Otherwise every registered key found is converted on its own: a member
  // whose value has the wrong type keeps its value, keys that name no member
  // are ignored, absent keys leave their members alone.
  static bool JsonValueToObject(const cr_base::Value& value, Object* object, std::string* error);

  // The registered members of `object` as a dictionary.
  static std::unique_ptr<cr_base::DictionaryValue> ObjectToJsonValue(const Object& object);
};

}  // namespace json

#endif  // PLATFORM_BASE_JSON_JSON_PARSER_H_
