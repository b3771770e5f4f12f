// Customers with their addresses and banks: by name with a version table, by position from
// level 7 (as far as its layout is the current one; the later fields by name, and those of its
// own version read at their positions), from the previous generation's Clientes
// (a customer and its address each); then the defaults every converted customer needs and, for
// old origins, the bank of the customer's record as a bank row.
#include <string>
#include <vector>

#include "migration/bank_accounts.h"
#include "migration/master_conditions.h"
#include "migration/master_files.h"
#include "migration/origin_tables.h"
#include "migration/provinces.h"
#include "migration/table_lookups.h"
#include "migration/tax_codes.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using Compute = std::function<xb::Value(xb::WorkArea&)>;

std::string OriginText(xb::WorkArea& origin, const char* field) {
  return std::string(OriginField(origin, field).TextOr());
}

Compute Province(const char* field) {
  return [field](xb::WorkArea& origin) { return xb::Value(CGETPROV(OriginText(origin, field))); };
}

Compute Cut(const char* field, int width) {
  return [field, width](xb::WorkArea& origin) {
    return xb::Value(xb::Trim(xb::Left(OriginText(origin, field), width)));
  };
}

// The previous generation's customer code: "00" + CL10 as 4 digits.
std::string OldCustomerCode(xb::WorkArea& origin) {
  return "00" + ZeroPadded(OriginField(origin, "CL10").NumberOr(0), 4);
}

std::vector<FieldMapEntry> OldCustomerFields() {
  return {
      {.field = "CCODCLI", .value = [](xb::WorkArea& o) { return xb::Value(OldCustomerCode(o)); }},
      From("CNOMCLI", "CL11"),
      From("CDIRCLI", "CL24"),
      From("CPOBCLI", "CL25"),
      {.field = "CCODPROV", .value = Province("CL26")},
      From("CPTLCLI", "CL7"),
      From("CTFO1CLI", "CL27"),
      From("CTFO2CLI", "CL28"),
      From("CFAXCLI", "CL29"),
      From("CDNICIF", "CL31"),
      {.field = "CCONTACTO", .value = Cut("CL13", 30)},
      From("CNBRBCO", "CL32"),
      From("CDIRBCO", "CL33"),
      From("CPOBBCO", "CL34"),
      {.field = "CPROVBCO", .value = Province("CL35")},
      {.field = "CCUENTA", .value = Cut("CL1", 10)},
      {.field = "COBSCLI",
       .value = [](xb::WorkArea& o) { return xb::Value(xb::Left(OriginText(o, "CL50"), 50)); }},
      From("CCODPAGO", "CL30"),
      From("NDIA1PAGO", "CL37"),
      From("NDIA2PAGO", "CL59"),
      {.field = "CCODAGE",
       .value =
           [](xb::WorkArea& o) {
             const double agent = OriginField(o, "CL41").NumberOr(0);
             return xb::Value(agent == 0 ? std::string() : ZeroPadded(agent, 3));
           }},
      From("NDTO", "CL38"),
      From("NDPP", "CL44"),
      From("NRIESGO", "CL42"),
      From("NCOPFAC", "CL45"),
      {.field = "CCTAREM", .value = Fixed("01")},
      {.field = "NIVA",
       .value =
           [](xb::WorkArea& o) {
             return xb::Value(xb::Upper(OriginText(o, "CL61")) == "N" ? 3 : 1);
           }},
      {.field = "LREQ",
       .value = [](xb::WorkArea& o) { return xb::Value(xb::Upper(OriginText(o, "CL58")) == "S"); }},
      {.field = "CSUBCTA",
       .value =
           [](xb::WorkArea& o) {
             return xb::Value(ZeroPadded(OriginField(o, "CL62").NumberOr(0), 3) +
                              OldCustomerCode(o).substr(2));
           }},
      From("CCTAVTAS", "CL60"),
      {.field = "CSERIEFACT", .value = Fixed("A")},
      From("NMOROSOS", "CL51"),
      {.field = "LMAYORISTA", .value = Fixed(false)},
      {.field = "LSELECT", .value = Fixed(false)},
      {.field = "NETIQUETAS", .value = Fixed(1)},
      {.field = "CDIRECCION", .value = Fixed("0")},
      {.field = "CCODGRUP", .value = Fixed("0001")},
      {.field = "CCODDIV", .value = Fixed("PTS")},
  };
}

