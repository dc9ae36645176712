// Reads the layer table from the comment of src/CMakeLists.txt (one line per
// folder: "#   folder: folders it may include") and every #include line of
// src/, and fails on an include a folder may not make: a folder of the
// project not on its line (or unknown), or a header of the UI stack where
// the folder may not reach the UI library.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = OXBROOK_SOURCE_DIR;
constexpr char kUiFolder[] = "platform/ui";
// Headers of the libraries behind the UI library: only it, and the folders
// that may include it, include them.
const char* const kUiStackHeaders[] = {"SDL", "cairo", "pango/", "librsvg/", "glib", "gobject/",
                                       "X11/", "fontconfig/", "pugixml"};

using LayerTable = std::map<std::string, std::set<std::string>>;

LayerTable ReadLayerTable(std::string* error) {
  std::ifstream cmake(kSourceDir / "CMakeLists.txt");
  const std::regex row(R"(^#\s+([A-Za-z_][A-Za-z_/]*):((\s+[A-Za-z_][A-Za-z_/]*)*)\s*$)");
  LayerTable table;
  std::string line;
  while (std::getline(cmake, line)) {
    std::smatch match;
    if (!std::regex_match(line, match, row)) continue;
    std::set<std::string>& allowed = table[match[1]];
    std::istringstream folders(match[2]);
    for (std::string folder; folders >> folder;) allowed.insert(folder);
  }
  for (const auto& [folder, allowed] : table)
    for (const std::string& other : allowed)
      if (!table.count(other)) *error += folder + " may include " + other + ", which has no line\n";
  return table;
}

// The folder of the table that holds `path` (relative to src/), or "".
std::string FolderOf(const LayerTable& table, const std::string& path) {
  std::string best;
  for (const auto& [folder, allowed] : table)
    if (path.starts_with(folder + "/") && folder.size() > best.size()) best = folder;
  return best;
}

bool IsUiStackHeader(const std::string& header) {
  return std::any_of(std::begin(kUiStackHeaders), std::end(kUiStackHeaders),
                     [&](const char* prefix) { return header.starts_with(prefix); });
}

// Every wrong include under src/, one line each: "file:line: what".
std::vector<std::string> WrongIncludes(const LayerTable& table) {
  const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<std::string> wrong;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSourceDir)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() ||
        (extension != ".h" && extension != ".cc" && extension != ".in" && extension != ".S"))
      continue;
    const std::string file = fs::relative(entry.path(), kSourceDir).generic_string();
    const std::string folder = FolderOf(table, file);
    if (folder.empty()) {
      wrong.push_back(file + ": its folder has no line in the layer table");
      continue;
    }
    const std::set<std::string>& allowed = table.at(folder);
    const bool may_reach_ui = folder == kUiFolder || allowed.count(kUiFolder);
    std::ifstream source(entry.path());
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include_line)) continue;
      const std::string header = match[2];
      const std::string where = file + ":" + std::to_string(number) + ": ";
      if (match[1] == "<") {
        if (IsUiStackHeader(header) && !may_reach_ui)
          wrong.push_back(where + "<" + header + "> belongs to the UI stack");
        continue;
      }
      const std::string included = FolderOf(table, header);
      if (included.empty())
        wrong.push_back(where + "\"" + header + "\" is in no folder of the layer table");
      else if (included != folder && !allowed.count(included))
        wrong.push_back(where + folder + " may not include " + included + " (\"" + header + "\")");
    }
  }
  return wrong;
}

TEST(IncludeLayersTest, EveryIncludeOfSrcKeepsToTheLayerTable) {
  std::string error;
  const LayerTable table = ReadLayerTable(&error);
  ASSERT_GE(table.size(), 10u) << "the layer table of src/CMakeLists.txt was not found";
  EXPECT_EQ(error, "");
  for (const std::string& wrong : WrongIncludes(table)) ADD_FAILURE() << wrong;
}

// The data code never reaches the UI library.
TEST(IncludeLayersTest, TheDataFoldersMayNotIncludeTheUiLibrary) {
  std::string error;
  const LayerTable table = ReadLayerTable(&error);
  for (const char* folder : {"model", "service", "shell", "ctl", "platform/resource"}) {
    ASSERT_TRUE(table.count(folder)) << folder;
    EXPECT_FALSE(table.at(folder).count(kUiFolder)) << folder;
  }
}

}  // namespace
