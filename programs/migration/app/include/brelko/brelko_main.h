// Brelko's entry: the command line (or the origin chooser), the same-installation refusal, the
// shared start-up, the origin's grading, and the update dialog that runs the migration.
#pragma once

#include <string>
#include <vector>

namespace brelko {

// The texts of the entry's questions and refusals (titled "Atención").
extern const char* const kBackupQuestion;
extern const char* const kOriginRequired;
extern const char* const kSameInstallation;
extern const char* const kNoDestination;

struct EntryOptions {
  // ARRANQUE: the shared start-up, which makes the program's folder current. Tests that place
  // the current folder in the destination's EXE themselves leave it out.
  bool start_up = true;
};

// MAIN: the table settings, the library's start-up wiring, the conversion catalogue, then
// RunBrelko. Sets no exit code.
void MAIN(const std::vector<std::string>& arguments);
// Everything after the wiring: Brelko's hooks, the origin (argument or chooser), the refusals,
// the grading and the update dialog that runs the migration.
void RunBrelko(const std::vector<std::string>& arguments, const EntryOptions& options = {});
// The table engine's settings of the program: collation "ESWIN", driver, date epoch 1950.
void TableSettings();

}  // namespace brelko
