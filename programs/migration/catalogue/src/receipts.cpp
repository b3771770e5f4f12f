// Receipts of customers and suppliers with their groups, remittances, and payments and refunds:
// by name, by the fields an origin without Fonts kept, from the previous generation's receipts;
// then the state, euro value, closing, account kind, old references and remittance amounts the
// origin's flags ask for.
#include <string>
#include <vector>

#include "base/index_tags.h"
#include "base/receipt_lookups.h"
#include "document_rules.h"
#include "migration/currency_values.h"
#include "migration/documents.h"
#include "migration/master_conditions.h"
#include "migration/origin_tables.h"
#include "migration/table_lookups.h"
#include "previous_generation_documents.h"
#include "tablas_support.h"
#include "xbase/cdx_orders.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

// The seven tags of a receipts table.
std::vector<TagSpec> ReceiptTags(bool customers) {
  return base::SharedCompanyTags(customers ? "Recibos" : "RecibosP");
}

// The fields an origin without Fonts kept; its state from the remittance, the defaulter flag
// and the payment.
std::vector<FieldMapEntry> ReceiptFields() {
  std::vector<FieldMapEntry> fields;
  for (const char* field : {"CSERIE", "NNUMFAC", "CCONTADOR", "CCODCLI", "DFECEXPED", "DFECVCTO",
                            "NIMPORTE", "CCTAREM", "NNUMREM"}) {
    fields.push_back({.field = field, .from = field});
  }
  // These two are constants, not read from the origin; CustomerReceiptRules may later work out
  // NVALEURO from them.
  fields.push_back({.field = "CCODDIV", .value = Fixed(Value("PTS"))});
  fields.push_back({.field = "NVALDIV", .value = Fixed(Value(1))});
  // The order of the tests decides: a remittance number gives 2 whatever the flags say, and
  // payment outranks the defaulter flag. Without a remittance, an unpaid defaulter gets 3, a paid
  // receipt 2 and any other 1.
  fields.push_back({.field = "NESTADO", .value = [](xb::WorkArea& o) {
                      if (OriginField(o, "NNUMREM").NumberOr(0) != 0) return Value(2);
                      const Value paid_value = OriginField(o, "LPAGADO");
                      const bool paid = paid_value.IsTrue();
                      const Value defaulter = OriginField(o, "LMOROSOS");
                      if (defaulter.IsTrue()) return Value(paid ? 2 : 3);
                      return Value(paid ? 2 : 1);
                    }});
  return fields;
}

// The rules every converted customer receipt follows.
void CustomerReceiptRules(const StepContext& context) {
  const OriginProfile& p = context.run.profile;
  // Opened once for the whole pass, and left null when the remittance amounts are not needed or
  // the origin has no groups. It is the origin's table because ConvertReceipts lists the
  // destination's own Agrupar after the receipts.
  std::unique_ptr<CompanyTable> groups;
  if (!p.lDesde2012 && FolderHolds(context.folders.origin, "Agrupar.dbf")) {
    groups = std::make_unique<CompanyTable>(context.folders.origin, "Agrupar", "AGRMATRIZ");
  }
  xb::WorkArea& receipts = *context.destination;
  const std::string receipts_alias = receipts.alias();
  ForEachRow(receipts, [&](xb::WorkArea& receipt) {
    // Worked out from the row's own currency and rate, so both must already be in place when this
    // runs.
    if (!p.lConMtrCa) {
      FieldPut(receipt, "NVALEURO",
               Value(NVALEURO(FieldNumber(receipt, "NVALDIV"), FieldTrimmed(receipt, "CCODDIV"))));
    }
    if (!p.lConGrpComp) FieldPut(receipt, "LCERRADO", Value(true));
    // An empty CENTEMISOR, blanks included, gives 2; anything else gives 1.
    if (!p.lDesde2004 || p.lOrigenBAntiguo) {
      FieldPut(receipt, "NTIPOCTA", Value(FieldTrimmed(receipt, "CENTEMISOR").empty() ? 2 : 1));
    }
    // Gives the references the form with the blanks after the series. GroupsStep does the same to
    // CMATRIZ and CRECIBO under the same flag, and the two must change together or receipts and
    // groups stop matching.
    if (!p.lPortales) {
      for (const char* field : {"CMATRIZ", "CSUREC"}) {
        const Value value = FieldValue(receipt, field);
        if (!value.IsNil()) FieldPut(receipt, field, Value(MoveBlanks(value.TextOr(), 2)));
      }
    }
    // Zero unless the receipt is in a remittance. Then it is the amount plus NGASTOS: NIMPORTE 100
    // with NGASTOS 2 gives 102, while the head of a group with NIMPAGR 250 gives 252.
    if (!p.lDesde2012) {
      double amount = 0;
      if (FieldNumber(receipt, "NNUMREM") != 0) {
        // LMATRIZ gets both tables by alias, so it is asked only once the groups are known to be
        // open; without them the receipt counts with its own NIMPORTE.
        const bool heads = groups && groups->open() && base::LMATRIZ(receipts_alias, "AGRMATRIZ");
        amount = (heads ? FieldNumber(receipt, "NIMPAGR") : FieldNumber(receipt, "NIMPORTE")) +
                 FieldNumber(receipt, "NGASTOS");
      }
      FieldPut(receipt, "NIMPMASGAS", Value(amount));
    }
  });
}