// The previous generation: each customer's address row "0".
void AddOldAddresses(const StepContext& context) {
  xb::WorkArea* origin = context.origin;
  if (!origin ||
      !OpenUnder(xb::PathJoin(context.folders.destination, "DirCli.dbf"), "DirCli", true))
    return;
  xb::WorkArea& addresses = *AreaOf("DirCli");
  const std::vector<FieldMapEntry> fields = {
      {.field = "CCODCLI", .value = [](xb::WorkArea& o) { return xb::Value(OldCustomerCode(o)); }},
      {.field = "CIDENDIR", .value = Fixed("0")},
      From("CNOMCOM", "CL14"),
      From("CDIRCLI", "CL15"),
      From("CPOBCLI", "CL16"),
      {.field = "CCODPROV", .value = Province("CL17")},
      From("CPTLCLI", "CL9"),
      From("CTFO1CLI", "CL18")};
  {
    xb::AreaGuard keep;
    xb::Areas().Select(addresses.number());
    FillByFieldMap(addresses, *origin, fields);
  }
  addresses.Close();
}

// A level-7 customer: its first 36 fields are at the positions the current table has them (copied
// by position); the later fields of its version are at positions 37 to 47, where the current
// table holds others, and its remaining fields follow them. The copy therefore takes the fields
// after the 36th by name, never from the origin's field at their position, and then reads the
// fields of positions 37 to 47 as their version has them.
constexpr int kSharedCustomerPositions = 36;

// Level 7: fields the origin has at given positions, read by their names; a field found
// elsewhere or not at all takes its default.
struct LaterField {
  const char* name;
  xb::Value fallback;
};

void ReadFieldsAt(const StepContext& context, int first_position,
                  const std::vector<LaterField>& fields) {
  ForEachFilledRecord(context, [&](xb::WorkArea& filled, xb::WorkArea& origin) {
    int position = first_position;
    for (const LaterField& field : fields) {
      const bool there = xb::Upper(origin.FieldName(position)) == field.name;
      FieldPut(filled, field.name, there ? OriginField(origin, field.name) : field.fallback);
      ++position;
    }
  });
}

const std::vector<LaterField>& LaterCustomerFields() {
  static const std::vector<LaterField> fields = {
      {"LMAYORISTA", false}, {"LSELECT", false},   {"NRIESGOALC", 0},        {"NETIQUETAS", 1},
      {"CDIRECCION", "0"},   {"EMAIL", "0"},       {"PASSWORD", "        "}, {"CNACCLI", "    "},
      {"CNACBCO", "    "},   {"CCODGRUP", "0001"}, {"CCODDIV", "PTS"}};
  return fields;
}

// Positions 37 to 47 of a level-7 customer, in sequence.
void ReadLaterFields(const StepContext& context) {
  ReadFieldsAt(context, kSharedCustomerPositions + 1, LaterCustomerFields());
}

// The group and currency of an imported customer, at positions 46 and 47 as for customers.
void ReadImportedGroupAndCurrency(const StepContext& context) {
  const std::vector<LaterField>& later = LaterCustomerFields();
  ReadFieldsAt(context, 46, {later.end() - 2, later.end()});
}

// Whether the customer's record holds a bank. Its bank province alone is none: the previous
// generation's customers get a province code even when they name no province, and an empty
// bank row would be made for every customer without a bank.
bool AnyBankField(xb::WorkArea& customers) {
  for (const char* field :
       {"CNBRBCO", "CENTIDAD", "CAGENCIA", "CCUENTA", "CDIRBCO", "CPOBBCO", "CNACBCO", "CTFOBCO",
        "CFAXBCO", "CCONTACBCO", "COBSER1BCO", "COBSER2BCO"}) {
    if (!xb::AllTrim(FieldValue(customers, field).TextOr()).empty()) return true;
  }
  return false;
}

