#ifndef PLATFORM_BASE_JSON_JSON_OBJECT_H_
#define PLATFORM_BASE_JSON_JSON_OBJECT_H_

#include <memory>
#include <mutex>
#include <string>

#include "platform/base/json/field_converter.h"
#include "platform/base/json/json_parser.h"
#include "platform/base/values.h"

namespace json {

// Base of the JSON-reflected model classes. A subclass names itself with
// GetClassName (the registry key) and registers its members in its
// constructor, in declaration order:
//
//   struct Reply : public json::Object {
//     Reply() { RegisterField("error_msg", &Reply::error_msg); }
//     const char* GetClassName() const override { return "Reply"; }
//     std::wstring error_msg;
//   };
//
// Only the first construction of a class adds to the registry; later ones
// find their keys there and add nothing. Member types: int, bool,
// std::wstring, std::vector<Subclass of Object>.
class Object {
 public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;

  virtual const char* GetClassName() const = 0;
  virtual ~Object();

  // Fill the registered members from a JSON object value; see
  // JsonParser::JsonValueToObject for the per-member rules.
  virtual bool Parse(const cr_base::Value& value);
  virtual bool Parse(const cr_base::Value& value, std::string* error);
  // Read `utf8_text` as JSON and fill from it. False (with the reason in
  // *error) when the text is not JSON or its top level is not an object.
  virtual bool Parse(const std::string& utf8_text, std::string* error = nullptr);

  std::unique_ptr<cr_base::DictionaryValue> ToValue() const;

 protected:
  template <class Self, typename Member>
  void RegisterField(const char* key, Member Self::*member);
};

template <class Self, typename Member>
void Object::RegisterField(const char* key, Member Self::*member) {
  static_assert(std::is_base_of_v<Object, Self>, "register members of json::Object subclasses");
  using Converter = FieldConverter<Member>;
  std::lock_guard<std::recursive_mutex> lock(JsonParser::field_lock_);
  const char* class_name = GetClassName();
  if (JsonParser::FieldInfoExist(class_name, key)) return;

  Self* self = static_cast<Self*>(this);
  const auto offset = reinterpret_cast<const char*>(&(self->*member)) -
                      reinterpret_cast<const char*>(static_cast<Object*>(self));
  std::vector<Field>& fields = JsonParser::field_infos_[class_name];
  fields.push_back(Field{key, Converter::kKind, offset, static_cast<int>(fields.size()),
                         Converter::kKind == FieldKind::kObjectList});
  JsonParser::field_traits_[class_name].push_back(
      ValueFieldTraits{[member](Object* object, const cr_base::Value& value) {
                         return Converter::FromValue(value, &(static_cast<Self*>(object)->*member));
                       },
                       [member](const Object& object) {
                         return Converter::ToValue(static_cast<const Self&>(object).*member);
                       }});
}

}  // namespace json

#endif  // PLATFORM_BASE_JSON_JSON_OBJECT_H_
