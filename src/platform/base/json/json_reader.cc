/*
 * Parses JSON text into a Value tree by feeding nlohmann's SAX parser into ValueBuilder, which
 * builds the tree as events arrive. ValueBuilder keeps a stack of open containers: scalars and new
 * containers are attached to the innermost one, or become the root when none is open. The key
 * event stores the name that the next Add uses. A callback that returns false stops the parse, and
 * Read turns the stored reason into the error text.
 */
#include "platform/base/json/json_reader.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace cr_base {

namespace {

using Json = nlohmann::json;

// Builds the Value tree straight from nlohmann's SAX events, so no second
// tree is made and the depth limit stops the parse as soon as it is passed.
class ValueBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit ValueBuilder(int max_depth) : max_depth_(max_depth) {}

  std::unique_ptr<Value> TakeRoot() { return std::move(root_); }
  const std::string& error() const { return error_; }

  bool null() override { return Add(Value::CreateNullValue()); }
  bool boolean(bool value) override { return Add(Value::CreateBooleanValue(value)); }

  // Signed values inside the int range stay integers. Anything else becomes a double, for example
  // -3000000000 becomes -3e9, which can lose precision beyond 2^53.
  bool number_integer(number_integer_t value) override {
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      return Add(Value::CreateIntegerValue(static_cast<int>(value)));
    return Add(Value::CreateDoubleValue(static_cast<double>(value)));
  }

  // nlohmann reports non-negative integers through this callback, so 2147483647 stays an int while
  // 2147483648 becomes a double.
  bool number_unsigned(number_unsigned_t value) override {
    if (value <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max()))
      return Add(Value::CreateIntegerValue(static_cast<int>(value)));
    return Add(Value::CreateDoubleValue(static_cast<double>(value)));
  }

  // The source lexeme is ignored; only the parsed double is kept.
  bool number_float(number_float_t value, const string_t&) override {
    return Add(Value::CreateDoubleValue(value));
  }

  bool string(string_t& value) override {
    return Add(std::make_unique<StringValue>(std::move(value)));
  }

  bool binary(binary_t&) override {
    error_ = "binary data is not JSON";
    return false;
  }

  bool start_object(std::size_t) override { return Open(std::make_unique<DictionaryValue>()); }

  bool key(string_t& value) override {
    key_ = std::move(value);
    return true;
  }

  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(std::make_unique<ListValue>()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    error_ = ex.what();
    // Drop nlohmann's "[json.exception.parse_error.101] " tag.
    if (!error_.empty() && error_[0] == '[') {
      const size_t end = error_.find("] ");
      if (end != std::string::npos) error_.erase(0, end + 2);
    }
    return false;
  }

 private:
  bool Add(std::unique_ptr<Value> value) {
    // The raw pointer is taken before ownership moves into the parent, so Open can still push the
    // container it just attached.
    Value* raw = value.get();
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (open_.back()->IsType(Value::TYPE_DICTIONARY)) {
      // key_ holds the name from the latest key event, which nlohmann emits right before each
      // member value.
      static_cast<DictionaryValue*>(open_.back())->Set(key_, std::move(value));
    } else {
      static_cast<ListValue*>(open_.back())->Append(std::move(value));
    }
    last_added_ = raw;
    return true;
  }

  bool Open(std::unique_ptr<Value> container) {
    // open_.size() is the depth of the container about to open. With max_depth 1, "[]" passes at
    // size 0, but the inner list of "[[]]" fails at size 1.
    if (static_cast<int>(open_.size()) >= max_depth_) {
      error_ = "nesting deeper than " + std::to_string(max_depth_) + " levels";
      return false;
    }
    Add(std::move(container));
    open_.push_back(last_added_);
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  const int max_depth_;
  std::unique_ptr<Value> root_;
  std::vector<Value*> open_;  // containers being filled, innermost last
  Value* last_added_ = nullptr;
  std::string key_;
  std::string error_;
};

}  // namespace

std::unique_ptr<Value> JSONReader::Read(std::string_view json, std::string* error, int max_depth) {
  // nlohmann's lexer takes a NUL byte for the end of the input and would
  // accept "{}\0anything"; a raw NUL is never valid JSON anywhere.
  if (json.find('\0') != std::string_view::npos) {
    if (error) *error = "NUL byte in the text";
    return nullptr;
  }
  ValueBuilder builder(max_depth);
  bool ok = false;
  try {
    // strict=true makes text after the first complete value an error, and ignore_comments=false
    // rejects comments.
    ok = Json::sax_parse(json.begin(), json.end(), &builder, Json::input_format_t::json,
                         /*strict=*/true, /*ignore_comments=*/false);
  } catch (const Json::exception& ex) {
    // Any nlohmann exception that escapes the parse becomes a null result with its message, so
    // Read itself does not throw.
    if (error) *error = ex.what();
    return nullptr;
  }
  if (!ok) {
    // When no callback recorded a reason, the generic text is used.
    if (error) *error = builder.error().empty() ? "invalid JSON" : builder.error();
    return nullptr;
  }
  // Success clears a previous message.
  if (error) error->clear();
  return builder.TakeRoot();
}

}  // namespace cr_base
