/*
 * Implements a tree of typed values: null, boolean, integer, double, UTF-8 string, binary buffer,
 * string-keyed dictionary and list. The typed GetAs calls return false in the Value base and are
 * overridden by the subclasses that hold a matching type, so each dictionary or list getter is a
 * lookup followed by one such call. Containers own their children through unique_ptr, store a null
 * Value in place of a null pointer, and copy or compare recursively by calling DeepCopy and Equals
 * on every child.
 */
#include "platform/base/values.h"

#include <algorithm>
#include <utility>

#include "platform/base/strings/utf_string_conversions.h"

namespace cr_base {

// Value -----------------------------------------------------------------------

Value::~Value() = default;

// This is the only path here that makes a plain Value, and its type is TYPE_NULL.
std::unique_ptr<Value> Value::CreateNullValue() {
  return std::unique_ptr<Value>(new Value(TYPE_NULL));
}

// Returned as Value so that containers and callers handle every kind through one pointer type; the
// argument's type picks the FundamentalValue constructor.
std::unique_ptr<Value> Value::CreateBooleanValue(bool value) {
  return std::make_unique<FundamentalValue>(value);
}

std::unique_ptr<Value> Value::CreateIntegerValue(int value) {
  return std::make_unique<FundamentalValue>(value);
}

std::unique_ptr<Value> Value::CreateDoubleValue(double value) {
  return std::make_unique<FundamentalValue>(value);
}

std::unique_ptr<Value> Value::CreateStringValue(const std::string& utf8) {
  return std::make_unique<StringValue>(utf8);
}

// Wide text is stored as UTF-8 through WideToUTF8, so an unpaired surrogate is stored as U+FFFD.
std::unique_ptr<Value> Value::CreateStringValue(const std::wstring& wide) {
  return std::make_unique<StringValue>(wide);
}

// These base answers return false and leave the output untouched; each subclass overrides only the
// getters for what it holds.
bool Value::GetAsBoolean(bool*) const { return false; }
bool Value::GetAsInteger(int*) const { return false; }
bool Value::GetAsDouble(double*) const { return false; }
bool Value::GetAsString(std::string*) const { return false; }
bool Value::GetAsString(std::wstring*) const { return false; }
bool Value::GetAsList(const ListValue**) const { return false; }
bool Value::GetAsDictionary(const DictionaryValue**) const { return false; }

std::unique_ptr<Value> Value::DeepCopy() const {
  // Only the null value is a plain Value; every subclass overrides this.
  return CreateNullValue();
}

// A plain Value is always null, so it equals any non-null pointer whose type is TYPE_NULL.
bool Value::Equals(const Value* other) const { return other && other->IsType(TYPE_NULL); }

bool Value::Equals(const Value* a, const Value* b) {
  // Two null pointers are equal, and a null pointer never equals a non-null one.
  if (!a || !b) return a == b;
  return a->Equals(b);
}

// FundamentalValue ------------------------------------------------------------

FundamentalValue::FundamentalValue(bool value) : Value(TYPE_BOOLEAN), boolean_value_(value) {}
FundamentalValue::FundamentalValue(int value) : Value(TYPE_INTEGER), integer_value_(value) {}
FundamentalValue::FundamentalValue(double value) : Value(TYPE_DOUBLE), double_value_(value) {}
FundamentalValue::~FundamentalValue() = default;

// out may be null, and the return value alone then tells whether this holds a boolean.
bool FundamentalValue::GetAsBoolean(bool* out) const {
  if (!IsType(TYPE_BOOLEAN)) return false;
  if (out) *out = boolean_value_;
  return true;
}

bool FundamentalValue::GetAsInteger(int* out) const {
  if (!IsType(TYPE_INTEGER)) return false;
  if (out) *out = integer_value_;
  return true;
}

bool FundamentalValue::GetAsDouble(double* out) const {
  if (IsType(TYPE_DOUBLE)) {
    if (out) *out = double_value_;
    return true;
  }
  // An integer also reads as a double, so 3 gives 3.0; GetAsInteger does not accept a double.
  if (IsType(TYPE_INTEGER)) {
    if (out) *out = integer_value_;
    return true;
  }
  return false;
}

std::unique_ptr<Value> FundamentalValue::DeepCopy() const {
  switch (GetType()) {
    case TYPE_BOOLEAN:
      return CreateBooleanValue(boolean_value_);
    case TYPE_INTEGER:
      return CreateIntegerValue(integer_value_);
    // The default case reaches only TYPE_DOUBLE, the one remaining type the constructors set.
    default:
      return CreateDoubleValue(double_value_);
  }
}

bool FundamentalValue::Equals(const Value* other) const {
  // Types must match first, so integer 1 and double 1.0 are unequal even though GetAsDouble reads
  // both as 1.0.
  if (!other || other->GetType() != GetType()) return false;
  switch (GetType()) {
    case TYPE_BOOLEAN: {
      bool b = false;
      return other->GetAsBoolean(&b) && b == boolean_value_;
    }
    case TYPE_INTEGER: {
      int i = 0;
      return other->GetAsInteger(&i) && i == integer_value_;
    }
    default: {
      double d = 0;
      // Compared with ==, so a NaN double equals nothing, not even itself.
      return other->GetAsDouble(&d) && d == double_value_;
    }
  }
}

// StringValue -----------------------------------------------------------------

StringValue::StringValue(std::string utf8) : Value(TYPE_STRING), value_(std::move(utf8)) {}
StringValue::StringValue(const std::wstring& wide) : Value(TYPE_STRING), value_(WideToUTF8(wide)) {}
StringValue::~StringValue() = default;

bool StringValue::GetAsString(std::string* out) const {
  // A StringValue is always a string, so this always succeeds.
  if (out) *out = value_;
  return true;
}

bool StringValue::GetAsString(std::wstring* out) const {
  // Converted on every call, so any ill-formed UTF-8 in value_ comes out as U+FFFD.
  if (out) *out = UTF8ToWide(value_);
  return true;
}

std::unique_ptr<Value> StringValue::DeepCopy() const { return CreateStringValue(value_); }

bool StringValue::Equals(const Value* other) const {
  std::string text;
  // other is read as UTF-8 and compared byte by byte, so strings that differ only in Unicode
  // normalisation are unequal.
  return other && other->IsType(TYPE_STRING) && other->GetAsString(&text) && text == value_;
}

// BinaryValue -----------------------------------------------------------------

BinaryValue::BinaryValue(std::vector<char> buffer)
    : Value(TYPE_BINARY), buffer_(std::move(buffer)) {}
BinaryValue::~BinaryValue() = default;

std::unique_ptr<BinaryValue> BinaryValue::CreateWithCopiedBuffer(const char* data, size_t size) {
  // Copies size bytes from data into a vector this value owns, so the caller keeps its own buffer.
  return std::make_unique<BinaryValue>(std::vector<char>(data, data + size));
}

std::unique_ptr<Value> BinaryValue::DeepCopy() const {
  // buffer_ is passed by value, so the new BinaryValue owns its own copy of the bytes.
  return std::make_unique<BinaryValue>(buffer_);
}

bool BinaryValue::Equals(const Value* other) const {
  if (!other || !other->IsType(TYPE_BINARY)) return false;
  // Only the BinaryValue constructor here sets TYPE_BINARY, so a value with that type is a
  // BinaryValue.
  const auto* binary = static_cast<const BinaryValue*>(other);
  // Vector equality requires the same size and the same bytes in the same order.
  return binary->buffer_ == buffer_;
}

// DictionaryValue -------------------------------------------------------------

DictionaryValue::DictionaryValue() : Value(TYPE_DICTIONARY) {}
DictionaryValue::~DictionaryValue() = default;

bool DictionaryValue::HasKey(const std::string& key) const {
  return dictionary_.find(key) != dictionary_.end();
}

void DictionaryValue::Set(const std::string& key, std::unique_ptr<Value> value) {
  // operator[] inserts a new key or replaces an existing one, destroying the old value. A null
  // pointer is stored as a null Value, so a successful Get never yields a null pointer.
  dictionary_[key] = value ? std::move(value) : CreateNullValue();
}

void DictionaryValue::SetBoolean(const std::string& key, bool value) {
  Set(key, CreateBooleanValue(value));
}

void DictionaryValue::SetInteger(const std::string& key, int value) {
  Set(key, CreateIntegerValue(value));
}

void DictionaryValue::SetDouble(const std::string& key, double value) {
  Set(key, CreateDoubleValue(value));
}

void DictionaryValue::SetString(const std::string& key, const std::string& utf8) {
  Set(key, CreateStringValue(utf8));
}

void DictionaryValue::SetString(const std::string& key, const std::wstring& wide) {
  Set(key, CreateStringValue(wide));
}

bool DictionaryValue::Get(const std::string& key, const Value** out) const {
  const auto it = dictionary_.find(key);
  if (it == dictionary_.end()) return false;
  // The dictionary keeps ownership; the pointer is valid until the key is replaced or removed or
  // the dictionary is destroyed.
  if (out) *out = it->second.get();
  return true;
}

bool DictionaryValue::GetBoolean(const std::string& key, bool* out) const {
  const Value* value = nullptr;
  // && stops before value is dereferenced when the key is missing. A key holding another type also
  // returns false, so false alone does not tell a missing key from a mistyped one.
  return Get(key, &value) && value->GetAsBoolean(out);
}

bool DictionaryValue::GetInteger(const std::string& key, int* out) const {
  const Value* value = nullptr;
  return Get(key, &value) && value->GetAsInteger(out);
}

bool DictionaryValue::GetDouble(const std::string& key, double* out) const {
  const Value* value = nullptr;
  // An integer under the key also succeeds, read as a double by GetAsDouble.
  return Get(key, &value) && value->GetAsDouble(out);
}

bool DictionaryValue::GetString(const std::string& key, std::string* out) const {
  const Value* value = nullptr;
  return Get(key, &value) && value->GetAsString(out);
}

bool DictionaryValue::GetString(const std::string& key, std::wstring* out) const {
  const Value* value = nullptr;
  return Get(key, &value) && value->GetAsString(out);
}

bool DictionaryValue::GetDictionary(const std::string& key, const DictionaryValue** out) const {
  const Value* value = nullptr;
  return Get(key, &value) && value->GetAsDictionary(out);
}

bool DictionaryValue::GetList(const std::string& key, const ListValue** out) const {
  const Value* value = nullptr;
  return Get(key, &value) && value->GetAsList(out);
}

bool DictionaryValue::Remove(const std::string& key, std::unique_ptr<Value>* out) {
  const auto it = dictionary_.find(key);
  if (it == dictionary_.end()) return false;
  // Moved out before erase so the caller receives the value; with out null, erase destroys it.
  if (out) *out = std::move(it->second);
  dictionary_.erase(it);
  return true;
}

bool DictionaryValue::GetAsDictionary(const DictionaryValue** out) const {
  // Yields this, so GetDictionary hands back a pointer into the tree rather than a copy.
  if (out) *out = this;
  return true;
}

std::unique_ptr<Value> DictionaryValue::DeepCopy() const { return DeepCopyDictionary(); }

std::unique_ptr<DictionaryValue> DictionaryValue::DeepCopyDictionary() const {
  auto copy = std::make_unique<DictionaryValue>();
  // Each child copies itself through its own DeepCopy, so nested dictionaries and lists copy all
  // the way down.
  for (const auto& [key, value] : dictionary_) copy->dictionary_.emplace(key, value->DeepCopy());
  return copy;
}

bool DictionaryValue::Equals(const Value* other) const {
  const DictionaryValue* dictionary = nullptr;
  // GetAsDictionary succeeds only for a DictionaryValue, so it serves as both the type check and
  // the cast.
  if (!other || !other->GetAsDictionary(&dictionary)) return false;
  // The four-iterator std::equal returns false when the sizes differ; otherwise it pairs entries
  // in iteration order and compares keys, then values recursively.
  return std::equal(dictionary_.begin(), dictionary_.end(), dictionary->begin(), dictionary->end(),
                    [](const auto& a, const auto& b) {
                      return a.first == b.first && a.second->Equals(b.second.get());
                    });
}

// ListValue -------------------------------------------------------------------

ListValue::ListValue() : Value(TYPE_LIST) {}
ListValue::~ListValue() = default;

void ListValue::Append(std::unique_ptr<Value> value) {
  // A null pointer becomes a null Value, so indexes stay dense and Get never yields a null
  // pointer.
  list_.push_back(value ? std::move(value) : CreateNullValue());
}

void ListValue::AppendBoolean(bool value) { Append(CreateBooleanValue(value)); }
void ListValue::AppendInteger(int value) { Append(CreateIntegerValue(value)); }
void ListValue::AppendDouble(double value) { Append(CreateDoubleValue(value)); }
void ListValue::AppendString(const std::string& utf8) { Append(CreateStringValue(utf8)); }
void ListValue::AppendString(const std::wstring& wide) { Append(CreateStringValue(wide)); }

bool ListValue::Get(size_t index, const Value** out) const {
  // An index at or past the end returns false and leaves out untouched.
  if (index >= list_.size()) return false;
  if (out) *out = list_[index].get();
  return true;
}

bool ListValue::GetBoolean(size_t index, bool* out) const {
  const Value* value = nullptr;
  return Get(index, &value) && value->GetAsBoolean(out);
}

bool ListValue::GetInteger(size_t index, int* out) const {
  const Value* value = nullptr;
  return Get(index, &value) && value->GetAsInteger(out);
}

bool ListValue::GetDouble(size_t index, double* out) const {
  const Value* value = nullptr;
  return Get(index, &value) && value->GetAsDouble(out);
}

bool ListValue::GetString(size_t index, std::string* out) const {
  const Value* value = nullptr;
  return Get(index, &value) && value->GetAsString(out);
}

bool ListValue::GetString(size_t index, std::wstring* out) const {
  const Value* value = nullptr;
  return Get(index, &value) && value->GetAsString(out);
}

bool ListValue::GetDictionary(size_t index, const DictionaryValue** out) const {
  const Value* value = nullptr;
  return Get(index, &value) && value->GetAsDictionary(out);
}

bool ListValue::GetList(size_t index, const ListValue** out) const {
  const Value* value = nullptr;
  return Get(index, &value) && value->GetAsList(out);
}

bool ListValue::GetAsList(const ListValue** out) const {
  if (out) *out = this;
  return true;
}

std::unique_ptr<Value> ListValue::DeepCopy() const {
  auto copy = std::make_unique<ListValue>();
  // Elements are copied in order, each through its own DeepCopy.
  for (const auto& value : list_) copy->list_.push_back(value->DeepCopy());
  return copy;
}

bool ListValue::Equals(const Value* other) const {
  const ListValue* list = nullptr;
  if (!other || !other->GetAsList(&list)) return false;
  // Compared pairwise in order after a size check, so the same elements in a different order are
  // unequal.
  return std::equal(list_.begin(), list_.end(), list->begin(), list->end(),
                    [](const auto& a, const auto& b) { return a->Equals(b.get()); });
}

}  // namespace cr_base
