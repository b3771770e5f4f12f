// Promotions: a point-of-sale origin's by its own fields, an origin older than 2003 by position
// with its type-4 promotions for tickets and documents split in two, any other by name.
#include <string>
#include <vector>

#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/origin_tables.h"
#include "migration/table_lookups.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

FieldMapEntry Copied(const char* field) { return {.field = field, .from = field}; }

// Everything hangs on NTIPO 3: such a row gets NX 3, NY 2 and LAPLIDOC false, so it applies to
// tickets only. A row of another type gets NX 0, NY 0 and applies to both tickets and documents.
std::vector<FieldMapEntry> PointOfSaleFields() {
  auto type3 = [](xb::WorkArea& o) { return OriginField(o, "NTIPO").NumberOr(0) == 3; };
  return {
      Copied("CDESCRIP"),
      Copied("DFECINI"),
      Copied("DFECFIN"),
      Copied("NTIPO"),
      Copied("NTOTAL"),
      Copied("CREF"),
      {.field = "CPROP1", .from = "CTALLA"},
      Copied("CCODFAM"),
      Copied("NUNI"),
      Copied("NAMBITO"),
      Copied("NDTO"),
      Copied("LVERIFICAR"),
      {.field = "NX", .value = [type3](xb::WorkArea& o) { return xb::Value(type3(o) ? 3 : 0); }},
      {.field = "NY", .value = [type3](xb::WorkArea& o) { return xb::Value(type3(o) ? 2 : 0); }},
      {.field = "NTOTALH", .value = Fixed(0)},
      {.field = "LAPLITIC", .value = Fixed(true)},
      {.field = "LAPLIDOC", .value = [type3](xb::WorkArea& o) { return xb::Value(!type3(o)); }}};
}

// The description with the mark, cut to 36 characters first when longer.
xb::Value Marked(const xb::Value& description, const char* mark) {
  // Trimmed before it is measured, so padding neither counts towards the 36 nor separates the text
  // from its mark. With the four characters of " -T-" or " -D-" the result is at most 40 long.
  std::string text = xb::AllTrim(description.TextOr());
  if (text.size() > 36) text = xb::Left(text, 36);
  return xb::Value(text + mark);
}

// A type-4 promotion for tickets and documents becomes one for tickets and one for documents.
void SplitTicketAndDocumentPromotions(const StepContext& context) {
  xb::WorkArea& promotions = *context.destination;
  // Taken before the loop, so the rows appended below are not visited. Going by record number also
  // brings the loop back after AppendBlank has moved to the new row.
  const uint32_t count = promotions.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    promotions.GoTo(recno);
    if (promotions.Deleted() || FieldNumber(promotions, "NTIPO") != 4 ||
        !FieldFlag(promotions, "LAPLITIC") || !FieldFlag(promotions, "LAPLIDOC")) {
      continue;
    }
    // The whole row is kept before its first change, because both halves start from the original:
    // "Verano" gives "Verano -T-" for tickets and "Verano -D-" for documents, not "Verano -T-
    // -D-".
    std::vector<xb::Value> values;
    for (int pos = 1; pos <= promotions.FCount(); ++pos) values.push_back(promotions.FieldGet(pos));
    const xb::Value description = FieldValue(promotions, "CDESCRIP");
    FieldPut(promotions, "CDESCRIP", Marked(description, " -T-"));
    FieldPut(promotions, "LAPLIDOC", xb::Value(false));
    if (!promotions.AppendBlank()) return;
    // Field positions start at 1 and the vector at 0. The copy brings LAPLIDOC back as true, so
    // only LAPLITIC has to be cleared afterwards.
    for (int pos = 1; pos <= promotions.FCount(); ++pos) promotions.FieldPut(pos, values[pos - 1]);
    FieldPut(promotions, "CDESCRIP", Marked(description, " -D-"));
    FieldPut(promotions, "LAPLITIC", xb::Value(false));
  }
}

TableStep PromotionsStep(const RunFacts& run) {
  TableStep step{.table = "Promoc",
                 .tags = {{"cPromoc1", "cDescrip"},
                          {"cPromoc2", "cRef    + cProp1 + cProp2 + DToS( dFecIni )"},
                          {"cPromoc3", "cCodFam + cProp1 + cProp2 + DToS( dFecIni )"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("Promoc.dbf")};
  // The point-of-sale flag is tested first and wins over the origin's age, so such an origin is
  // not split even when older than 2003. The fill condition set above holds for all three ways.
  if (run.lOrigenTpv) {
    step.pattern = Pattern::ZF;
    step.fields = PointOfSaleFields();
  } else if (!run.profile.lDesde2003) {
    step.pattern = Pattern::ZM;
    // Repeats the fill condition, so that the split touches the table only when the origin had
    // promotions to bring.
    step.after.push_back([](const StepContext& context) {
      if (context.run.LaterLevel() && FolderHolds(context.folders.origin, "Promoc.dbf"))
        SplitTicketAndDocumentPromotions(context);
    });
  }
  return step;
}

}  // namespace

bool ConvertPromotions(const StepContext& context) {
  return RunTableStep(PromotionsStep(context.run), context);
}

}  // namespace migration
