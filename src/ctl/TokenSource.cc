/*
 * Takes the token from a named file, or otherwise from kTokenVariable, then keeps only the trimmed
 * first line and rejects an empty result or one with control characters. A file is read through
 * ReadSmallRegularFile with a 4096-byte cap. Its mode must also have no group or other read bit.
 */
#include "ctl/TokenSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "ctl/SmallFile.h"

namespace {

// Far beyond any token; a wrong path to a big file is not read whole.
constexpr size_t kMaxTokenFileSize = 4096;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The first line of `text` without the blanks around it.
std::string FirstLineTrimmed(const std::string& text) {
  // Without a newline, find returns npos and substr keeps the whole text.
  std::string line = text.substr(0, text.find('\n'));
  const auto first = std::find_if_not(line.begin(), line.end(), IsBlank);
  const auto last = std::find_if_not(line.rbegin(), line.rend(), IsBlank).base();
  // Example: "  ab \r" gives "ab". For an all-blank line, first reaches end and last reaches
  // begin, so the result is empty.
  return first < last ? std::string(first, last) : std::string();
}

bool ReadTokenFile(const std::string& path, std::string* contents, std::string* error) {
  if (!ReadSmallRegularFile(path, kMaxTokenFileSize, contents, error)) {
    *error = "令牌文件：" + *error;
    return false;
  }
  struct stat info;
  // A failed stat also refuses the file, with the same permission message.
  if (stat(path.c_str(), &info) != 0 || (info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
    *error = "令牌文件 " + path + " 可被同组或其他用户读取，拒绝使用；请执行 chmod 600 " + path;
    return false;
  }
  return true;
}

}  // namespace

bool ReadToken(const std::string& token_file, std::string* token, std::string* error) {
  std::string raw;
  if (!token_file.empty()) {
    if (!ReadTokenFile(token_file, &raw, error))
      return false;
  } else if (const char* variable = std::getenv(kTokenVariable)) {
    // A variable that is set but blank passes here and is refused below as an empty token.
    raw = variable;
  } else {
    *error = std::string("缺少令牌：请用 --token-file PATH 或环境变量 ") + kTokenVariable;
    return false;
  }
  *token = FirstLineTrimmed(raw);
  if (token->empty()) {
    *error = "令牌为空";
    return false;
  }
  const bool has_control = std::any_of(token->begin(), token->end(), [](char c) {
    // Bytes 0x00 to 0x1F and 0x7F are rejected; the cast keeps bytes 0x80 and above as large
    // values, so they pass.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  if (has_control) {
    *error = "令牌含有控制字符";
    return false;
  }
  return true;
}
