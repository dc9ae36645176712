#ifndef PLATFORM_BASE_STRINGS_STRING_SPLIT_H_
#define PLATFORM_BASE_STRINGS_STRING_SPLIT_H_

#include <string>
#include <vector>

namespace cr_base {

// Replaces *r with the pieces of `str` between separators `c`. Every
// separator splits (so neighbours give an empty piece), pieces are kept as
// they are, and an empty text gives one empty piece.
void SplitString(const std::wstring& str, wchar_t c, std::vector<std::wstring>* r);
void SplitString(const std::string& str, char c, std::vector<std::string>* r);

}  // namespace cr_base

#endif  // PLATFORM_BASE_STRINGS_STRING_SPLIT_H_
