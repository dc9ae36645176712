/*
 * Scans with find from just past each separator and pushes the piece before it. When no more
 * separators are found, the rest is the last piece, so "a,,b" gives "a", "", "b" and "a," gives
 * "a", "".
 */
#include "platform/base/strings/string_split.h"

namespace cr_base {

namespace {

template <typename Str>
void SplitStringT(const Str& str, typename Str::value_type c, std::vector<Str>* r) {
  // Clearing first makes the result replace whatever *r held.
  r->clear();
  size_t begin = 0;
  while (true) {
    const size_t end = str.find(c, begin);
    if (end == Str::npos) {
      r->push_back(str.substr(begin));
      return;
    }
    r->push_back(str.substr(begin, end - begin));
    begin = end + 1;
  }
}

}  // namespace

void SplitString(const std::wstring& str, wchar_t c, std::vector<std::wstring>* r) {
  SplitStringT(str, c, r);
}

void SplitString(const std::string& str, char c, std::vector<std::string>* r) {
  SplitStringT(str, c, r);
}

}  // namespace cr_base
