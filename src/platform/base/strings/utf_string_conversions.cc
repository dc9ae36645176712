/*
 * Converts between UTF-8 and wide text one code point at a time. DecodeUTF8 checks each sequence
 * against the exact byte ranges of well-formed UTF-8 and yields U+FFFD for bad input; IsStringUTF8
 * rejects on it, and UTF8ToWide keeps the substitute. WideToUTF8 joins surrogate pairs and
 * replaces lone surrogates and values past U+10FFFF. AppendWide splits code points above U+FFFF
 * into pairs when wchar_t is 16 bits.
 */
#include "platform/base/strings/utf_string_conversions.h"

#include <cstdint>

// Hand-written: the standard library's converters (std::codecvt_utf8 and
// friends) are deprecated and either throw or stop at the first bad byte.

namespace cr_base {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

void AppendWide(char32_t c, std::wstring* out) {
  if constexpr (sizeof(wchar_t) >= 4) {
    out->push_back(static_cast<wchar_t>(c));
  } else if (c < 0x10000) {
    out->push_back(static_cast<wchar_t>(c));
  } else {
    // U+1F600 becomes 0xF600; the high unit is 0xD800 + 0x3D = 0xD83D and the low unit is 0xDC00 +
    // 0x200 = 0xDE00.
    c -= 0x10000;
    out->push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
    out->push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
  }
}

void AppendUTF8(char32_t c, std::string* out) {
  // U+00E9 encodes as 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes the sequence at *index, advances *index past it and returns false
// (with U+FFFD) when it is ill-formed.
bool DecodeUTF8(std::string_view text, size_t* index, char32_t* code_point) {
  const size_t n = text.size();
  size_t i = *index;
  const auto lead = static_cast<uint8_t>(text[i]);
  if (lead < 0x80) {
    *code_point = lead;
    *index = i + 1;
    return true;
  }
  int trail_count;
  char32_t c;
  // lower and upper limit only the first trail byte; the loop resets them to 0x80..0xBF after it.
  uint8_t lower = 0x80;
  uint8_t upper = 0xBF;
  // 0xC0 and 0xC1 would only give overlong forms, and 0x80..0xBF and 0xF5..0xFF cannot start a
  // sequence, so all of these fall through to the else branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail_count = 1;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail_count = 2;
    c = lead & 0x0F;
    if (lead == 0xE0) lower = 0xA0;  // overlong
    if (lead == 0xED) upper = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail_count = 3;
    c = lead & 0x07;
    if (lead == 0xF0) lower = 0x90;  // overlong
    if (lead == 0xF4) upper = 0x8F;  // past U+10FFFF
  } else {
    *code_point = kReplacementCharacter;
    *index = i + 1;
    return false;
  }
  ++i;
  for (int k = 0; k < trail_count; ++k, ++i) {
    // A sequence cut short by the end of text fails at i == n, so "\xE2\x82" at the end yields
    // U+FFFD and stops at the end.
    const auto b = static_cast<uint8_t>(i < n ? text[i] : 0);
    if (i >= n || b < lower || b > upper) {
      // The offending byte starts the next sequence.
      *code_point = kReplacementCharacter;
      *index = i;
      return false;
    }
    // Each trail byte adds 6 bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    c = (c << 6) | (b & 0x3F);
    lower = 0x80;
    upper = 0xBF;
  }
  *code_point = c;
  *index = i;
  return true;
}

}  // namespace

bool IsStringUTF8(std::string_view text) {
  size_t i = 0;
  char32_t c;
  while (i < text.size()) {
    if (!DecodeUTF8(text, &i, &c)) return false;
  }
  return true;
}

std::wstring UTF8ToWide(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c;
    // The result is ignored: a failure still yields U+FFFD and moves i forward, so the loop always
    // progresses.
    DecodeUTF8(utf8, &i, &c);
    AppendWide(c, &out);
  }
  return out;
}

std::string WideToUTF8(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    // Going through unsigned wchar_t keeps a negative wchar_t from sign-extending into a huge
    // char32_t.
    char32_t c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wide[i]));
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
      const auto next =
          static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wide[i + 1]));
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the low unit is
        // consumed.
        c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        ++i;
      }
    }
    // Unpaired surrogates and values past U+10FFFF become U+FFFD, so the output is always
    // well-formed UTF-8.
    if (IsSurrogate(c) || c > 0x10FFFF) c = kReplacementCharacter;
    AppendUTF8(c, &out);
  }
  return out;
}

}  // namespace cr_base
