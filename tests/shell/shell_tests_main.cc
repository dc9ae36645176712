#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/at_exit.h"

// Every test of the shell runs against per-user folders of its own: the data
// home and the state home point into a fresh temporary folder (the data home
// not yet made, as on a first start).
int main(int argc, char** argv) {
  cr_base::AtExitManager exit_manager;
  char root_template[] = "/tmp/oxbrook-shell-tests-XXXXXX";
  const char* root = mkdtemp(root_template);
  if (!root)
    return 1;
  setenv("XDG_DATA_HOME", (std::string(root) + "/data").c_str(), 1);
  setenv("XDG_STATE_HOME", (std::string(root) + "/state").c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return result;
}
