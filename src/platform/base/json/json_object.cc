/*
 * Entry points of reflected objects, all forwarding to JsonParser. Text is first read into a
 * value, and a reader failure returns false before any member is touched.
 */
#include "platform/base/json/json_object.h"

#include "platform/base/json/json_reader.h"

namespace json {

Object::~Object() = default;

bool Object::Parse(const cr_base::Value& value) { return Parse(value, nullptr); }

bool Object::Parse(const cr_base::Value& value, std::string* error) {
  return JsonParser::JsonValueToObject(value, this, error);
}

bool Object::Parse(const std::string& utf8_text, std::string* error) {
  const std::unique_ptr<cr_base::Value> value = cr_base::JSONReader::Read(utf8_text, error);
  if (!value) return false;
  return Parse(*value, error);
}

std::unique_ptr<cr_base::DictionaryValue> Object::ToValue() const {
  return JsonParser::ObjectToJsonValue(*this);
}

}  // namespace json
