// The maker's program-group folder, found by the outside program QZPGPathRetriever.exe of the
// executable's folder (started hidden; it writes the folder into qzpgpath.dat there), and the
// hosting flag read from qzpg.config of that folder.
#pragma once

#include <string>

#include "xbase/registry_fwd.h"

namespace base {

// The lookup in the given folder (with a trailing backslash) waiting at most `wait_seconds` for
// the answer file after starting the program: the folder part of the file's line in upper case
// with a trailing backslash, or "" (no program, or no answer in time).
std::string ProgramGroupFolder(const std::string& exe_folder, double wait_seconds);

// CQZPGPATH: the lookup in the running executable's folder with the 30-second wait.
std::string CQZPGPATH();
// Whether qzpg.config of the folder (with a trailing backslash) says the program runs hosted.
bool HostedBy(const std::string& program_group_folder);
// ISINTHECLOUD: true when qzpg.config of the program-group folder has Tessaloon=1 in its
// section Configuration; decided on the first call and kept for the process.
bool ISINTHECLOUD();
// Forgets the kept answer (tests).
void ForgetHosting();

void RegisterProgramGroupFunctions(xb::FunctionRegistry& registry);

}  // namespace base
