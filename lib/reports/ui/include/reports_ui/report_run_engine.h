// ReportInforme: the hand-over of a collected run to the report engine (TQZReport). The run's
// fonts by position, its printed columns over BuildColumna, its groups with their header lines,
// the margins and header band in millimetres, the page and grand-total texts and the page header
// (ImprimeCabecera) at every page start, on the device the destination asks for: the preview
// (modal), the printer, a text file or HTML pages. The engine's end ends the run's work tables
// and gives the tree back (EndPreviewReport).
#pragma once

#include <vector>

#include "kit/printer.h"
#include "reports/informe.h"
#include "reports/report_run_ports.h"

namespace reports_ui {

class RunProgress;

// The engine of a run built and activated; true when the report reached it. `progress` (may be
// null) is handed over to the engine.
bool ReportInforme(reports::TInforme& run, const std::vector<reports::EngineColumn>& columns,
                   const std::vector<reports::EngineGroup>& groups, RunProgress* progress);

// The destination's choices on a report's device: recorded pages go to a modal preview, printed
// ones take the copies (devices that neither record nor print ignore both).
void ReadyReportDevice(kit::Printer& device, const reports::DestinationRecord& destination);

}  // namespace reports_ui