void AppendBankRow(xb::WorkArea& customers, xb::WorkArea& banks) {
  if (!banks.AppendBlank()) return;
  auto text = [&customers](const char* field) {
    return std::string(FieldValue(customers, field).TextOr());
  };
  auto zeros = [&text](const char* field, int width) {
    return xb::PadL(xb::AllTrim(text(field)), width, '0');
  };
  FieldPut(banks, "CCODCLI", xb::Value(text("CCODCLI")));
  FieldPut(banks, "CNOMBRE", xb::Value(text("CNBRBCO")));
  FieldPut(banks, "CENTIDAD", xb::Value(zeros("CENTIDAD", 4)));
  FieldPut(banks, "CAGENCIA", xb::Value(zeros("CAGENCIA", 4)));
  FieldPut(banks, "CCTA", xb::Value(zeros("CCUENTA", 10)));
  FieldPut(banks, "CDIRECCION", xb::Value(text("CDIRBCO")));
  FieldPut(banks, "CPOBLACION", xb::Value(text("CPOBBCO")));
  FieldPut(banks, "CPROVINCIA", xb::Value(text("CPROVBCO")));
  for (const char* field :
       {"CNACBCO", "CTFOBCO", "CFAXBCO", "CCONTACBCO", "COBSER1BCO", "COBSER2BCO"}) {
    FieldPut(banks, field, xb::Value(text(field)));
  }
  FieldPut(banks, "LPREDET", xb::Value(true));
}

// The defaults of every converted customer.
void CustomerDefaults(const StepContext& context) {
  const OriginProfile& profile = context.run.profile;
  const bool old_banks = !profile.lDesde2004 || profile.lOrigenBAntiguo;
  xb::WorkArea& customers = *context.destination;
  const bool addresses =
      !profile.lConConfTac &&
      OpenUnder(xb::PathJoin(context.folders.destination, "DirCli.dbf"), "DirCli", true);
  const bool banks =
      old_banks &&
      OpenUnder(xb::PathJoin(context.folders.destination, "BancosCl.dbf"), "BancosCl", true);
  xb::OrderSetFocus(customers, 0);
  for (customers.GoTop(); !customers.Eof(); customers.Skip()) {
    if (!profile.lConGrpComp) {
      for (const char* field : {"NCOPPRE", "NCOPPED", "NCOPALB", "NCOPABO", "NCOPREC"}) {
        FieldPut(customers, field, xb::Value(1));
      }
    }
    if (addresses) {
      xb::WorkArea& dircli = *AreaOf("DirCli");
      xb::OrderSetFocus(dircli, 1);
      const std::string key = std::string(FieldValue(customers, "CCODCLI").TextOr()) + "0 ";
      if (SeekKey(dircli, xb::Value(key)))
        FieldPut(dircli, "EMAIL", FieldValue(customers, "EMAIL"));
    }
    if (banks && AnyBankField(customers)) AppendBankRow(customers, *AreaOf("BancosCl"));
    if (!profile.lDesde2008) {
      const std::string old = xb::Trim(FieldValue(customers, "SCTAANTCLI").TextOr());
      FieldPut(customers, "SCTAANTNIC", xb::Value("438" + xb::SubStr(old, 4)));
    }
    if (!profile.lNacIso2009) {
      FieldPut(customers, "NCLAVEIDEN",
               xb::Value(NCLAVEIDEN(FieldValue(customers, "CDNICIF").TextOr())));
    }
  }
  CloseAlias("DirCli");
  CloseAlias("BancosCl");
}

