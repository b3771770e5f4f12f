#include "migration/company_loop.h"

#include <map>
#include <set>
#include <utility>

#include "base/call_frames.h"
#include "base/data_paths.h"
#include "base/currencies.h"
#include "base/file_copies.h"
#include "base/parameter_accessors.h"
#include "base/process_state.h"
#include "base/program_settings.h"
#include "base/record_arrays.h"
#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "migration/company_folder.h"
#include "migration/company_list.h"
#include "migration/dashboard_files.h"
#include "migration/installation_paths.h"
#include "migration/destination_folders.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/run_steps.h"
#include "migration/run_tables.h"
#include "migration/table_lookups.h"
#include "migration/table_steps.h"
#include "tools/document_folder.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace migration {
namespace {

Catalogue& CatalogueSlot() {
  static Catalogue catalogue;
  return catalogue;
}

// The company's number in its folder name: the code with blanks written "0".
std::string FolderNumber(const std::string& code) { return CompanyFolderName(code).substr(3); }

// The document folder of a company, relative to the program folder.
std::string DocumentFolder(const std::string& nn) { return "..\\DBF" + nn + "\\Images\\"; }

// Makes the company current for the conversions: its record, data folder, document folder and
// parameters.
void MakeCompanyCurrent(xb::WorkArea& list, const std::string& nn) {
  {
    const xb::AreaGuard in(list.number());
    base::ASTEMPRESA(xb::Value(base::ACAMPOSLEE()));
  }
  base::CPATHDBF("..\\DBF" + nn + "\\");
  tools::CPATHGESTDOC(DocumentFolder(nn));
  base::LCLAVES();
}

// The origin company's currencies fill the in-memory currency list the conversions use.
void LoadOriginCurrencies(const std::string& origin_folder) {
  const std::string file = xb::PathJoin(origin_folder, "Divisas.dbf");
  if (!xb::FileExists(file)) return;
  const xb::AreaGuard selected;
  const OpenedTable currencies = OriginTable(file, "DivAnt");
  if (!currencies) {
    SkipStep(file, "la tabla de divisas del origen no se ha podido abrir", false);
    return;
  }
  for (currencies->GoTop(); !currencies->Eof(); currencies->Skip()) {
    base::MASCARAS("DivAnt");
    LCAMBIAICO();
  }
}

// Origins before 2012: the company's logo is copied into its document folder under a free "EM"
// name, and the path it had kept in CIMAGENORI.
void CarryLogo(xb::WorkArea& list, const CompanyFolders& folders, const RunFacts& run,
               const std::string& nn) {
  list.RLock();
  const std::string logo = FieldText(list, "CIMGLOGO2");
  FieldPut(list, "CIMAGENORI", xb::Value(logo));
  const bool default_logo = xb::Upper(xb::AllTrim(logo)) == "LOGOFAC.BMP";
  const std::string source =
      default_logo ? xb::PathJoin(run.destination_root, "EXE\\LOGOFAC.BMP") : xb::AllTrim(logo);
  const std::string images = xb::WithTrailingSeparator(xb::PathJoin(folders.destination, "Images"));
  if (!source.empty() && xb::FileExists(source)) {
    (void)xb::MakeFolders(images);
    const std::string copied = base::CFILE2RELPATHCONRUTAREL(source, "EM", images);
    if (copied.empty()) {
      SkipStep(source, "el logotipo no se ha podido copiar");
    } else {
      FieldPut(list, "CIMGLOGO2", xb::Value(DocumentFolder(nn) + copied.substr(images.size())));
    }
  }
  if (default_logo) FieldPut(list, "CIMAGENORI", xb::Value(".\\LOGOFAC.BMP"));
  list.Flush();
  list.Unlock();
}

// Everything the loop does for one company once its record is current.
void MigrateCompany(xb::WorkArea& list, const CompanyFolders& folders, const RunFacts& run,
                    bool single) {
  const Catalogue& catalogue = InstalledCatalogue();
  const std::string nn = FolderNumber(folders.code);
  // Each step ends with the list selected again, however it ends.
  const auto step = [list_area = list.number()](const auto& run) {
    xb::AreaGuard back;
    back.RestoreTo(list_area);
    run();
  };
  MakeCompanyCurrent(list, nn);
  step([&] {
    if (!single) LoadOriginCurrencies(folders.origin);
    if (catalogue.convert) catalogue.convert(folders, run);
  });
  step([&] {
    if (single) list.GoTop();
    if (!run.profile.lDesde2012) {
      CarryLogo(list, folders, run, nn);
      if (catalogue.paths) catalogue.paths(folders, run);
    }
  });
  // Origins of level 7 and below never stored document totals (their profile is all false):
  // their documents are worked out here as well, or they would arrive with totals of zero.
  step([&] {
    if (!run.profile.LVER2011R03 && catalogue.recalculate) catalogue.recalculate(folders, run);
  });
  step([&] {
    WriteCompanyDefaults(folders.code, !single && run.profile.lConGrpComp,
                         !single && run.profile.lConConfTac);
    if (!single && run.profile.LVER2001R01R02 && catalogue.patch2005) {
      catalogue.patch2005(folders, run);
    }
  });
  // A table skipped for its values stays empty, whatever the steps after its own wrote into it.
  step([] { EmptyTablesSkippedForValues(); });
  Progress().EndTables();  // the company is done, whatever its tables were counted as
}

// Whether the company of the list's current record can be migrated: its origin folder there, its
// destination folder not the origin's (which is only ever read). When not, the user is told once,
// naming the company and the folder, and the folder is listed as skipped.
bool CompanyCanBeMigrated(const CompanyFolders& folders, const std::string& name) {
  std::string folder, what, reason;
  if (HoldsOrigin(folders.destination)) {
    folder = xb::WithTrailingSeparator(folders.destination);
    what = "su carpeta " + folder + " es la de la instalación origen, que no se modifica";
    reason = "la carpeta de la empresa es la de la instalación origen";
  } else if (!xb::FolderExists(folders.origin)) {
    folder = xb::WithTrailingSeparator(folders.origin);
    what = "no existe su carpeta " + folder + " en la instalación origen";
    reason = "no existe la carpeta de la empresa en el origen";
  } else {
    return true;
  }
  kit::ShowBox(kit::BoxKind::Alert,
               "La empresa " + xb::AllTrim(folders.code) + " (" + xb::AllTrim(name) +
                   ") no se actualiza: " + what +
                   ".\n\r\n\rEl proceso continúa con las demás empresas.",
               "Atención");
  RecordSkipped(folder, reason);
  return false;
}

// A company whose folder an earlier record of the list has already migrated (the same code, or one
// written with blanks for zeros): told once per folder; its data was migrated whole with the first.
void SayRepeated(const std::string& first, const std::string& code, const std::string& folder) {
  const std::string first_code = xb::AllTrim(first), repeated = xb::AllTrim(code);
  const std::string text =
      first == code
          ? "La empresa " + first_code +
                " está repetida en la lista de empresas del origen.\n\rSus datos, los de la "
                "carpeta " +
                folder + ", se actualizan una sola vez."
          : "Las empresas " + first_code + " y " + repeated +
                " de la lista de empresas del origen usan la misma carpeta " + folder +
                ".\n\rSus datos se actualizan una sola vez, con la empresa " + first_code + ".";
  kit::ShowBox(kit::BoxKind::Alert, text, "Atención");
}

void BeginCompany(const std::string& code, const std::string& name, double begun, double total,
                  CompanyListView& view) {
  State().current_company = code;
  Progress().SetTables(0, 100, code + " - " + xb::Upper(xb::AllTrim(name)));
  Progress().SetCompanies(begun, total, "ACTUALIZANDO EMPRESAS");
  view.Refresh();
  LCAMBIAICO();
}

}  // namespace

