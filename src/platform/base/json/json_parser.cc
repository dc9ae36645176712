/*
 * Maps JSON objects onto registered C++ objects and back, using the per-class field and converter
 * tables held in JsonParser's static maps. A class's Field entries and ValueFieldTraits entries
 * are paired by index, so the nth key goes with the nth converter. Every entry point takes the
 * recursive field_lock_ for as long as it reads those tables.
 */
#include "platform/base/json/json_parser.h"

#include <algorithm>

#include "platform/base/json/json_object.h"

namespace json {

// The transparent std::less<> comparator lets find take the string_view directly, and the key is
// then found by a linear scan of that class's fields.
bool JsonParser::FieldInfoExist(std::string_view class_name, std::string_view key) {
  std::lock_guard<std::recursive_mutex> lock(field_lock_);
  const auto fields = field_infos_.find(class_name);
  if (fields == field_infos_.end()) return false;
  return std::any_of(fields->second.begin(), fields->second.end(),
                     [key](const Field& field) { return field.key == key; });
}

bool JsonParser::JsonValueToObject(const cr_base::Value& value, Object* object,
                                   std::string* error) {
  const cr_base::DictionaryValue* dictionary = nullptr;
  if (!value.GetAsDictionary(&dictionary)) {
    // The message names the class being filled, taken from the target object.
    if (error) *error = std::string("a JSON object was expected for ") + object->GetClassName();
    return false;
  }
  // Held for the whole fill: the list converters construct element objects,
  // which may register (and so add to these maps) on this same thread.
  std::lock_guard<std::recursive_mutex> lock(field_lock_);
  const auto fields = field_infos_.find(object->GetClassName());
  const auto traits = field_traits_.find(object->GetClassName());
  // A class with no registration still returns true: nothing is filled and no error is set.
  if (fields != field_infos_.end() && traits != field_traits_.end()) {
    // Indexes, not iterators: the vectors are reached afresh on every step.
    for (size_t i = 0; i < fields->second.size() && i < traits->second.size(); ++i) {
      const cr_base::Value* member_value = nullptr;
      if (dictionary->Get(fields->second[i].key, &member_value))
        traits->second[i].from_value(object, *member_value);
    }
  }
  // On success any earlier message in *error is wiped, so callers can test it for emptiness.
  if (error) error->clear();
  return true;
}

std::unique_ptr<cr_base::DictionaryValue> JsonParser::ObjectToJsonValue(const Object& object) {
  auto dictionary = std::make_unique<cr_base::DictionaryValue>();
  std::lock_guard<std::recursive_mutex> lock(field_lock_);
  const auto fields = field_infos_.find(object.GetClassName());
  const auto traits = field_traits_.find(object.GetClassName());
  // An unregistered class yields an empty dictionary rather than a failure.
  if (fields == field_infos_.end() || traits == field_traits_.end()) return dictionary;
  for (size_t i = 0; i < fields->second.size() && i < traits->second.size(); ++i)
    dictionary->Set(fields->second[i].key, traits->second[i].to_value(object));
  return dictionary;
}

}  // namespace json
