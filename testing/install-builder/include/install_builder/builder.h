// The installation builder: writes a described installation as a folder tree of tables, memo
// files, index files, .mem files and stand-in program files. Deterministic: the same description
// gives byte-identical files (the table dates come from a fixed clock, never today's).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "install_builder/description.h"

namespace install_builder {

// The day every built table carries in its header: 15 June 2012.
inline constexpr int kBuildYear = 2012;
inline constexpr int kBuildMonth = 6;
inline constexpr int kBuildDay = 15;

// Writes the installation under `root` (made when missing; files of the same names are
// replaced) under the collation "ESWIN", as the programs write; the caller's settings are
// restored at the end. Throws (std::runtime_error or the data core's error) on the first failure.
void Build(const Description& description, std::string_view root);

// The company folder name of a code: "DBF" + the code with blanks written "0" (" 7" -> DBF07).
std::string CompanyFolderName(std::string_view code);

// The named installations the tests and the demo use.
std::vector<std::string> InstallationNames();
// The description of a named installation (name in any case); throws std::invalid_argument
// for an unknown name.
Description NamedInstallation(std::string_view name);

}  // namespace install_builder
