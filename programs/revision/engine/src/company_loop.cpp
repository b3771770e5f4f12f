#include "revision/company_loop.h"

#include <functional>
#include <optional>

#include "base/call_frames.h"
#include "base/process_state.h"
#include "base/skipped_steps.h"
#include "base/table_access.h"
#include "revision/company_rebuild.h"
#include "revision/held_tables.h"
#include "revision/revision_rules.h"
#include "revision/run_steps.h"
#include "revision/table_tags.h"
#include "revision/version_text.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace revision {
namespace {

// Whose a table of the installation is, for the user: the company being updated's, or none
// (" ") for the installation's own tables in root\DBF.
std::function<std::string(std::string_view file)> TableOwner(const std::string& root,
                                                             const std::string& company) {
  const std::string shared = xb::Upper(xb::FullPath(root)) + "\\DBF\\";
  return [shared, &company](std::string_view file) {
    const std::string path = xb::Upper(xb::FullPath(file));
    const bool own =
        path.starts_with(shared) && path.find('\\', shared.size()) == std::string::npos;
    return own ? std::string(" ") : company;
  };
}

// Checks every table of the installation the run opens: a damaged one is said once and listed
// (under its owner) and not opened.
base::TableOpenChecks InstallationChecks(const std::string& root, const std::string& company) {
  const std::string installation = xb::Upper(xb::FullPath(root)) + "\\";
  return base::TableOpenChecks(
      [installation, owner = TableOwner(root, company)](std::string_view file) {
        if (!xb::Upper(xb::FullPath(file)).starts_with(installation)) return true;
        return base::TableSound(file, base::TableSide::kInstallation, owner(file));
      });
}

}  // namespace

KeptOriginPath::KeptOriginPath(std::string root) : root_(std::move(root)) {
  held_ = ChangeVersionRecord(root_, [this](xb::WorkArea& version) {
    const int field = version.FieldPos("CPATHACT");
    if (field <= 0) return false;
    path_ = std::string(version.FieldGet(field).TextOr());
    return version.FieldPut(field, std::string());
  });
}

KeptOriginPath::~KeptOriginPath() {
  if (!held_) return;
  try {
    ChangeVersionRecord(root_, [this](xb::WorkArea& version) {
      return version.FieldPut(version.FieldPos("CPATHACT"), path_);
    });
  } catch (...) {
    // Already unwinding from a failure that the user sees; the path could not be written back.
  }
}

xb::WorkArea* OpenCompanyList(const std::string& root) {
  if (!base::LNETUSE(root + "\\DBF\\Empresa", {.exclusive = true, .seconds = 2})) return nullptr;
  xb::WorkArea& companies = xb::Areas().Current();
  // The list is walked in code order: a list that lost its index gets it back first (when it
  // cannot, the list is said and listed, and walked as it is stored).
  (void)EnsureTags(companies, base::CompanyListTags(), " ", Meters());
  return &companies;
}

CompanyRun ACTUA(const std::string& root, xb::WorkArea& companies, const std::string& version_text,
                 bool after_migration, Meters& meters) {
  const base::CallFrame frame("ACTUA");
  const xb::AreaGuard selected(companies.number());
  meters.progress().EnableBrowse(false);
  std::string current = " ";  // the company being updated
  const base::TableOpenChecks checks = InstallationChecks(root, current);
  const HeldTables held(TableOwner(root, current));
  base::CPATHSTART(root + "\\DBF\\");
  std::optional<KeptOriginPath> origin;
  if (after_migration) origin.emplace(root);
  StepDone(RunStep::kOriginPathCleared);

  CompanyRun run;
  const bool rebuild = BelowRevision(version_text);
  const int code_field = companies.FieldPos("CODEMP");
  const int name_field = companies.FieldPos("CNOMBRE");
  const int vat_field = companies.FieldPos("LASIVA2010");
  meters.companies.total = companies.RecCount();
  meters.companies.position = 0;
  for (companies.GoTop(); !companies.Eof(); companies.Skip()) {
    const std::string code = std::string(companies.FieldGet(code_field).TextOr());
    current = code;
    const std::string name =
        name_field > 0 ? std::string(companies.FieldGet(name_field).TextOr()) : std::string();
    meters.tables = {.text = code + " - " + xb::Upper(xb::AllTrim(name)), .position = 0};
    ++meters.companies.position;
    meters.Show();
    meters.progress().RefreshBrowse();
    meters.Pump();
    if (vat_field > 0 && GateFires(version_text, kGate2012R06)) {
      companies.FieldPut(vat_field, true);
    }
    const std::string folder = CompanyFolder(root, code);
    if (xb::AllTrim(code).empty() || !xb::FolderExists(folder)) {
      companies.Delete();
      ++run.removed;
      continue;
    }
    // What a run stopped in the middle of a copy left in the folder (the file layer's own names).
    (void)xb::EraseLeftoverTemporaryFiles(folder);
    std::vector<std::string> files = RebuiltTables();
    if (!rebuild) {
      // Up to date: only the X copies of a run that stopped part-way are still to be resumed.
      std::erase_if(files, [&folder](const std::string& file) {
        return !xb::FileExists(folder + "X" + file);
      });
      if (files.empty()) continue;
    }
    CActualiza company(files, code, root, meters, version_text);
    if (!company.Actualizar()) {
      run.complete = false;
      run.failures.insert(run.failures.end(), company.failures().begin(), company.failures().end());
    }
  }
  companies.Flush();
  meters.companies.position = companies.RecCount();
  meters.Show();
  meters.Pump();
  current = " ";
  StepDone(RunStep::kCompanyLoopEnded);
  if (run.complete && rebuild && !RecordRevisionReached(root)) {
    run.complete = false;
    base::RecordSkipped(" ", "Version.Dbf", "no se ha podido anotar la revisión alcanzada");
  }
  StepDone(RunStep::kRevisionRecorded);
  meters.progress().EnableBrowse(true);
  return run;
}

}  // namespace revision