void SetCatalogue(Catalogue catalogue) { CatalogueSlot() = std::move(catalogue); }
const Catalogue& InstalledCatalogue() { return CatalogueSlot(); }

bool ACTUA(CompanyListView& view) {
  const base::CallFrame frame("ACTUA");
  view.Disable();
  // What every step reads of the run (the origin checks worked out its level and profile),
  // copied once: no step changes it.
  const RunFacts run = State();
  base::CPATHSTART(FolderBelow(run.destination_root, "DBF"));
  ACTUALIZADASHBOARD();

  xb::WorkArea* list = xb::AreaOf(kCompanyListAlias);
  const double companies = list ? list->RecCount() : 0;
  if (list && run.origin_level == 9) {
    double begun = 0;
    bool first = true;
    std::map<std::string, std::string> made;  // company folder (capitals) -> the code made there
    std::set<std::string> said;               // folders whose repetition was said
    for (list->GoTop(); !list->Eof(); list->Skip()) {
      const std::string code = FieldText(*list, "CODEMP");
      const std::string company = FieldText(*list, "CNOMBRE");
      BeginCompany(code, company, ++begun, companies, view);
      const std::string name = CompanyFolderName(code);
      if (const auto [earlier, fresh] = made.emplace(xb::Upper(name), code); !fresh) {
        if (said.insert(earlier->first).second) SayRepeated(earlier->second, code, name);
        WriteCompanyDefaults(code, run.profile.lConGrpComp, run.profile.lConConfTac);
        continue;
      }
      const CompanyFolders folders{code, xb::PathJoin(run.destination_root, name),
                                   xb::PathJoin(run.origin_root, name), first};
      if (!CompanyCanBeMigrated(folders, company)) continue;
      COPIAEMP(code);
      MigrateCompany(*list, folders, run, false);
      if (std::exchange(first, false)) StepDone(RunStep::kFirstCompanyMigrated);
    }
  } else if (list && run.origin_level > 0) {
    BeginCompany(kSingleCompanyCode, kSingleCompanyName, 1, companies, view);
    COPIAEMP(kSingleCompanyCode);
    const std::string origin =
        run.origin_level == 7 ? xb::PathJoin(run.origin_root, "DBF") : run.origin_root;
    MigrateCompany(*list,
                   {kSingleCompanyCode, xb::PathJoin(run.destination_root, "DBF01"), origin, true},
                   run, true);
    StepDone(RunStep::kFirstCompanyMigrated);
  }
  Progress().SetCompanies(companies, companies, "ACTUALIZANDO EMPRESAS");
  LCAMBIAICO();
  return true;
}

