// The stock history, and the companions of the documents: guarantees, warehouse-entry settings,
// barcode batches, and the VAT breakdowns of documents and tickets (copied when the origin
// stores totals, else left empty for the recalculation).
#include <string>
#include <vector>

#include "base/index_tags.h"
#include "document_rules.h"
#include "migration/documents.h"
#include "migration/master_conditions.h"
#include "migration/origin_tables.h"
#include "tablas_support.h"

namespace migration {
namespace {

using xb::Value;

// Without the origin's warehouse-entry settings: the one row of defaults.
void DefaultEntrySettings(const StepContext& context) {
  // EmptiedStep copies the origin's rows under exactly this pair of conditions, so the table gets
  // either those rows or the default one, not both. An origin before 2005 gets the defaults even
  // when it has an EntAlm.dbf.
  if (context.run.profile.lDesde2005 && FolderHolds(context.folders.origin, "EntAlm.dbf")) return;
  xb::WorkArea& area = *context.destination;
  // After a failed append nothing is written, so the values below cannot land on whatever record
  // was current.
  if (!area.AppendBlank()) return;
  for (const char* flag : {"LREF", "LDETALLE", "LCOSTE", "LPREMAYOR", "LPVP", "LALMACEN",
                           "LCANTIDAD", "LCAPTURA", "LTODAS"}) {
    PutFields(area, {{flag, Value(true)}});
  }
  PutFields(area, {{"NTIPOCODE", Value(1)}, {"CCODDIV", Value("EUR")}, {"CTIPOIVA", Value("G")}});
}

}  // namespace

bool ConvertStockHistory(const StepContext& context) {
  TableStep step{
      .table = "Histmovi", .tags = base::SharedCompanyTags("Histmovi"), .pattern = Pattern::K};
  // When the condition does not hold, this step appends nothing and the history stays as the table
  // step left it.
  step.after.push_back([](const StepContext& context) {
    if (LaterLevelHolding("Histmovi.dbf")(context)) AppendKeeping("Histmovi")(context);
  });
  return RunTableStep(step, context);
}

// Two flags decide what is copied. An origin with lDesde2005 set but LVER2011R03 unset brings its
// guarantees and barcode batches, while the seven VAT breakdown tables, from FacProB to HTicketB,
// stay empty.
bool ConvertDocumentCompanions(const StepContext& context) {
  const bool from2005 = context.run.profile.lDesde2005;
  const bool totals = context.run.profile.LVER2011R03;
  TableStep entries = EmptiedStep("EntAlm", {}, from2005);
  // This must stay behind the append that EmptiedStep may already have queued, so that the
  // defaults are considered only once the origin's own rows are in.
  entries.after.push_back(DefaultEntrySettings);
  return RunTableSteps(
      {EmptiedStep("Garancab",
                   {{"nNumgaran", "nNumGaran"},
                    {"nDocumento", "cSerie + Str( nDocum, 9 )"},
                    {"fecha", "fechadoc"},
                    {"cliente", "cCodCli"}},
                   from2005),
       EmptiedStep("Garanlin",
                   {{"nNumgaran", "nNumGaran"},
                    {"NumDetal", "NumDetal"},
                    {"Tipo", "TipoDet"},
                    {"detalle", "Str( nNumgaran, 10 ) + Str( NumDetal, 6)"}},
                   from2005),
       entries,
       EmptiedStep("Mcodbar", {{"cCod", "CCOD"}, {"cDescrip", "Upper( cDescrip )"}}, from2005),
       EmptiedStep("Mcodbard", {{"cCodigo", "CCODIGO"}}, from2005),
       EmptiedStep("FacProB", {{"nFacPrB1", "cSerie + Str( nNumFac, 7 )"}}, totals),
       EmptiedStep("PreCliB", {{"nPreClB1", "nNumPre"}}, totals),
       EmptiedStep("PedCliB", {{"nPedClB1", "nNumPed"}}, totals),
       EmptiedStep("AlbCliB", {{"nAlbClB1", "nNumAlb"}}, totals),
       EmptiedStep("FacCliB", {{"nFacClB1", "cSerie + Str( nNumFac, 9 )"}}, totals),
       EmptiedStep("TicketB", {{"nTickB1", "cSerie + Str( nNumTicket, 9 )"}}, totals),
       EmptiedStep("HTicketB", {{"nHTickB1", "cSerie + Str( nNumTicket, 9 )"}}, totals)},
      context);
}

}  // namespace migration
