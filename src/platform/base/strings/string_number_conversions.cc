/*
 * Parses and formats numbers with std::from_chars and std::to_chars, which ignore the locale.
 * Parsing succeeds only when the whole text is consumed and the value fits, and *output is written
 * only then.
 */
#include "platform/base/strings/string_number_conversions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace cr_base {

namespace {

// std::from_chars takes no leading "+"; allow one (but not "+-").
std::string_view SkipPlus(std::string_view text) {
  // Strips one '+' only when a digit-like character follows. So "+5" becomes "5", but "+-5" and a
  // lone "+" stay as they are and from_chars rejects them.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <typename T>
bool StringToNumber(const std::string& input, T* output) {
  const std::string_view text = SkipPlus(input);
  if (text.empty()) return false;
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // ec catches out-of-range values such as "99999999999" for int. The end check rejects trailing
  // text: "12a" reads 12 but fails.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // A second guard, so no infinite or NaN double is ever stored.
    if (!std::isfinite(value)) return false;
  }
  *output = value;
  return true;
}

template <typename T>
std::string NumberToString(T value) {
  // 64 characters hold any int64 or shortest double text; if to_chars still fails, the empty
  // string is returned.
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

bool StringToInt(const std::string& input, int* output) { return StringToNumber(input, output); }

bool StringToInt64(const std::string& input, int64_t* output) {
  return StringToNumber(input, output);
}

bool StringToDouble(const std::string& input, double* output) {
  // from_chars would also read "inf", "nan" and "infinity".
  for (const char c : input) {
    // Rejecting every i, I, n or N turns away "inf", "nan" and "infinity" before from_chars sees
    // them; decimal forms such as "1e3" contain none of these letters.
    if (c == 'i' || c == 'I' || c == 'n' || c == 'N') return false;
  }
  return StringToNumber(input, output);
}

std::string IntToString(int value) { return NumberToString(value); }

std::string Int64ToString(int64_t value) { return NumberToString(value); }

std::string DoubleToString(double value) { return NumberToString(value); }

}  // namespace cr_base