// Chooses the source of the rows: a later origin with Fonts by name, one without by ReceiptFields,
// the previous generation by its old map, and otherwise none.
TableStep CustomerReceiptsStep(const RunFacts& run) {
  TableStep step{.table = "Recibos", .tags = ReceiptTags(true), .pattern = Pattern::Z};
  if (run.LaterLevel() && run.profile.lFontsOrigen) {
    step.pattern = Pattern::ZA;
    // The rows of such an origin get their currency here, as ReceiptFields does for an origin
    // without Fonts.
    if (!run.profile.lConVersion) {
      step.after.push_back([](const StepContext& context) {
        SetOnEveryRecord(*context.destination, {{"CCODDIV", Value("PTS")}, {"NVALDIV", Value(1)}});
      });
    }
  } else if (run.LaterLevel()) {
    step.pattern = Pattern::ZF;
    step.fields = ReceiptFields();
  } else if (run.PreviousGeneration()) {
    FillFromOldMap(step, OldReceipts());
  } else {
    step.fill_if = [](const StepContext&) { return false; };
  }
  // Added last, after the currency step above, because NVALEURO is computed from CCODDIV and
  // NVALDIV. It applies to each kind of origin except level 0.
  if (run.origin_level != 0) step.after.push_back(CustomerReceiptRules);
  return step;
}

TableStep SupplierReceiptsStep(const RunFacts& run) {
  TableStep step{.table = "RecibosP",
                 .tags = ReceiptTags(false),
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("RecibosP.dbf")};
  const OriginProfile& p = run.profile;
  if (!p.lConMtrCa) {
    // CSUREC is read from the destination's supplier invoices, so these must be converted first;
    // PROCESOS calls ConvertSupplierDocuments before ConvertReceipts.
    step.after.push_back([](const StepContext& context) {
      CompanyTable invoices(context.folders.destination, "FacProT", "FACSUREC");
      ForEachRow(*context.destination, [&](xb::WorkArea& receipt) {
        // The series keeps its blanks and the number is right-aligned in 7 places, so 25 becomes
        // five blanks and "25". Trimming either part would make the seek miss.
        const Value key(std::string(FieldValue(receipt, "CSERIE").TextOr()) +
                        xb::Str(FieldNumber(receipt, "NNUMFAC"), 7));
        const bool found = invoices.Seek(key);
        // A receipt whose invoice is not found gets ten blanks, replacing whatever CSUREC held.
        FieldPut(receipt, "CSUREC",
                 Value(found ? std::string(FieldValue(invoices.area(), "CSUFAC").TextOr())
                             : std::string(10, ' ')));
      });
    });
  }
  if (!p.lConGrpComp) {
    step.after.push_back([](const StepContext& context) {
      SetOnEveryRecord(*context.destination, {{"LCERRADO", Value(true)}});
    });
  }
  // Supplier receipts simply start at zero here, unlike the customers', whose amount depends on
  // remittance and group.
  if (!p.lDesde2012) {
    step.after.push_back([](const StepContext& context) {
      SetOnEveryRecord(*context.destination, {{"NIMPMASGAS", Value(0)}});
    });
  }
  return step;
}

