// Divisas: the origin's currencies with their euro values, and the peseta and euro rows every
// company needs, the euro selected when the origin's company currency is not the peseta.
#include <cmath>
#include <string>

#include "migration/currency_values.h"
#include "migration/origin_tables.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "migration/tablas.h"
#include "tablas_support.h"
#include "xbase/clock.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

// Pesetas per euro, the fixed conversion rate.
constexpr double kPesetas = 166.386;

// Halves go away from zero. With 3 decimals, 1.2346 becomes 1234.6, then 1235, then 1.235.
double Round(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// The field is padded to its width, so it is trimmed before being compared with codes such as
// "EUR".
std::string Code(xb::WorkArea& area) { return xb::AllTrim(FieldValue(area, "CCODDIV").TextOr()); }

// One destination row of an origin currency (level 7 without a version table, levels 4 to 6).
void AddConvertedCurrency(xb::WorkArea& area, const std::string& code, const Value& name,
                          const Value& date, double value, double increment, int euro_digits,
                          int other_digits, int other_decimals) {
  // If the row can't be appended the currency is left out; going on would write over the current
  // record.
  if (!area.AppendBlank()) return;
  const bool euro = code == "EUR";
  // The increment is a percentage: a value of 150 with an increment of 2 is stored as 153.
  // NVALEURO99 is worked out from this rounded value, not from the origin's.
  const double valdiv = Round(value * (1 + increment / 100), 3);
  FieldPut(area, "CCODDIV", Value(code));
  FieldPut(area, "CDETDIV", name);
  FieldPut(area, "DFECACT", date);
  FieldPut(area, "NVALDIV", Value(valdiv));
  // The numbers for the peseta and the euro match those PesetaAndEuro gives to the rows it adds;
  // other currencies share 52.
  FieldPut(area, "NBANDERA", Value(code == "PTS" ? 4 : euro ? 3 : 52));
  FieldPut(area, "NENTPREC", Value(euro ? euro_digits : other_digits));
  FieldPut(area, "NDECPREC", Value(euro ? 2 : other_decimals));
  FieldPut(area, "NENTRES", Value(12));
  FieldPut(area, "NDECRES", Value(euro ? 2 : 0));
  FieldPut(area, "LZONAEURO", Value(false));
  FieldPut(area, "NVALEURO99", Value(NVALEURO(valdiv, code)));
}

// Three sources: a later level with a version table is appended by name, a later level without one
// is converted row by row, and other origins are converted from Moneda. The first two return
// early, so just one of them runs.
void FillFromOrigin(const StepContext& context, xb::WorkArea& area) {
  const OriginProfile& profile = context.run.profile;
  if (context.run.LaterLevel()) {
    if (profile.lConVersion) {
      WithOriginTable(context.folders.origin, "Divisas", "DIVISASANT", [&](xb::WorkArea& origin) {
        // The destination is made the current area before rows are appended to it.
        xb::Areas().Select(area.number());
        AppendByName(area, origin);
      });
      // Runs after the append so that it reaches the copied rows, and replaces NVALEURO99 with one
      // computed from each row's own value and code.
      if (!profile.lConMtrCa) {
        ForEachRecord(area, [&] {
          FieldPut(area, "NVALEURO99", Value(NVALEURO(FieldNumber(area, "NVALDIV"), Code(area))));
        });
      }
      return;
    }
    const OriginParameters parameters = ReadOriginParameters(context.folders.origin);
    const int decimals = static_cast<int>(parameters.Number("NDECPRECIO"));
    WithOriginTable(context.folders.origin, "Divisas", "DIVISASANT", [&](xb::WorkArea& origin) {
      ForEachRecord(origin, [&] {
        // The whole digits and decimals of a price share nine places: with 2 decimals a currency
        // gets 7 and 2, with none 9 and 0. The euro keeps 8 and 2 whatever the parameter says.
        AddConvertedCurrency(area, xb::AllTrim(OriginField(origin, "CCODDIV").TextOr()),
                             OriginField(origin, "CDETDIV"), OriginField(origin, "DFECACT"),
                             OriginField(origin, "NVALDIV").NumberOr(0),
                             OriginField(origin, "NINCDIV").NumberOr(0), 8, 9 - decimals, decimals);
      });
    });
    return;
  }
  WithOriginTable(context.folders.origin, "Moneda", "MONEDAANT", [&](xb::WorkArea& origin) {
    ForEachRecord(origin, [&] {
      // No parameters are read for this source, so the digits are fixed: 9 whole digits for every
      // currency, with decimals for the euro alone.
      AddConvertedCurrency(area, xb::AllTrim(OriginField(origin, "MO1").TextOr()),
                           OriginField(origin, "MO2"), OriginField(origin, "MO4"),
                           OriginField(origin, "MO3").NumberOr(0),
                           OriginField(origin, "MO5").NumberOr(0), 9, 9, 0);
    });
  });
}

// The position is part of the result: on true the area stays on the first matching row, and the
// caller writes there. On false it is at the end, so the caller must append before writing.
bool FindCurrency(xb::WorkArea& area, const std::string& code) {
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    if (Code(area) == code) return true;
  }
  return false;
}

