// The company loop of a run (ACTUA): every company of the list made current in turn, its folder
// made, the conversion catalogue run on it, the company's defaults written. The version record
// and the success marker come after the report restore (completion_marker.h). The catalogue
// comes through one hook, empty until the conversion catalogues are installed.
#pragma once

#include <functional>
#include <string>

#include "migration/run_facts.h"

namespace migration {

// One company's folders, absolute, without a trailing separator (a path is built from them
// with xb::PathJoin or xb::WithTrailingSeparator).
struct CompanyFolders {
  std::string code;         // CODEMP
  std::string destination;  // destination\DBF<nn> (made from the templates)
  std::string origin;       // origin\DBF<nn>, origin\DBF (level 7) or the origin root (4-6)
  // The first company the loop migrates: it also converts the installation-wide tables.
  bool first = false;
};

// A step of the catalogue on one company, with the run's facts the loop copied once.
using CompanyStep = std::function<void(const CompanyFolders&, const RunFacts&)>;

// The conversion catalogue's steps, called by the loop in this order for every company; each
// step left empty is not run.
struct Catalogue {
  CompanyStep convert;                                   // TABLAS, MAESTROS, PROCESOS, PROCESOS2
  CompanyStep paths;                                     // PROCESOSRUTAS, after the logo
  CompanyStep recalculate;                               // when the origin stores no totals
  CompanyStep patch2005;                                 // PARCHE2005R01 (LVER2001R01R02)
  std::function<void(const RunFacts&)> restore_reports;  // ACTUALIZARINFORMES, after the loop
  // Lines the closing message adds about what the run changed on its own (totals clamped to
  // their fields, origin values cut or rounded); "" when there is nothing to say. Asked once,
  // when the run ends.
  std::function<std::string()> closing_notice;
};
// Installs the catalogue (an empty one: nothing is converted).
void SetCatalogue(Catalogue catalogue);
const Catalogue& InstalledCatalogue();

// What the loop asks of the dialog's company list.
class CompanyListView {
 public:
  virtual ~CompanyListView() = default;
  virtual void Disable() {}  // the list cannot be used while the loop runs
  virtual void Refresh() {}  // show the current company's progress
};

// ACTUA: the company loop on the open company list (alias "Empresa"); always true. Each company
// folder is made and converted once: a later row naming a folder already made (the same code, or
// one written with blanks for zeros) is said once and only gets the company defaults. A company
// whose origin folder is missing, or whose destination folder is the origin's (kept inside the
// destination root), is said, listed as skipped and left out.
bool ACTUA(CompanyListView& list);

// The company-list fields the run writes for a company: its page, the FTP server, the FTP
// folder, the template and group defaults, and (unless the origin keeps them) the password and
// touch-screen settings. `keep_password` / `keep_touch` are lConGrpComp / lConConfTac.
void WriteCompanyDefaults(const std::string& code, bool keep_password, bool keep_touch);

// The version record: CPATHACT of destination\DBF's version table := the origin root with one
// trailing "\". False when no version table could be opened.
bool WriteVersionRecord();

}  // namespace migration
