/*
 * Creates a private folder under the system temp directory with mkdtemp and removes it, contents
 * included, on Delete or destruction. An empty path_ means no folder is held, and both methods
 * check that first.
 */
#include "platform/base/scoped_temp_dir.h"

#include <stdlib.h>

#include "platform/base/file_util.h"
#include "platform/base/path_service.h"

namespace cr_base {

ScopedTempDir::~ScopedTempDir() {
  Delete();
}

bool ScopedTempDir::CreateUniqueTempDir() {
  if (IsValid())
    return false;
  FilePath temp;
  if (!PathService::Get(DIR_TEMP, &temp))
    return false;
  // mkdtemp rewrites the trailing X's in place, so `name` must be a writable buffer; path_ is set
  // only after it succeeds.
  std::string name = temp.Append("oxbrook.XXXXXX").value();
  if (!mkdtemp(name.data()))
    return false;
  path_ = FilePath(name);
  return true;
}

bool ScopedTempDir::Delete() {
  if (!IsValid())
    return true;
  if (!file_util::Delete(path_, true))
    return false;
  path_ = FilePath();
  return true;
}

}  // namespace cr_base
