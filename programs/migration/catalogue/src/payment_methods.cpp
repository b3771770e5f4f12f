// FPago: the origin's payment methods (by name, or from the previous generation's CondPago),
// their paid and instalment defaults, and the three methods every company needs.
#include <set>
#include <string>
#include <vector>

#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "migration/tablas.h"
#include "tablas_support.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

std::string Code(xb::WorkArea& area) { return xb::AllTrim(FieldValue(area, "CCODPAGO").TextOr()); }

// The cash codes and the presence of NMODALIDAD are noted while the origin is open, because the
// corrections are made afterwards on the converted rows, matched by trimmed code.
void FromWindowsOrigin(const StepContext& context, xb::WorkArea& area) {
  std::set<std::string> cash;  // codes whose origin row is a cash payment (LCONTADO)
  bool has_mode = false;
  WithOriginTable(context.folders.origin, "FPago", "FPAGOANT", [&](xb::WorkArea& origin) {
    has_mode = origin.FieldPos("NMODALIDAD") != 0;
    ForEachRecord(origin, [&] {
      // The type is tested before the value is read, so an LCONTADO that is not logical counts as
      // not cash.
      if (OriginField(origin, "LCONTADO").IsLogical() &&
          OriginField(origin, "LCONTADO").AsLogical()) {
        cash.insert(xb::AllTrim(OriginField(origin, "CCODPAGO").TextOr()));
      }
    });
    xb::Areas().Select(area.number());
    AppendByName(area, origin);
  });
  const OriginParameters parameters = ReadOriginParameters(context.folders.origin);
  const OriginProfile& profile = context.run.profile;
  ForEachRecord(area, [&] {
    if (profile.lSinHistAlm) FieldPut(area, "LPAGADO", Value(parameters.Flag("LPAGADOS")));
    // Must follow the line above: a cash method ends up paid even when the LPAGADOS parameter is
    // false, and the reverse order would let the parameter overwrite it.
    if (!profile.lFontsOrigen && cash.contains(Code(area))) FieldPut(area, "LPAGADO", Value(true));
    if (!has_mode) FieldPut(area, "NMODALIDAD", Value(1));
    if (!profile.LVER2011R03) FieldPut(area, "NVENCAPART", Value(2));
  });
}

// The old table stores each instalment as a pair with NAPL first, so the odd columns CP3, CP5 and
// CP7 feed NAPL and the even ones CP4, CP6 and CP8 feed NPORC. It supplies three instalments; the
// fourth and fifth are set to zero.
void FromPreviousGeneration(const StepContext& context, xb::WorkArea& area) {
  WithOriginTable(context.folders.origin, "CondPago", "CONDPAGOANT", [&](xb::WorkArea& origin) {
    xb::Areas().Select(area.number());
    const auto zero = Fixed(Value(0));
    FillByFieldMap(area, origin,
                   {{.field = "CCODPAGO", .from = "CP1"},
                    {.field = "CDESPAGO", .from = "CP2"},
                    {.field = "NIMPAPL", .value = zero},
                    {.field = "NDIASAPL", .value = zero},
                    {.field = "NPORC1", .from = "CP4"},
                    {.field = "NAPL1", .from = "CP3"},
                    {.field = "NPORC2", .from = "CP6"},
                    {.field = "NAPL2", .from = "CP5"},
                    {.field = "NPORC3", .from = "CP8"},
                    {.field = "NAPL3", .from = "CP7"},
                    {.field = "NPORC4", .value = zero},
                    {.field = "NAPL4", .value = zero},
                    {.field = "NPORC5", .value = zero},
                    {.field = "NAPL5", .value = zero},
                    {.field = "NMODALIDAD", .value = Fixed(Value(1))}});
  });
}

struct AddedMethod {
  const char* code;
  std::string description;
  bool internet;
};

// The methods every company has: the card and cash-on-delivery of the web shop, and cash.
void AddMissingMethods(xb::WorkArea& area) {
  // The description is joined from pieces because "d" is a hexadecimal digit and would be taken
  // into the escape if it followed directly.
  const AddedMethod added[] = {{"@T", std::string("Tarjeta de cr") + '\x82' + "dito", true},
                               {"@C", "Contrareembolso - Entrega", true},
                               {"CO", "Contado", false}};
  for (const AddedMethod& method : added) {
    bool found = false;
    // The skip runs once more after a match, so the area stands past the found row when the loop
    // ends; only the found flag is used.
    for (area.GoTop(); !area.Eof() && !found; area.Skip()) found = Code(area) == method.code;
    // A method that already exists keeps its own description and terms; the values below go only
    // into newly appended rows.
    if (found || !area.AppendBlank()) continue;
    FieldPut(area, "CCODPAGO", Value(method.code));
    FieldPut(area, "CDESPAGO", Value(method.description));
    FieldPut(area, "NPORC1", Value(100));
    FieldPut(area, "NAPL1", Value(0));
    FieldPut(area, "LPAGADO", Value(true));
    if (method.internet) FieldPut(area, "NINTERNET", Value(1));
  }
}

}  // namespace

void ConvertPaymentMethods(const StepContext& context) {
  RunTableStep({.table = "FPago",
                .tags = {{"cCodPago", "cCodPago"}, {"cDesPago", "Upper( cDesPago )"}},
                .pattern = Pattern::Z,
                .fill_if = [](const StepContext& c) { return c.run.origin_level != 0; },
                .after = {[](const StepContext& context) {
                  xb::WorkArea& area = *context.destination;
                  const RunFacts& run = context.run;
                  if (run.LaterLevel()) FromWindowsOrigin(context, area);
                  if (run.PreviousGeneration()) FromPreviousGeneration(context, area);
                  // Runs before the missing methods are added, so CDES_TAC is copied only for the
                  // rows that came from the origin.
                  if (run.origin_level != 0 && !run.profile.lConConfTac) {
                    ForEachRecord(
                        area, [&] { FieldPut(area, "CDES_TAC", FieldValue(area, "CDESPAGO")); });
                  }
                  // Comes last so that the origin's codes are already in the table and none is
                  // added twice. It has no condition, so an origin of level 0 also gets the three
                  // methods.
                  AddMissingMethods(area);
                }}},
               context);
}

}  // namespace migration
