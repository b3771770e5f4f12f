// Tamblor's entry: the executables folder (and "/V" after a migration), the installation's
// version text, the reports each passed revision changed, and the update dialog whose start
// callback rebuilds every company; it ends with "Actualización Completada", or with the list of
// the steps it left out and that the revision was not completed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tamblor {

extern const char* const kNoInstallation;
extern const char* const kNoVersion;
extern const char* const kCompleted;

struct EntryOptions {
  // ARRANQUE: the shared start-up. Tests that place the current folder themselves leave it out.
  bool start_up = true;
  // The restore of one report from the delivered copies; none restores nothing.
  std::function<void(const std::string& code)> restore_report;
};

// The restore of one report of the installation `root` from its delivered copies (RECUPERAINF
// on root\INF\): what the program runs for each report a passed revision changed.
std::function<void(const std::string& code)> DeliveredReportRestore(const std::string& root);

// MAIN: the table settings, the library's start-up wiring, then RunTamblor with the restore of
// the delivered reports. Sets no exit code.
void MAIN(const std::vector<std::string>& arguments);
// Everything after the wiring: Tamblor's hooks, the arguments, the version text, the report
// restore, the company list and the update dialog that runs the company loop.
void RunTamblor(const std::vector<std::string>& arguments, const EntryOptions& options = {});

// Registers the update programs' hooks with Tamblor's answers: OWND the update dialog, LLOOK07
// false, and the library's own AINDEXCHAIN and QZ_ACONFIG.
void RegisterTamblorHooks();

}  // namespace tamblor