void WriteCompanyDefaults(const std::string& code, bool keep_password, bool keep_touch) {
  xb::WorkArea* list = xb::AreaOf(kCompanyListAlias);
  if (!list || list->Eof()) return;
  const std::string nn = FolderNumber(code);
  list->RLock();
  FieldPut(*list, "CURL", xb::Value("/DBF" + nn + "/WWW/EMPRESA.HTM?" + nn));
  FieldPut(*list, "CURLFTP", xb::Value(base::ProgramSetting("ServidorFtp")));
  FieldPut(*list, "CFTPDIR", xb::Value("wendnet"));
  if (xb::AllTrim(FieldText(*list, "CPLANTILLA")).empty()) {
    FieldPut(*list, "CPLANTILLA", xb::Value("GENERAL"));
  }
  if (xb::AllTrim(FieldText(*list, "CCODGRUP")).empty()) {
    FieldPut(*list, "CCODGRUP", xb::Value("0001"));
  }
  if (!keep_password) FieldPut(*list, "CCLAVE", xb::Value(base::ProgramSetting("ClaveEmpresa")));
  if (!keep_touch) {
    FieldPut(*list, "NTACTILART", xb::Value(1));
    FieldPut(*list, "NTACTILFAM", xb::Value(1));
  }
  list->Flush();
  list->Unlock();
}

bool WriteVersionRecord() {
  const MigrationState& state = State();
  const std::string dbf = FolderBelow(state.destination_root, "DBF");
  std::string table = "VersionB";
  for (const char* name : {"VersionP", "VerTpvP", "VersionE", "Version", "VerTpvE"}) {
    if (xb::FileExists(dbf + name + ".Dbf")) {
      table = name;
      break;
    }
  }
  const xb::AreaGuard selected;
  const OpenedTable opened = DestinationTable(dbf + table, "Version");
  if (!opened) return false;
  xb::WorkArea& version = *opened;
  version.GoTop();
  if (!version.Eof()) {
    FieldPut(version, "CPATHACT", xb::Value(xb::WithTrailingSeparator(state.origin_root)));
  }
  return true;
}

}  // namespace migration
