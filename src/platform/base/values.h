#ifndef PLATFORM_BASE_VALUES_H_
#define PLATFORM_BASE_VALUES_H_

// A tree of typed values, the in-memory form of a JSON document:
//   Value            base; null, and the typed getters
//   FundamentalValue boolean, integer (int) or double
//   StringValue      text, held as UTF-8
//   BinaryValue      bytes (never produced by the JSON reader)
//   DictionaryValue  string keys to owned values, sorted by key
//   ListValue        owned values in order
// Keys are used as they stand: a "." in a key has no special meaning.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cr_base {

class DictionaryValue;
class ListValue;

class Value {
 public:
  enum Type {
    TYPE_NULL = 0,
    TYPE_BOOLEAN,
    TYPE_INTEGER,
    TYPE_DOUBLE,
    TYPE_STRING,
    TYPE_BINARY,
    TYPE_DICTIONARY,
    TYPE_LIST,
  };

  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  virtual ~Value();

  static std::unique_ptr<Value> CreateNullValue();
  static std::unique_ptr<Value> CreateBooleanValue(bool value);
  static std::unique_ptr<Value> CreateIntegerValue(int value);
  static std::unique_ptr<Value> CreateDoubleValue(double value);
  static std::unique_ptr<Value> CreateStringValue(const std::string& utf8);
  static std::unique_ptr<Value> CreateStringValue(const std::wstring& wide);

  Type GetType() const { return type_; }
  bool IsType(Type type) const { return type_ == type; }

  // Each getter returns true and fills *out only when the value has that
  // type; GetAsDouble also takes an integer.
  virtual bool GetAsBoolean(bool* out) const;
  virtual bool GetAsInteger(int* out) const;
  virtual bool GetAsDouble(double* out) const;
  virtual bool GetAsString(std::string* out) const;
  virtual bool GetAsString(std::wstring* out) const;
  virtual bool GetAsList(const ListValue** out) const;
  virtual bool GetAsDictionary(const DictionaryValue** out) const;

  virtual std::unique_ptr<Value> DeepCopy() const;
  // Same type and same content, recursively.
  virtual bool Equals(const Value* other) const;
  static bool Equals(const Value* a, const Value* b);  // null equals null

 protected:
  explicit Value(Type type) : type_(type) {}

 private:
  Type type_;
};

class FundamentalValue : public Value {
 public:
  explicit FundamentalValue(bool value);
  explicit FundamentalValue(int value);
  explicit FundamentalValue(double value);
  ~FundamentalValue() override;

  bool GetAsBoolean(bool* out) const override;
  bool GetAsInteger(int* out) const override;
  bool GetAsDouble(double* out) const override;
  std::unique_ptr<Value> DeepCopy() const override;
  bool Equals(const Value* other) const override;

 private:
  union {
    bool boolean_value_;
    int integer_value_;
    double double_value_;
  };
};

class StringValue : public Value {
 public:
  explicit StringValue(std::string utf8);
  explicit StringValue(const std::wstring& wide);
  ~StringValue() override;

  const std::string& value() const { return value_; }

  bool GetAsString(std::string* out) const override;
  bool GetAsString(std::wstring* out) const override;
  std::unique_ptr<Value> DeepCopy() const override;
  bool Equals(const Value* other) const override;

 private:
  std::string value_;
};

class BinaryValue : public Value {
 public:
  explicit BinaryValue(std::vector<char> buffer);
  ~BinaryValue() override;

  static std::unique_ptr<BinaryValue> CreateWithCopiedBuffer(const char* data, size_t size);

  const char* GetBuffer() const { return buffer_.data(); }
  size_t GetSize() const { return buffer_.size(); }

  std::unique_ptr<Value> DeepCopy() const override;
  bool Equals(const Value* other) const override;

 private:
  std::vector<char> buffer_;
};

class DictionaryValue : public Value {
 public:
  using Storage = std::map<std::string, std::unique_ptr<Value>, std::less<>>;

  DictionaryValue();
  ~DictionaryValue() override;

  bool HasKey(const std::string& key) const;
  size_t size() const { return dictionary_.size(); }
  bool empty() const { return dictionary_.empty(); }
  void Clear() { dictionary_.clear(); }

  // Replaces any earlier value of the key. A null value stores a null Value.
  void Set(const std::string& key, std::unique_ptr<Value> value);
  void SetBoolean(const std::string& key, bool value);
  void SetInteger(const std::string& key, int value);
  void SetDouble(const std::string& key, double value);
  void SetString(const std::string& key, const std::string& utf8);
  void SetString(const std::string& key, const std::wstring& wide);

  // Getters return false when the key is absent or has another type.
  bool Get(const std::string& key, const Value** out) const;
  bool GetBoolean(const std::string& key, bool* out) const;
  bool GetInteger(const std::string& key, int* out) const;
  bool GetDouble(const std::string& key, double* out) const;
  bool GetString(const std::string& key, std::string* out) const;
  bool GetString(const std::string& key, std::wstring* out) const;
  bool GetDictionary(const std::string& key, const DictionaryValue** out) const;
  bool GetList(const std::string& key, const ListValue** out) const;

  // Removes the key; its value goes to *out when out is not null.
  bool Remove(const std::string& key, std::unique_ptr<Value>* out);

  Storage::const_iterator begin() const { return dictionary_.begin(); }
  Storage::const_iterator end() const { return dictionary_.end(); }

  bool GetAsDictionary(const DictionaryValue** out) const override;
  std::unique_ptr<Value> DeepCopy() const override;
  std::unique_ptr<DictionaryValue> DeepCopyDictionary() const;
  bool Equals(const Value* other) const override;

 private:
  Storage dictionary_;
};

class ListValue : public Value {
 public:
  using Storage = std::vector<std::unique_ptr<Value>>;

  ListValue();
  ~ListValue() override;

  size_t GetSize() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  void Clear() { list_.clear(); }

  // A null value appends a null Value.
  void Append(std::unique_ptr<Value> value);
  void AppendBoolean(bool value);
  void AppendInteger(int value);
  void AppendDouble(double value);
  void AppendString(const std::string& utf8);
  void AppendString(const std::wstring& wide);

  // Getters return false when the index is out of range or the type differs.
  bool Get(size_t index, const Value** out) const;
  bool GetBoolean(size_t index, bool* out) const;
  bool GetInteger(size_t index, int* out) const;
  bool GetDouble(size_t index, double* out) const;
  bool GetString(size_t index, std::string* out) const;
  bool GetString(size_t index, std::wstring* out) const;
  bool GetDictionary(size_t index, const DictionaryValue** out) const;
  bool GetList(size_t index, const ListValue** out) const;

  Storage::const_iterator begin() const { return list_.begin(); }
  Storage::const_iterator end() const { return list_.end(); }

  bool GetAsList(const ListValue** out) const override;
  std::unique_ptr<Value> DeepCopy() const override;
  bool Equals(const Value* other) const override;

 private:
  Storage list_;
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_VALUES_H_
