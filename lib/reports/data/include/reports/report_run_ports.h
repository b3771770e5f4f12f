// What a report run needs from the window and printing layers: the destination dialog, the euro
// question, the progress display and the report engine. The data layer opens no window: the
// report screens install the real ones (kit::Seam<ReportRunPorts>::Install); until then the
// production ports accept no destination, so that no run reaches an engine that is not there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/seam.h"
#include "xbase/value.h"

namespace reports {

class TInforme;

// The destination record of a run (oStDestino).
struct DestinationRecord {
  bool lOk = false;
  int nDestino = 1;  // 1 printer (or preview), 2 text file, 3 HTML pages
  bool lPreview = true;
  int nModo = 1;  // 1 normal, 2 draft
  int nCopias = 1;
  std::string cFileDst;  // text file for destination 2
  bool lShadow = false;
};

// The stages of the progress display, in order.
enum class RunStage { kOpening = 1, kCollecting, kOrdering, kCalculating, kPaging };

// One printed column as the engine receives it, in layout order.
struct EngineColumn {
  int idcol = 0;
  std::string field;  // the field BuildColumna reads
  std::string title;
  int width = 0;  // ANCHO
  bool total = false;
  std::string picture;
  int line = 1;         // LINEA
  int start = 0;        // PINICIAL
  bool printed = true;  // IMPRIMIR
  int kind = 1;
  bool group_column = false;
};

// One group, outermost first.
struct EngineGroup {
  std::string key;         // the accumulated key expression over the rows table
  std::string title;       // TEXTOTIT + " ", or ""
  std::string footer;      // TEXTOPIE, or the report's default footer text
  std::vector<int> lines;  // printed line numbers of the header
  // Header expressions by line: {line, expression}; an expression of a group-expression column
  // is a call with the block parameter cGrupo (compile as "{|cGrupo| " + expression + "}").
  std::vector<std::pair<int, std::string>> header;
  std::vector<std::string> key_columns;
  std::vector<std::string> header_columns;
};

class ReportRunPorts {
 public:
  virtual ~ReportRunPorts() = default;
  // The destination dialog for the report (code, category description, title).
  virtual DestinationRecord SelectDestination(std::string_view code, std::string_view category,
                                              std::string_view title) = 0;
  // PIDEEUROS: the euro choice; *go_on false when the user cancelled.
  virtual bool AskEuros(bool* go_on) = 0;
  // The progress display.
  virtual void ProgressBegin(int rows) = 0;
  virtual void StageDone(RunStage stage) = 0;
  virtual void MeterStep() = 0;
  // True once the user asked to stop (the run stops at the next row).
  virtual bool Cancelled() = 0;
  virtual void ProgressEnd() = 0;
  // The hand-over: the engine prints from the run (its rows alias, columns and groups) through
  // TInforme::BuildColumna. True when the report reached the engine.
  virtual bool RunEngine(TInforme& run, const std::vector<EngineColumn>& columns,
                         const std::vector<EngineGroup>& groups) = 0;

  static ReportRunPorts& Production();
};

inline ReportRunPorts& CurrentReportRunPorts() { return kit::Seam<ReportRunPorts>::Get(); }

}  // namespace reports