// Only the euro and peseta rows change; other currencies keep their mark. The walk moves the
// record pointer, so call it after the last write to a particular row.
void SelectEuro(xb::WorkArea& area) {
  ForEachRecord(area, [&] {
    const std::string code = Code(area);
    if (code == "EUR") FieldPut(area, "LSELECT", Value(true));
    if (code == "PTS") FieldPut(area, "LSELECT", Value(false));
  });
}

// The peseta and euro rows (not for an origin of the basic edition).
void PesetaAndEuro(const StepContext& context, xb::WorkArea& area) {
  if (context.run.profile.lOrigenB) return;
  const xb::Date today = xb::Today();
  if (!FindCurrency(area, "PTS")) {
    // Without a row to stand on, the writes below would miss the peseta, so the euro is given up
    // as well.
    if (!area.AppendBlank()) return;
    PutFields(area, {{"CCODDIV", Value("PTS")},
                     {"CDETDIV", Value("Peseta Espa\xf1ola")},
                     {"NVALDIV", Value(1)},
                     {"DFECACT", Value(today)},
                     {"NBANDERA", Value(4)},
                     {"NENTPREC", Value(9)},
                     {"NDECPREC", Value(0)},
                     {"NENTRES", Value(12)},
                     {"NDECRES", Value(0)}});
  }
  // The current record is the peseta row, either found or just added. These values are written in
  // both cases and replace what the conversion stored, NVALEURO99 included.
  PutFields(area, {{"NVALEURO", Value(kPesetas)},
                   {"LZONAEURO", Value(true)},
                   {"NVALEURO99", Value(0)},
                   {"NTASACONV", Value(kPesetas)}});

  const OriginParameters parameters = ReadOriginParameters(context.folders.origin);
  // A blank company currency also differs from "PTS", so it selects the euro too.
  bool select = xb::AllTrim(parameters.Text("CCODDIVEMP")) != "PTS";
  if (!FindCurrency(area, "EUR")) {
    if (!area.AppendBlank()) return;
    PutFields(area, {{"CCODDIV", Value("EUR")},
                     {"CDETDIV", Value("Euro")},
                     {"DFECACT", Value(today)},
                     {"NBANDERA", Value(3)},
                     {"NENTPREC", Value(8)},
                     {"NDECPREC", Value(2)},
                     {"NENTRES", Value(12)},
                     {"NDECRES", Value(2)}});
  } else {
    // When the origin already has a euro row and lDesde2007 holds, the selection it came with is
    // kept.
    select = select && !context.run.profile.lDesde2007;
  }
  // An existing euro row loses its converted value here: whatever the origin's rate and increment
  // gave, NVALDIV becomes the fixed rate.
  PutFields(area, {{"NVALDIV", Value(kPesetas)},
                   {"NVALEURO", Value(1)},
                   {"LZONAEURO", Value(false)},
                   {"NVALEURO99", Value(1)},
                   {"NTASACONV", Value(0)}});
  if (select) SelectEuro(area);
}

}  // namespace

void ConvertCurrencies(const StepContext& context) {
  RunTableStep({.table = "Divisas",
                .tags = {{"cCodDiv", "cCodDiv"}, {"cDetDiv", "Upper( cDetDiv )"}},
                .pattern = Pattern::Z,
                .fill_if = [](const StepContext& c) { return c.run.origin_level != 0; },
                .after = {[](const StepContext& context) {
                  xb::WorkArea& area = *context.destination;
                  // The rows are written after the step's own fill. Level 0 skips the origin's
                  // currencies but still goes on to the peseta and euro rows.
                  if (context.run.origin_level != 0) FillFromOrigin(context, area);
                  PesetaAndEuro(context, area);
                }}},
               context);
}

}  // namespace migration
