// TInforme: the object, and the steps of a run in their order.
#include "reports/informe.h"

#include <functional>

#include "area_fields.h"
#include "informe_run_state.h"
#include "base/views.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_tables.h"
#include "reports/report_access.h"
#include "reports/report_options.h"
#include "reports/report_pictures.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Undoes a run's openings however the run ends: the work tables, a prepared view handed over,
// the report's tables, a standalone dictionary, and the current folder.
class RunCleanup {
 public:
  RunCleanup(TInforme& report, std::function<void()> close)
      : report_(report), close_(std::move(close)) {}
  // The folder comes last, so it is restored even if a closing step changed it. It is the folder
  // that was current when the TInforme was built, not when the run began.
  ~RunCleanup() {
    close_();
    (void)xb::SetCurrentFolder(report_.cCurDir);
  }
  // A copy would run the closing steps a second time.
  RunCleanup(const RunCleanup&) = delete;
  RunCleanup& operator=(const RunCleanup&) = delete;

 private:
  TInforme& report_;
  std::function<void()> close_;
};

// Rejecting empty arrays here is what lets RunInforme read pair[0] without a size test.
bool IsCodeList(const xb::Value& element) {
  return element.IsArray() && !element.AsArray()->empty();
}

}  // namespace

TInforme::TInforme(std::string_view folder, bool from_dictionary, bool debug)
    : TDictQZ(folder, debug),
      cCurDir(xb::CurrentFolder()),
      lFromDict(from_dictionary),
      show_window_before_(lShowWindow) {
  // The initializer list has already saved the old value in show_window_before_, which the
  // destructor puts back.
  if (!from_dictionary) lShowWindow = false;
}

// Works on a dictionary somebody else opened: with lFromDict true, the destructor neither ends it
// nor touches lShowWindow. The debug argument can switch debugging on but not off.
TInforme::TInforme(TDictQZ& dictionary, bool debug)
    : TDictQZ(dictionary),
      cCurDir(xb::CurrentFolder()),
      lFromDict(true),
      show_window_before_(lShowWindow) {
  if (debug) lDebug = true;
}

TInforme::~TInforme() {
  oTmp.End();
  CloseInforme();
  if (!lFromDict) End();
  // The dictionary window is offered again to the objects made after this one.
  if (!lFromDict) lShowWindow = show_window_before_;
}

// Returns false so that a failing step can show its message and leave in one statement.
bool TInforme::Refuse(std::string_view text, std::string_view title) {
  kit::ShowBox(kit::BoxKind::Alert, std::string(text), std::string(title));
  return false;
}

// Without standalone, the caller must already have placed the Informes area on the wanted report:
// code is used only for the standalone search.
bool TInforme::RunInforme(std::string_view code, bool standalone, const xb::ArrayPtr& parameters,
                          std::string_view prepared_alias, std::string_view condition_text,
                          std::optional<bool> euros) {
  TI_ASTATIC(nullptr, {}, true);
  // Named parameters are {code text, list}; the others {initial-function position, list}.
  auto positional = std::make_shared<xb::Array>();
  aParams.clear();
  if (parameters) {
    for (const xb::Value& element : *parameters) {
      if (!IsCodeList(element)) continue;
      const xb::Array& pair = *element.AsArray();
      const xb::Value list = pair.size() > 1 ? pair[1] : xb::Value();
      if (pair[0].IsText()) {
        // " desde " is stored as "DESDE". A repeated name keeps its last list, and a name without
        // a list is stored with null.
        aParams[xb::Upper(xb::AllTrim(pair[0].AsText()))] =
            list.IsArray() ? list.AsArray() : nullptr;
      } else {
        positional->push_back(element);
      }
    }
  }
  bool opened_here = false;
  if (standalone) {
    Activate();
    if (!lAbierto) return false;
    opened_here = true;
    xb::WorkArea* informes = AreaOf(Alias(kVInformes));
    if (informes == nullptr || !informes->Seek(xb::Value(CodeKey(code)))) {
      // The cleanup object does not exist yet, so the dictionary opened above must be ended by
      // hand.
      End();
      return false;
    }
  }
  xb::WorkArea* informes = AreaOf(Alias(kVInformes));
  // Has to be declared before cleanup, whose closing function refers to it: locals are destroyed
  // in reverse order, so run is still alive then.
  RunState run;
  run.condition_text = std::string(condition_text);
  RunCleanup cleanup(*this, [&] {
    oTmp.End();
    if (run.prepared_view != 0) base::RESTOREVIEW(run.prepared_view);
    CloseInforme();
    if (opened_here) End();
  });
  if (informes == nullptr || informes->Eof()) return false;
  if (CACCESOINFORME(Alias(kVInformes)) == "0") return Refuse(kNoAccessText, "Acceso denegado");

  cTablaMaestra = xb::AllTrim(FieldText(*informes, "TABLAMAST"));
  cMainInforme = xb::AllTrim(FieldText(*informes, "INFORME"));
  run.infmaster = xb::AllTrim(FieldText(*informes, "INFMASTER"));
  cSPTitulo = xb::AllTrim(FieldText(*informes, "TITULO"));
  if (cSPTitulo.empty()) cSPTitulo = "Sin título";
  cPieGrupo = xb::AllTrim(FieldText(*informes, "DESDE"));
  lDesglose = FieldFlag(*informes, "DESGLOSE");
  lOrden = true;
  aNomRangos.clear();
  aRangos.clear();
  aGroups.clear();

  // Must precede the creation of the work tables, because RowsStructure derives the second one
  // from these columns.
  aColumns = ReadReportColumns(Alias(kVColumnas), cMainInforme);
  if (aColumns.empty()) return Refuse(kNoColumnsText, "Atención");
  if (!OpenInforme(run)) return Refuse(kOpenFailedText, "Atención");

  // A copy of the field list, so the two extra fields do not reach the shared dictionary format.
  std::vector<xb::DbfFieldSpec> conditions = FindDictionaryTable("Condicio")->fields;
  conditions.push_back({"CPARENT1", 'C', 1, 0});
  conditions.push_back({"CFUNCION", 'C', 50, 0});
  if (!oTmp.Create({conditions, RowsStructure(aColumns)}, cTempPath)) {
    // Closes the report's tables before the message appears. The cleanup calls CloseInforme again,
    // so it has to tolerate repeated calls.
    CloseInforme();
    return Refuse(kPreviousReportText, "Atención");
  }
  // The aliases follow the order of the structures given to Create: conditions first, report rows
  // second.
  run.conditions_alias = oTmp.acAlias[0];
  cMasterAlias = oTmp.acAlias[1];
  // Same key expression as the Informe tag of Condicio, so the copied conditions sort like the
  // originals; change both together.
  oTmp.CreateIndex(run.conditions_alias, {{"Indice1", "Upper( Informe ) + InfDoc + Tipo + Orden"}});

  if (!ApplyInitials(run, positional, prepared_alias, euros)) return false;
  return Collect(run);
}

}  // namespace reports
