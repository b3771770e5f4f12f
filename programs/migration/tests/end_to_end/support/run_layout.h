// An origin and a destination built by the installation builder, with the built programs copied
// into the destination's EXE folder (Brelko, Tamblor, and the settings file with a users' password
// key) so that Brelko hands over to Tamblor as in a real installation.
#pragma once

#include <string>

namespace end_to_end {

struct RunLayout {
  std::string origin;  // installation roots
  std::string destination;
};

// Builds `origin_name` and the destination "DEST" under `folder` and copies the programs found in
// `programs_folder`. Throws when something cannot be built or copied.
RunLayout LayOut(const std::string& folder, const std::string& origin_name,
                 const std::string& programs_folder);

// Builds the named destination in `folder`\`under` (default: its name) with the programs of
// `programs_folder` in its EXE folder, and answers its root. Throws as LayOut does.
std::string LayOutDestination(const std::string& folder, const std::string& destination_name,
                              const std::string& programs_folder, const std::string& under = "");

// The command line that starts the destination's Brelko on the layout.
std::string BrelkoCommand(const RunLayout& layout);

// The folder of the running executable.
std::string OwnFolder();

}  // namespace end_to_end
