#include "platform/os/private_profile.h"

// SimpleIni's converters would need ConvertUTF or ICU; the data is UTF-8 and
// is passed through unchanged, so none is needed. Debian's header holds its
// template definitions behind SI_IMPLEMENTATION; used header-only here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "platform/base/file_util.h"
#include "platform/base/logging.h"

namespace os {

namespace {

constexpr mode_t kProfileFileMode = 0600;
// Far beyond any profile file; keeps a stray huge file from filling memory.
constexpr size_t kMaxProfileFileSize = 16 * 1024 * 1024;

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// Loads the file into *ini. A missing file is an empty profile; a file that
// exists but cannot be read is a failure.
bool LoadProfile(const cr_base::FilePath& path, CSimpleIniA* ini) {
  if (!file_util::PathExists(path)) return true;
  std::string contents;
  if (!file_util::ReadFileToString(path, &contents, kMaxProfileFileSize)) {
    LOG(WARNING) << "cannot read the profile file " << path.value();
    return false;
  }
  if (ini->LoadData(contents) < 0) {
    LOG(WARNING) << "cannot parse the profile file " << path.value();
    return false;
  }
  return true;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& default_value,
                                    const cr_base::FilePath& path) {
  CSimpleIniA ini(/*a_bIsUtf8=*/true);
  if (!LoadProfile(path, &ini)) return default_value;
  const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
  return value ? std::string(value) : default_value;
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const cr_base::FilePath& path) {
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
    LOG(WARNING) << "not writing " << key << " to " << path.value()
                 << ": a profile value must stay on one line";
    return false;
  }
  CSimpleIniA ini(/*a_bIsUtf8=*/true);
  ini.SetSpaces(false);
  if (!LoadProfile(path, &ini)) return false;
  if (ini.SetValue(section.c_str(), key.c_str(), value.c_str(), nullptr,
                   /*a_bForceReplace=*/true) < 0) {
    LOG(WARNING) << "cannot set " << key << " for " << path.value();
    return false;
  }
  std::string contents;
  if (ini.Save(contents) < 0) {
    LOG(WARNING) << "cannot compose the profile file " << path.value();
    return false;
  }
  // WriteFileAtomically logs its own failures.
  return file_util::WriteFileAtomically(path, contents, kProfileFileMode);
}

}  // namespace os
