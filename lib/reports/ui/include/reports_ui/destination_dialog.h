// The report's destination dialog: printer (or its preview), text file or HTML pages, with the
// print mode, copies, preview and shading for the printer and the text file's name. The
// destinations the process does not allow are taken away when it opens.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_run_ports.h"

namespace reports_ui {

// TI_SELDESTINO: the destination record of a run. Without an installed printer it says so and
// answers the record not accepted. Accepting a text-file destination needs a file name that can
// be written (LFICHERO); an empty name keeps the dialog open.
reports::DestinationRecord TI_SELDESTINO(std::string_view code, std::string_view category,
                                         std::string_view title,
                                         std::string_view dialog_title = " Impresión de informes");

// The record's last settling once accepted: the preview only for the printer in normal mode,
// shading likewise, and HTML pages always previewed.
void SettleDestination(reports::DestinationRecord& record);

}  // namespace reports_ui
