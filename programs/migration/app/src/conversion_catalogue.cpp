#include "brelko/conversion_catalogue.h"

#include <string>

#include "migration/company_loop.h"
#include "migration/master_files.h"
#include "migration/migration_state.h"
#include "migration/rectification_patch.h"
#include "migration/tablas.h"

namespace brelko {
namespace {

// The folder without its trailing separator, as the conversion steps join names to it.
std::string Folder(const std::string& path) {
  std::string folder = path;
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

void Convert(const migration::CompanyFolders& company) {
  const migration::MigrationState& state = migration::State();
  const std::string destination = Folder(company.destination);
  const std::string origin = Folder(company.origin);
  migration::TABLAS(destination, origin, state.destination_root, state.origin_root);
  migration::MAESTROS(destination, origin);
  // PROCESOS and PROCESOS2 (document tables, point-of-sale tables and totals) go here.
}

void Patch2005(const migration::CompanyFolders& company) {
  migration::PARCHE2005R01(Folder(company.destination));
}

}  // namespace

void InstallConversionCatalogue() {
  migration::SetCatalogue({
      .convert = Convert,
      .paths = {},            // PROCESOSRUTAS (stored paths) goes here.
      .recalculate = {},      // RECALCULARDOCUMENTOSBRELKO (document recalculation) goes here.
      .patch2005 = Patch2005,
      .restore_reports = {},  // ACTUALIZARINFORMES (report restore) goes here.
  });
}

}  // namespace brelko
