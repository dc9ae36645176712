#ifndef CTL_TOKENSOURCE_H_
#define CTL_TOKENSOURCE_H_

#include <string>

// The environment variable that may hold the order's token.
inline constexpr char kTokenVariable[] = "OXBROOK_TOKEN";

// The order's token: read from the file at `token_file` when one is named,
// else from the environment variable. A file must be a regular file that
// neither the group nor others may read; its first line is the token. Blanks
// and the line break around the token are dropped. False with `error` set
// when there is no token, it is empty, or it holds control characters (a
// header value cannot carry them).
bool ReadToken(const std::string& token_file, std::string* token, std::string* error);

#endif  // CTL_TOKENSOURCE_H_
