#ifndef MODEL_SKINFILEREADER_H_
#define MODEL_SKINFILEREADER_H_

#include <functional>
#include <string>

// Reads a data file of the skin by its relative name ("\" or "/" as
// separator): its bytes unchanged, or an empty string when there is none.
// The panel passes the shell's ReadSkinFile; the model takes the reader as a
// parameter so that it holds no archive or file code of its own.
using SkinFileReader = std::function<std::string(const std::wstring& relative_name)>;

#endif  // MODEL_SKINFILEREADER_H_
