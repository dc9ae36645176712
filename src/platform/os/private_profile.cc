#include "platform/os/private_profile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

// SimpleIni's converters would need ConvertUTF or ICU; the data is UTF-8 and
// is passed through unchanged, so none is needed. Debian's header holds its
// template definitions behind SI_IMPLEMENTATION; used header-only here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "platform/base/file_util.h"
#include "platform/base/logging.h"
#include "platform/os/regular_file.h"

namespace os {

namespace {

constexpr mode_t kProfileFileMode = 0600;
// Far beyond any profile file; keeps a stray huge file from filling memory.
constexpr size_t kMaxProfileFileSize = 1 << 20;
// How many names a file moved aside may try: "<name>.bad", "<name>.bad-2" ...
constexpr int kMaxAsideNames = 100;
// A temporary file untouched for this long belongs to no save in progress.
constexpr time_t kStaleTemporaryAgeSeconds = 60;
// WriteFileAtomically's temporaries: the file's name, ".", six letters or digits.
constexpr size_t kTemporarySuffixSize = 6;

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

enum class Profile {
  kLoaded,    // read (a missing file is an empty profile)
  kUnusable,  // something is there that is no profile file we can use
  kNotNow,    // this process cannot read it now (out of descriptors or memory)
};

// Loads the file into *ini; with the reason in *why when it is not loaded.
// Unusable: not a regular file (links are not followed), larger than any
// profile file, unreadable, or not parsable.
Profile LoadProfile(const cr_base::FilePath& path, CSimpleIniA* ini, std::string* why) {
  RegularFileRead file = ReadRegularFile(path, kMaxProfileFileSize, LinkPolicy::kNoFollow);
  if (file.status == RegularFileRead::kMissing) return Profile::kLoaded;
  if (!file.ok()) {
    *why = file.Describe();
    const bool ours = file.error == EMFILE || file.error == ENFILE || file.error == ENOMEM;
    return ours ? Profile::kNotNow : Profile::kUnusable;
  }
  if (ini->LoadData(file.bytes) < 0) {
    *why = "not parsable";
    return Profile::kUnusable;
  }
  return Profile::kLoaded;
}

// Renames the unusable file at `path` to a free name beside it, so that a
// fresh one can take its place and nothing of it is lost.
bool MoveAside(const cr_base::FilePath& path, const std::string& why) {
  for (int attempt = 1; attempt <= kMaxAsideNames; ++attempt) {
    std::string aside = path.value() + ".bad";
    if (attempt > 1) aside += "-" + std::to_string(attempt);
    struct stat info;
    if (lstat(aside.c_str(), &info) == 0) continue;
    if (rename(path.value().c_str(), aside.c_str()) != 0) break;
    LOG(WARNING) << "the profile file " << path.value() << " is " << why << "; moved it to "
                 << aside << " and writing a fresh one";
    return true;
  }
  PLOG(ERROR) << "the profile file " << path.value() << " is " << why
              << " and cannot be moved aside";
  return false;
}

bool IsTemporaryOf(const std::string& entry, const std::string& base_name) {
  if (entry.size() != base_name.size() + 1 + kTemporarySuffixSize ||
      !entry.starts_with(base_name + "."))
    return false;
  for (size_t i = base_name.size() + 1; i < entry.size(); ++i)
    if (!isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& default_value,
                                    const cr_base::FilePath& path) {
  CSimpleIniA ini(/*a_bIsUtf8=*/true);
  std::string why;
  if (LoadProfile(path, &ini, &why) != Profile::kLoaded) {
    LOG(WARNING) << "not reading the profile file " << path.value() << ": " << why;
    return default_value;
  }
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
  std::string why;
  switch (LoadProfile(path, &ini, &why)) {
    case Profile::kLoaded:
      break;
    case Profile::kUnusable:
      if (!MoveAside(path, why)) return false;
      ini.Reset();
      break;
    case Profile::kNotNow:
      LOG(WARNING) << "not writing " << path.value() << ": cannot read it now: " << why;
      return false;
  }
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

void RemoveInterruptedProfileWrites(const cr_base::FilePath& path) {
  const std::string folder = path.DirName().value();
  const std::string base_name = path.BaseName().value();
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  if (!listing) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(listing.get())) {
    if (!IsTemporaryOf(entry->d_name, base_name)) continue;
    const std::string temporary = folder + "/" + entry->d_name;
    struct stat info;
    if (lstat(temporary.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != geteuid() || now - info.st_mtime < kStaleTemporaryAgeSeconds)
      continue;
    if (unlink(temporary.c_str()) == 0)
      LOG(WARNING) << "removed " << temporary << ", left by an interrupted save";
    else
      PLOG(WARNING) << "cannot remove " << temporary << ", left by an interrupted save";
  }
}

}  // namespace os