TableStep GroupsStep(const RunFacts& run, bool customers) {
  TableStep step{.table = customers ? "Agrupar" : "AgruparP",
                 .tags = {{"cAgrupa1", "cMatriz + cRecibo"}, {"cAgrupa2", "cRecibo"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding(customers ? "Agrupar.dbf" : "AgruparP.dbf")};
  // Only the customers' groups are changed, in step with the CMATRIZ that CustomerReceiptRules
  // rewrites in the receipts.
  if (customers && !run.profile.lPortales) {
    step.after.push_back([](const StepContext& context) {
      MoveBlanksOnEveryRecord(*context.destination, {"CMATRIZ", "CRECIBO"});
    });
  }
  return step;
}

TableStep RemittancesStep(const RunFacts& run) {
  TableStep step{.table = "Remesas",
                 .tags = {{"nRemesa1", "nNumRem"},
                          {"nRemesa2", "nTrans"},
                          {"nRemesa3", "IIf( lContab, \"1\", \"0\") + Str( nNumRem, 7 )"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterOrigin};
  // Decided by the fields of the origin's table and not by a profile flag: where CCODDIV exists,
  // the values brought by name stay as they are.
  step.after.push_back([](const StepContext& context) {
    if (context.run.LaterLevel() &&
        !OriginTableHasField(context.folders.origin, "Remesas", "CCODDIV")) {
      SetOnEveryRecord(*context.destination, {{"CCODDIV", Value("PTS")}});
    }
  });
  if (!run.profile.LVER2011R03) {
    step.after.push_back([](const StepContext& context) {
      SetOnEveryRecord(*context.destination, {{"CSCGASEMP", Value("6260000")}});
    });
  }
  return step;
}

TableStep PaymentsStep(const RunFacts& run, bool customers) {
  // Customer invoice numbers take 9 places in the keys and supplier ones 7. A seek on these tags
  // has to build its key with the same width, or it finds nothing.
  const std::string n = customers ? "Str( nNumFac, 9 )" : "Str( nNumFac, 7 )";
  const std::string party = customers ? "cCodCli" : "cCodPro";
  const std::string name = customers ? "cPagDev" : "cPagDevP";
  TableStep step{
      .table = customers ? "PagDev" : "PagDevP",
      .tags = {{name + "1", "cSerie + " + n + " + cContador"},
               {name + "2", party + " + cSerie + " + n + " + cContador"},
               {name + "3", "nNumRem"},
               {name + "4", "cSerie + " + n + " + cContador + cCompensa"},
               {name + "5", "cSerie + " + party},
               {name + "6", "IIf( lContab, \"1\", \"0\") + cSerie + " + n + " + cContador"}},
      .pattern = Pattern::ZA,
      .fill_if = LaterLevelHolding(customers ? "PagDev.dbf" : "PagDevP.dbf")};
  const OriginProfile& p = run.profile;
  if (!p.lConVersion) {
    step.after.push_back([](const StepContext& context) {
      SetOnEveryRecord(
          *context.destination,
          {{"CCODDIV", Value("PTS")}, {"NVALDIV", Value(1)}, {"CCOMPENSA", Value("N")}});
    });
  }
  if (!p.LVER2011R03) {
    // Goes row by row because NIMPMASGAS is a sum of the row's own fields: NIMPORTE 100 and
    // NGASTOS 1.5 give 101.5. The side is captured by value, since the function runs after
    // PaymentsStep has returned.
    step.after.push_back([customers](const StepContext& context) {
      ForEachRow(*context.destination, [&](xb::WorkArea& row) {
        FieldPut(row, "NGASTOREC", Value(customers ? 1 : 2));
        FieldPut(row, "CSCGASEMP", Value("6260000"));
        FieldPut(row, "NIMPMASGAS",
                 Value(FieldNumber(row, "NIMPORTE") + FieldNumber(row, "NGASTOS")));
      });
    });
  }
  return step;
}

}  // namespace

// The steps are all built from the run's facts before the first one runs. Whatever depends on the
// tables or folders waits for their fill_if and after functions, which receive the context.
bool ConvertReceipts(const StepContext& context) {
  const RunFacts& run = context.run;
  return RunTableSteps({CustomerReceiptsStep(run), SupplierReceiptsStep(run), GroupsStep(run, true),
                        GroupsStep(run, false), RemittancesStep(run), PaymentsStep(run, true),
                        PaymentsStep(run, false)},
                       context);
}

}  // namespace migration
