/*
 * Converts a Value tree into an nlohmann::json tree with the recursive ToJson, then serializes
 * that tree. The recursion stops at the first binary value or non-finite double and reports
 * failure, so nothing is written.
 */
#include "platform/base/json/json_writer.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace cr_base {

namespace {

using Json = nlohmann::json;

bool ToJson(const Value& node, Json* out) {
  switch (node.GetType()) {
    case Value::TYPE_NULL:
      *out = nullptr;
      return true;
    case Value::TYPE_BOOLEAN: {
      bool value = false;
      node.GetAsBoolean(&value);
      *out = value;
      return true;
    }
    case Value::TYPE_INTEGER: {
      int value = 0;
      node.GetAsInteger(&value);
      *out = value;
      return true;
    }
    case Value::TYPE_DOUBLE: {
      double value = 0;
      node.GetAsDouble(&value);
      *out = value;
      // NaN or infinity is stored but returns false, which aborts the whole conversion up the
      // recursion.
      return std::isfinite(value);
    }
    case Value::TYPE_STRING: {
      std::string value;
      node.GetAsString(&value);
      *out = std::move(value);
      return true;
    }
    case Value::TYPE_DICTIONARY: {
      const DictionaryValue* dictionary = nullptr;
      node.GetAsDictionary(&dictionary);
      *out = Json::object();
      for (const auto& [key, value] : *dictionary) {
        // operator[] creates the member as null, and the recursive call then fills it in place.
        if (!ToJson(*value, &(*out)[key])) return false;
      }
      return true;
    }
    case Value::TYPE_LIST: {
      const ListValue* list = nullptr;
      node.GetAsList(&list);
      *out = Json::array();
      for (const auto& value : *list) {
        if (!ToJson(*value, &out->emplace_back())) return false;
      }
      return true;
    }
    case Value::TYPE_BINARY:
      break;
  }
  return false;
}

}  // namespace

bool JSONWriter::Write(const Value& node, std::string* json) {
  Json tree;
  if (!ToJson(node, &tree)) return false;
  *json = tree.dump(-1, ' ', false, Json::error_handler_t::replace);
  return true;
}

}  // namespace cr_base
