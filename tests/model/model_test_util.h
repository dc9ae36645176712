#ifndef TESTS_MODEL_MODEL_TEST_UTIL_H_
#define TESTS_MODEL_MODEL_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <string>

#include "platform/base/file_path.h"
#include "platform/base/file_util.h"

// The bytes of a file of the skin's source folder.
inline std::string ReadSkinSourceFile(const std::string& name) {
  std::string contents;
  EXPECT_TRUE(file_util::ReadFileToString(cr_base::FilePath(OXBROOK_SKIN_SOURCE_DIR).Append(name),
                                          &contents))
      << name;
  return contents;
}

#endif  // TESTS_MODEL_MODEL_TEST_UTIL_H_
