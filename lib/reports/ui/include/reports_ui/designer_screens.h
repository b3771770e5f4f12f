// The report designer's screens: the report list, the report dialog with its builders, the column
// window, the copy of a report, related reports, deleting a report and the Supervisor's restore
// of one report; and the designer's actions installed for the report tree.
#pragma once

#include <string_view>

namespace reports {
class TInforme;
}

namespace reports_ui {

// Activate ("I"): the report list window over Informes; with "D" the dictionary of documents is
// opened and nothing is shown.
void ActivateReportList(reports::TInforme& informe, char kind = 'I');
// MngInformes: the report dialog for the current Informes row (edit) or a new report of the
// category and subcategory given. True when the report was saved.
bool MngInformes(reports::TInforme& informe, bool edit, std::string_view category = {},
                 std::string_view subcategory = {});
// Columnas: the column window of the report. True when the columns were accepted.
bool Columnas(reports::TInforme& informe, std::string_view code);
// DelInforme: the report of the current Informes row deleted after confirmation, with its rows.
bool DelInforme(reports::TInforme& informe);
// DuplicateInforme: the copy dialog (the source fixed when started from the tree).
bool DuplicateInforme(reports::TInforme& informe, std::string_view code, bool from_tree = false);
// RelInforme: the family of the report.
bool RelInforme(reports::TInforme& informe, std::string_view code);
// RESTOREINF: the Supervisor's restore of reports from the delivered copies.
bool RESTOREINF(reports::TInforme& informe);

// Installs the designer's actions (kit::Seam<ReportDesignActions>) for the report screens.
void InstallReportDesigner();

}  // namespace reports_ui