// Banks copied by position before 2011 get their IBAN.
void BankIbans(const StepContext& context) {
  xb::WorkArea& banks = *context.destination;
  for (banks.GoTop(); !banks.Eof(); banks.Skip()) {
    FieldPut(banks, "CIBAN",
             xb::Value(CIBAN(FieldValue(banks, "CENTIDAD").TextOr(),
                             FieldValue(banks, "CAGENCIA").TextOr(),
                             FieldValue(banks, "CCTA").TextOr())));
  }
}

TableStep AddressesStep(const RunFacts& run) {
  TableStep step{.table = "DirCli",
                 .tags = {{"cDirCli", "cCodCli  + cIdenDir"},
                          {"cNomCom", "cCodCli  + Upper( cNomCom )"},
                          {"cCodEdi", "cCodEdi"}},
                 .pattern = Pattern::Z,
                 .meter = false};
  if (VersionedLevel(run)) {
    step.pattern = Pattern::ZA;
  } else if (run.origin_level == 7) {
    step.pattern = Pattern::ZM;
  } else if (!run.PreviousGeneration()) {
    step.fill_if = NeverFill;
  }
  return step;
}

TableStep BanksStep(const RunFacts& run) {
  TableStep step{.table = "BancosCl",
                 .tags = {{"cCodCli", "cCodCli + cEntidad + cAgencia + cCta"},
                          {"cNombre", "cCodCli + Upper( cNombre )"}},
                 .pattern = run.profile.lDesde2011 ? Pattern::ZA : Pattern::ZM,
                 .fill_if = OriginHas("BancosCl.dbf")};
  if (!run.profile.lDesde2011) {
    step.after.push_back([](const StepContext& context) {
      if (FolderHolds(context.folders.origin, "BancosCl.dbf")) BankIbans(context);
    });
  }
  return step;
}

TableStep CustomersStep(const RunFacts& run) {
  TableStep step{.table = "Clientes",
                 .origin_alias = "ClientesAnt",
                 .tags = {{"cCodCli", "cCodCli"},
                          {"cNomCli", "Upper( cNomCli )"},
                          {"cNifCli", "Upper( cDniCif )"},
                          {"cGrpCli", "cCodGrup"},
                          {"cSubCta", "cSubCta"},
                          {"cCodEdi", "cCodEdi"}},
                 .pattern = Pattern::Z};
  if (VersionedLevel(run)) {
    step.pattern = Pattern::ZA;
  } else if (run.origin_level == 7) {
    step.pattern = Pattern::ZM;
    step.positions = kSharedCustomerPositions;
    step.after.push_back(ReadLaterFields);
  } else if (run.PreviousGeneration()) {
    step.pattern = Pattern::ZF;
    step.fields = OldCustomerFields();
    step.after.push_back(AddOldAddresses);
  } else {
    step.fill_if = NeverFill;
  }
  if (run.origin_level != 0) step.after.push_back(CustomerDefaults);
  return step;
}

TableStep ImportedCustomersStep(const RunFacts& run) {
  TableStep step{.table = "ICliente",
                 .tags = {{"cCodCli", "cCodCli"},
                          {"cNomCli", "Upper( cNomCli )"},
                          {"cNifCli", "Upper( cDniCif )"}},
                 .pattern = Pattern::ZA,
                 .fill_if = LaterLevelHolding("ICliente.dbf")};
  if (!run.profile.lConVersion) {
    step.pattern = Pattern::ZM;
    step.positions = kSharedCustomerPositions;
    step.after.push_back([](const StepContext& context) {
      if (context.run.LaterLevel() && FolderHolds(context.folders.origin, "ICliente.dbf"))
        ReadImportedGroupAndCurrency(context);
    });
  }
  return step;
}

}  // namespace

bool ConvertCustomers(const StepContext& context) {
  const RunFacts& run = context.run;
  const bool provinces = !run.PreviousGeneration() || OpenProvinces(context);
  const bool done = RunTableSteps(
      {AddressesStep(run), BanksStep(run), CustomersStep(run), ImportedCustomersStep(run)},
      context);
  CloseAlias("Provincias");
  return done && provinces;
}

}  // namespace migration
