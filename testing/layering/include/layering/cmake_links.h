// The targets a tree's CMakeLists define and the arrows between them (target_link_libraries,
// the DEPENDS of the project's helpers, add_dependencies), read by a small interpreter of the
// commands these files use: variables, file(GLOB), foreach and functions are followed; both
// branches of every if are taken.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace layering {

struct CMakeCommand {
  std::string name;  // lower case
  std::vector<std::string> args;
  std::vector<bool> quoted;  // per argument
  int line = 0;
};

// The commands of one CMake text; comments dropped, arguments split as CMake splits them.
std::vector<CMakeCommand> ParseCMake(const std::string& text);

struct TargetDefinition {
  std::string name;
  std::string file;  // the CMakeLists that defines it
  int line = 0;
  std::string place_path;  // a path whose place is the target's: its first source, or its folder
  bool test = false;       // a test executable (project_test, project_fuzz_target)
};

struct LinkArrow {
  std::string file;  // the CMakeLists
  int line = 0;
  std::string from;  // target names
  std::string to;
};

struct CMakeLinks {
  std::map<std::string, TargetDefinition> targets;  // by name; the first definition kept
  std::vector<LinkArrow> arrows;
};

// Reads one CMakeLists (`file` relative to the root, its folder the current source folder) into
// `links`.
void ReadCMakeLists(const std::string& file, const std::string& text, CMakeLinks& links);

}  // namespace layering
