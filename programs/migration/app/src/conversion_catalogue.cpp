/*
 * Binds the library's conversion steps to the hooks of the company loop. Installing only stores
 * the callbacks; nothing is converted until they are called. Most are thin adapters that pick from
 * the company's folders and the run's facts what a step takes, while the closing notice gathers
 * the texts left over by several steps into one.
 */
#include "brelko/conversion_catalogue.h"

#include <string>

#include "migration/company_loop.h"
#include "migration/cut_values.h"
#include "migration/documents.h"
#include "migration/master_files.h"
#include "migration/permission_carry_over.h"
#include "migration/point_of_sale.h"
#include "migration/document_recalculation.h"
#include "migration/recalculation.h"
#include "migration/report_carry_over.h"
#include "migration/rectification_patch.h"
#include "migration/tablas.h"

namespace brelko {
namespace {

// The four steps run in this order for each company, and only TABLAS is given `company.first`.
void Convert(const migration::CompanyFolders& company, const migration::RunFacts& run) {
  migration::TABLAS(company.destination, company.origin, run, company.first);
  migration::MAESTROS(company.destination, company.origin, run);
  migration::PROCESOS(company.destination, company.origin, run);
  migration::PROCESOS2(company.destination, company.origin, run);
}

void StoredPaths(const migration::CompanyFolders& company, const migration::RunFacts& run) {
  migration::PROCESOSRUTAS(company.destination, company.code, run);
}

void Patch2005(const migration::CompanyFolders& company, const migration::RunFacts&) {
  migration::PARCHE2005R01(company.destination);
}

}  // namespace

void InstallConversionCatalogue() {
  migration::SetCatalogue({
      .convert = Convert,
      .paths = StoredPaths,
      .recalculate =
          [](const migration::CompanyFolders& company, const migration::RunFacts&) {
            migration::RECALCULARDOCUMENTOSBRELKO(company.destination);
          },
      .patch2005 = Patch2005,
      .restore_reports = [](const migration::RunFacts& run) { migration::ACTUALIZARINFORMES(run); },
      .closing_notice =
          [] {
            // Each text is read before its store is forgotten; the other way round the notice
            // would come out empty.
            std::string notice = migration::ClampedDocumentsNotice();
            migration::ForgetRecalculationClamps();
            // Joins with a blank line only between texts: "" then "A" then "B" gives "A\n\r\n\rB",
            // and nothing to tell gives an empty notice.
            const auto add = [&notice](const std::string& more) {
              if (!more.empty()) notice += (notice.empty() ? "" : "\n\r\n\r") + more;
            };
            add(migration::CutValuesNotice());
            migration::ForgetCutValues();
            add(migration::TakeUsersNotice());
            return notice;
          },
  });
}

}  // namespace brelko
