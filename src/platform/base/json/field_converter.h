#ifndef PLATFORM_BASE_JSON_FIELD_CONVERTER_H_
#define PLATFORM_BASE_JSON_FIELD_CONVERTER_H_

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/json/json_field.h"
#include "platform/base/json/json_parser.h"
#include "platform/base/values.h"

namespace json {

class Object;

// FieldConverter<T> says how a member of type T is reflected: its kind code
// and the conversions between the member and a cr_base::Value. FromValue
// returns false and leaves *member unchanged when the value's type is wrong.
template <typename T, typename Enable = void>
struct FieldConverter;  // Not a reflectable member type.

template <>
struct FieldConverter<int> {
  static constexpr FieldKind kKind = FieldKind::kInteger;
  static bool FromValue(const cr_base::Value& value, int* member) {
    return value.IsType(cr_base::Value::TYPE_INTEGER) && value.GetAsInteger(member);
  }
  static std::unique_ptr<cr_base::Value> ToValue(int member) {
    return cr_base::Value::CreateIntegerValue(member);
  }
};

template <>
struct FieldConverter<bool> {
  static constexpr FieldKind kKind = FieldKind::kBoolean;
  static bool FromValue(const cr_base::Value& value, bool* member) {
    return value.GetAsBoolean(member);
  }
  static std::unique_ptr<cr_base::Value> ToValue(bool member) {
    return cr_base::Value::CreateBooleanValue(member);
  }
};

template <>
struct FieldConverter<std::wstring> {
  static constexpr FieldKind kKind = FieldKind::kString;
  static bool FromValue(const cr_base::Value& value, std::wstring* member) {
    return value.IsType(cr_base::Value::TYPE_STRING) && value.GetAsString(member);
  }
  static std::unique_ptr<cr_base::Value> ToValue(const std::wstring& member) {
    return cr_base::Value::CreateStringValue(member);
  }
};

// A list of reflected objects. Each element that fills an object is kept;
// elements that are not JSON objects are skipped. The new list replaces the
// member, so parsing the same object twice does not duplicate entries.
template <typename Element>
struct FieldConverter<std::vector<Element>, std::enable_if_t<std::is_base_of_v<Object, Element>>> {
  static constexpr FieldKind kKind = FieldKind::kObjectList;
  static bool FromValue(const cr_base::Value& value, std::vector<Element>* member) {
    const cr_base::ListValue* list = nullptr;
    if (!value.GetAsList(&list)) return false;
    std::vector<Element> elements;
    elements.reserve(list->GetSize());
    for (const auto& element_value : *list) {
      Element element;
      if (JsonParser::JsonValueToObject(*element_value, &element, nullptr))
        elements.push_back(std::move(element));
    }
    *member = std::move(elements);
    return true;
  }
  static std::unique_ptr<cr_base::Value> ToValue(const std::vector<Element>& member) {
    auto list = std::make_unique<cr_base::ListValue>();
    for (const Element& element : member) list->Append(element.ToValue());
    return list;
  }
};

}  // namespace json

#endif  // PLATFORM_BASE_JSON_FIELD_CONVERTER_H_
