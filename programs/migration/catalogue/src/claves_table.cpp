// Claves: the company parameters. Level 7 and 9 bring the origin's record by name, the previous
// generation fills the template's record from its positional parameters; then every field a
// version added after the origin's gets its default (the ladder by the origin's field count),
// and the corrections each origin flag calls for.
#include <functional>
#include <string>
#include <vector>

#include "migration/migration_state.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "migration/tablas.h"
#include "tablas_support.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/mem_file.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

// What the ladder and the corrections read: the destination's record and the origin's sources.
struct ClavesContext {
  // The record written to is the current one of this area, so ConvertParameters positions it
  // before using the context. The three references must outlive the context.
  xb::WorkArea& area;
  const OriginParameters& origin;  // the origin's Claves
  const OriginParameters& till;    // the point-of-sale origin's TClaves (empty otherwise)
  bool point_of_sale = false;
  int units_key = 1;  // the origin's NCLAVEUDS when its 65th of 72 fields, else 1

  void Set(std::string_view field, const Value& value) const { FieldPut(area, field, value); }
  double Number(std::string_view field) const { return FieldNumber(area, field); }
  // The text comes back untrimmed, with its padding; callers that test for an empty field trim it
  // themselves.
  std::string Text(std::string_view field) const {
    return std::string(FieldValue(area, field).TextOr());
  }
};

// The count must not be negative, as the cast would turn it into a huge length.
std::string Blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

// The "from its fourth character" sub-account of the NIC accounts.
std::string FromFourth(std::string_view prefix, const std::string& account) {
  // Replaces the first three characters of an account: "438" with "4370000" gives "4380000". An
  // account of three characters or fewer yields the prefix alone.
  return std::string(prefix) + (account.size() > 3 ? account.substr(3) : std::string());
}

struct Rung {
  // The comparison is strict: an origin with 72 fields skips the rungs up to 72 and takes those of
  // 82, 85, 139 and 145.
  int below;  // applies when the origin's field count is below
  std::function<void(const ClavesContext&)> defaults;
};

// The fields each version added, by the field count of the version that added them.
const std::vector<Rung>& Ladder() {
  // The rungs must stay in ascending order, since later ones read what earlier ones wrote: 82
  // swaps the literals set by 72, and 139 copies the widths computed by 82. The list is built
  // once, on first use.
  static const std::vector<Rung> ladder = {
      {50,
       [](const ClavesContext& c) {
         for (const char* f : {"LNUMPED", "LNUMALB", "LMETER"}) c.Set(f, Value(true));
       }},
      {53,
       [](const ClavesContext& c) {
         for (const char* f : {"LCOMPRA", "LORDPROD", "LIRPFAGR"}) c.Set(f, Value(false));
         c.Set("NCOSTEPROM", Value(1));
       }},
      {57,
       [](const ClavesContext& c) {
         for (const char* f : {"LCOMPEDP", "LCOMPEDC", "LCOMALBC"}) c.Set(f, Value(false));
       }},
      {60,
       [](const ClavesContext& c) {
         for (const char* f : {"LVENTAA", "LVENTAF", "LIVA", "LDTOPP", "LDTOESP"})
           c.Set(f, Value(false));
       }},
      {72,
       [](const ClavesContext& c) {
         c.Set("CDRIVERC", Value("DBFNTX"));
         c.Set("CINDEXC", Value(".Ntx"));
         c.Set("LUNIDADES", Value(false));
         c.Set("NCLAVEUDS", Value(1));
         c.Set("CLITERAL1", Value("Cantidad  "));
         c.Set("CLITERAL2", Value(Blanks(10)));
         c.Set("CSCTASUPL", Value("7050000     "));
         c.Set("CSCTADPP", Value("6650000     "));
       }},
      {82,
       [](const ClavesContext& c) {
         // The key becomes 1 whatever it was in the origin. The original value survives in
         // units_key, which decides whether the literals change places.
         c.Set("NCLAVEUDS", Value(1));
         // With key 1 the two literals are exchanged, through a saved copy because the first is
         // overwritten at once. An origin below 72 fields, which has just received "Cantidad" and
         // blanks, ends with blanks in CLITERAL1 and "Cantidad" in CLITERAL2. With another key
         // they stay as they were.
         if (c.units_key == 1) {
           const Value first = FieldValue(c.area, "CLITERAL1");
           c.Set("CLITERAL1", FieldValue(c.area, "CLITERAL2"));
           c.Set("CLITERAL2", first);
         }
         c.Set("LGRAFCLI", Value(false));
         c.Set("CGRPCONT", Value("0001"));
         // Integer and decimal digits share a total of 9: 2 decimals leave 7, and none leaves 9.
         // NDECCANT and NDECPRECIO must therefore hold their final values before this rung runs.
         c.Set("NENTCANT", Value(9 - c.Number("NDECCANT")));
         c.Set("NENTPRECIO", Value(9 - c.Number("NDECPRECIO")));
         c.Set("NENTRES", Value(12));
         c.Set("NDECRES", Value(0));
         c.Set("NENTCOMP", Value(9 - c.Number("NDECCANT")));
         c.Set("NDECCOMP", Value(c.Number("NDECCANT")));
         c.Set("NNUMPRE", Value(1));
         c.Set("NDOCUMENTO", Value(1));
       }},
      {85,
       [](const ClavesContext& c) {
         c.Set("LCTRLBAMIN", Value(false));
         c.Set("NTRANS", Value(1));
         c.Set("CPATHBCH", Value(Blanks(50)));
       }},
      {139,
       [](const ClavesContext& c) {
         // This rung also fills the company options that later conversions read, such as the sizes
         // option used for the articles. Without a point-of-sale origin those options keep the
         // values they had.
         CompanyOptions& options = State().options;
         if (c.point_of_sale) {
           const Value mode = c.till.Get("NINPUTPREC");
           // A till without a numeric NINPUTPREC counts as mode 1; mode 2 is the one that turns
           // LIVAINCL on below.
           options.price_mode = mode.IsNumber() ? static_cast<int>(mode.AsNumber()) : 1;
           options.sizes = c.till.Flag("LTALLAS");
           options.ticket_series = c.till.Flag("LSERIEST");
           options.prices_include_vat = c.till.Flag("LIVAINC");
         }
         c.Set("LIVAINCL", Value(c.point_of_sale && options.price_mode == 2));
         c.Set("CSCTARFIN", Value("7691000     "));
         c.Set("NNUMTICA", Value(1));
         // A point-of-sale origin carries on from its own ticket number; others start at 1.
         c.Set("NNUMTICC_A", Value(c.point_of_sale ? c.till.Number("NNUMTICKET") : 1.0));
         c.Set("NNUMTICC_B", Value(1));
         c.Set("LRECFINANC", Value(false));
         c.Set("NRECFINANC", Value(1));
         c.Set("LNUMPRE", Value(true));
         c.Set("CCTAVENS", Value("705"));
         c.Set("CANTCLI", Value("437"));
         c.Set("LGENEASI", Value(c.point_of_sale && c.till.Flag("LGENEASI")));
         // Outside a point-of-sale origin this flag defaults to true, unlike LGENEASI just above,
         // which defaults to false.
         c.Set("LASIENUNIC", Value(c.point_of_sale ? c.till.Flag("LASIENUNIC") : true));
         // A till that works with sizes gives the company two properties, the first labelled
         // "Talla". In other cases there is one, with a blank label.
         const bool sizes = c.point_of_sale && options.sizes;
         c.Set("NPROPERTY", Value(sizes ? 2 : 1));
         c.Set("CLITPROP1", Value(sizes ? std::string("Talla") : Blanks(10)));
         c.Set("CLITPROP2", Value(Blanks(10)));
         c.Set("CSCTACAJA", Value("5700000     "));
         // Each row holds the ticket field, the till field it comes from, and the company field
         // used when there is no till. NENPRECTIC, for example, takes the till's NDIGPREC or else
         // the record's own NENTPRECIO, which the 82 rung may have just computed.
         const char* ticket[][3] = {
             {"NENCANTTIC", "NDIGCANT", "NENTCANT"},   {"NDECANTTIC", "NDECCANT", "NDECCANT"},
             {"NENPRECTIC", "NDIGPREC", "NENTPRECIO"}, {"NDEPRECTIC", "NDECPREC", "NDECPRECIO"},
             {"NENRESTIC", "NDIGPREC", "NENTRES"},     {"NDERESTIC", "NDECPREC", "NDECRES"}};
         for (const auto& t : ticket) {
           c.Set(t[0], Value(c.point_of_sale ? c.till.Number(t[1]) : c.Number(t[2])));
         }
         c.Set("NDESGLOTIC", Value(7));
         c.Set("CSUBCTAACL", Value("4370000     "));
         c.Set("NFACPROV", Value(1));
         c.Set("CSCTACOMPC", Value("6000000     "));
         c.Set("CSCTADEVC", Value("6080000     "));
         c.Set("CSPORTESC", Value("6240000     "));
         c.Set("CSCTAIRPFC", Value("4751000     "));
         c.Set("CSCTARFINC", Value("6691000     "));
         c.Set("CSCTADPPC", Value("6650000     "));
       }},
      {145,
       [](const ClavesContext& c) {
         if (xb::AllTrim(c.Text("CSCTAPV")).empty()) c.Set("CSCTAPV", Value(Blanks(12)));
         c.Set("LCVENBAJCO", Value(false));
         c.Set("NPORCBENMI", Value(0));
         c.Set("LCODBAR", Value(false));
         c.Set("NDECPORC", Value(2));
         c.Set("NIVASERV", Value(0));
       }},
  };
  return ladder;
}

// Levels 4 to 6: the template's record takes the positional parameters.
void FromPreviousGeneration(const StepContext& context, const ClavesContext& c) {
  const OriginParameters& o = c.origin;
  // The old parameters hold yes or no as a letter: "S" in either case is yes, and anything else,
  // blank included, is no.
  auto yes = [&](const char* field) {
    const std::string text = xb::AllTrim(o.Text(field));
    return text == "S" || text == "s";
  };
  c.area.GoTop();
  // The values need a record to go into, so an empty table gets one. If that fails the function
  // gives up, and ConvertParameters then finds the table empty and stops as well.
  if (c.area.Eof() && !c.area.AppendBlank()) return;
  // Destination field first, then the old parameter it is taken from.
  const char* numbers[][2] = {{"NPEDPROV", "N_PED1"}, {"NPEDCLI", "N_PED"},
                              {"NALBPROV", "N_ALB1"}, {"NALBCLI", "N_ALB"},
                              {"NFACCLI_A", "N_FAC"}, {"NNUMORDEN", "N_ORD"}};
  for (const auto& n : numbers) c.Set(n[0], Value(o.Number(n[1])));
  c.Set("LPAGADOS", Value(yes("N_REC")));
  // The cast to an integer drops the decimals that std::to_string would write for a double: 430
  // gives "430", not "430.000000". Shorter numbers are padded on the left to three characters.
  c.Set("CCTACLI", Value(xb::PadL(std::to_string(static_cast<long long>(o.Number("CTA_CLI"))), 3)));
  // Yes means 2 decimals and no means 0. The 82 rung then derives 7 or 9 integer digits from it.
  c.Set("NDECCANT", Value(yes("CAN_DEC") ? 2 : 0));
  c.Set("CFAMSERV", o.Get("FAM_SER"));
  c.Set("CGRPSERV", o.Get("GVE_SER"));
  c.Set("CTITLIS", o.Get("TIT_LIS"));
  // Taken from level 5 alone. Corrections later copies the field into the stock control option
  // that the articles receive.
  if (context.run.origin_level == 5) c.Set("LCTRLSTOCK", o.Get("C_STOCK"));
  if (context.run.origin_level == 6 && o.Number("IVA_POR") != 0) {
    const xb::MemFile rates =
        xb::MemFile::Read(xb::PathJoin(context.folders.origin, "TIPOSIVA.MEM"));
    // IVA_POR is the number of a rate, not the rate itself: 2 looks up the variable T_I2 in
    // TIPOSIVA.MEM. With 0, or with no such variable, NIVAPORTES keeps its value.
    const Value* rate = rates.Find("T_I" + std::to_string(static_cast<int>(o.Number("IVA_POR"))));
    if (rate) c.Set("NIVAPORTES", *rate);
  }
}

// The company record's contact fields, and the first department of the origin: its CDESDEP, or
// in a point-of-sale origin's own layout (whose departments become the company's with their
// CDESSEC as CDESDEP) its CDESSEC.
std::string FirstDepartment(const std::string& folder, bool point_of_sale) {
  // Stays empty when the origin has no department table or the table has no records.
  std::string name;
  if (!FolderHolds(folder, "Depart.Dbf")) return name;
  WithOriginTable(folder, "Depart", "DEPARTANT", [&](xb::WorkArea& origin) {
    origin.GoTop();
    const char* field = point_of_sale ? "CDESSEC" : "CDESDEP";
    if (!origin.Eof()) name = std::string(OriginField(origin, field).TextOr());
  });
  return name;
}

void ContactFromCompany(const ClavesContext& c, const std::string& origin_dbf) {
  // Destination field first, then the field of the origin's company table.
  const char* contact[][2] = {{"CNOMCONTAC", "CADMINIS"},
                              {"CTLFCONTAC", "CTLF"},
                              {"CFAXCONTAC", "CFAX"},
                              {"CEMAILCONT", "CEMAIL"}};
  if (origin_dbf.empty() || !FolderHolds(origin_dbf, "Empresa.dbf")) return;
  WithOriginTable(origin_dbf, "Empresa", "EMPRESAANT", [&](xb::WorkArea& companies) {
    // A code listed twice is the company of its first record (the repeat is not migrated).
    bool found = false;
    ForEachRecord(companies, [&] {
      // The walk cannot be left early, so the flag makes it ignore the remaining records. The code
      // is compared as stored, without trimming, with the company being converted, which must
      // already be set in the state.
      if (found || OriginField(companies, "CODEMP").TextOr() != State().current_company) return;
      found = true;
      for (const auto& f : contact) c.Set(f[0], OriginField(companies, f[1]));
    });
  });
}

// Without l340_2010: the entries of the accounting journals that belong in the 340 register.
void Mark340Entries(const ClavesContext& c) {
  // Only companies with link type 1 and a path to the accounting data have journals to mark.
  if (c.Number("NTIPENLACE") != 1 || xb::AllTrim(c.Text("CPATHZOLTE")).empty()) return;
  for (const char* field : {"CCODEMP", "CCODEMP2"}) {
    const std::string code = xb::AllTrim(c.Text(field));
    if (code.empty()) continue;
    // No separator is added after the path, so CPATHZOLTE has to end with its own. With code 01
    // the rest of the name is Emp01\Diario.dbf.
    const std::string journal = xb::AllTrim(c.Text("CPATHZOLTE")) + "Emp" + code + "\\Diario.dbf";
    if (!xb::FileExists(journal)) continue;
    xb::AreaGuard keep;
    const OpenedTable opened = DestinationTable(journal, "DIARIO340");
    if (!opened) continue;
    xb::WorkArea& diario = *opened;
    // A journal whose layout has no L340 field is left as it is.
    if (diario.FieldPos("L340") != 0) {
      ForEachRecord(diario, [&] {
        const std::string contra = xb::AllTrim(FieldValue(diario, "CONTRA").TextOr());
        const std::string serie = xb::AllTrim(FieldValue(diario, "SERIE").TextOr());
        const bool invoice =
            FieldNumber(diario, "FACTURA") != 0 || FieldNumber(diario, "NFACTICK") != 0;
        // An entry qualifies with a contra account other than the closing one, an invoice or
        // ticket number, a document and a series of A, B, C, R or Z. The length test is needed
        // because find would also accept an empty series, or a run such as "AB". Entries that do
        // not qualify keep the mark they had.
        if (!contra.empty() && contra != "REGULARIZACI" && invoice &&
            !xb::AllTrim(FieldValue(diario, "DOCUMENTO").TextOr()).empty() && serie.size() == 1 &&
            std::string_view("ABCRZ").find(serie) != std::string_view::npos) {
          FieldPut(diario, "L340", Value(true));
        }
      });
    }
  }
}

// The corrections every origin gets, by its flags.
void Corrections(const StepContext& context, const ClavesContext& c,
                 const std::string& origin_dbf) {
  const OriginProfile& p = context.run.profile;
  CompanyOptions& options = State().options;
  // Publishes the final parameters to the shared options. The articles read stock_control from
  // there, so these lines must follow the ladder and the previous generation's values.
  options.stock_control = FieldFlag(c.area, "LCTRLSTOCK");
  options.price_decimals = static_cast<int>(c.Number("NDECPRECIO"));
  options.carriage_vat = c.Number("NIVAPORTES");
  // Results carry no decimals whatever the origin or the ladder said; the next line does the same
  // for tickets.
  c.Set("NDECRES", Value(0));
  c.Set("NDERESTIC", Value(0));
  if (!p.lConGrpComp) {
    // Origins below 139 fields take the same accounts that the 139 rung writes as defaults; newer
    // ones take their own. "6000000     " splits into "600", its first 3 characters, and "0000
    // ", its last 9.
    const bool old = c.origin.field_count < 139;
    const std::string compras = old ? "6000000     " : c.origin.Text("CSCTACOMPC");
    const std::string devol = old ? "6080000" : c.origin.Text("CSCTADEVC");
    c.Set("CCTACPRAS", Value(xb::Left(compras, 3)));
    c.Set("CCTADEVC", Value(xb::Left(devol, 3)));
    c.Set("CCTACPRASS", Value(xb::Left(compras, 3)));
    c.Set("CGRPCPRASS", Value(xb::Right(compras, 9)));
  }
  if (!p.lConConfTac) {
    // The width changes from integer digits to integer plus decimal digits: 7 and 2 become 9. It
    // reads what the 139 rung or the origin left in both fields, and must be applied once.
    c.Set("NENPRECTIC", Value(c.Number("NENPRECTIC") + c.Number("NDEPRECTIC")));
    c.Set("NDEPRECTEU", Value(2));
    const std::pair<const char*, Value> defaults[] = {
        {"CCODDIVEMP", Value("PTS")}, {"CCODGRU_EC", Value("CONT")}, {"CPAGO_EC", Value("CO")},
        {"NDTO_EC", Value(1)},        {"NCOPFAC_EC", Value(1)},      {"NIVA_EC", Value(1)},
        {"LREQ_EC", Value(false)},    {"CCODDEF_EC", Value("PTS")},  {"CSERDEF_EC", Value("A")},
        {"CPAGO_EP", Value("CO")},    {"NIVA_EP", Value(1)},         {"CCODDEF_EP", Value("PTS")},
        {"CSERDEF_EP", Value("A")},   {"CCTAREM_EC", Value("")},     {"LACTCONPR", Value(false)}};
    for (const auto& [field, value] : defaults) c.Set(field, value);
  }
  // The origin has no separate setting for this field, so it follows LACTCONMOD.
  if (!p.lConInven) c.Set("LACTCONMOP", FieldValue(c.area, "LACTCONMOD"));
  if (p.lOrigenB) c.Set("LDOBLECONV", Value(true));
  if (!p.lDesde2005) {
    c.Set("NFACRECCLI", Value(1));
    c.Set("NFACRECPRO", Value(1));
  }
  if (!p.lPortales) {
    c.Set("NPORTAL", Value(1));
    c.Set("NCONTACTO", Value(2));
    // If the company is not found in the origin's table, the contact fields stay as they are.
    ContactFromCompany(c, origin_dbf);
    c.Set("CDEPARTCON", Value(FirstDepartment(context.folders.origin, context.run.lOrigenTpv)));
    for (const char* f : {"NFACCLI_AE", "NFACCLI_BE", "NABONO_E", "NFACRECC_E"})
      c.Set(f, Value(900000001));
  }
  if (!p.lPdf2007) {
    c.Set("NFORMATENV", Value(1));
    c.Set("NFORMATFIR", Value(1));
  }
  if (!p.lDesde2008) {
    c.Set("CANTCLINIC", Value("438"));
    // The three NIC accounts keep the tail of an existing account under a new prefix: "4370000"
    // gives "4380000", and "6650000" gives "7060000" for sales and "6060000" for purchases. The
    // source fields must already have their defaults from the ladder.
    c.Set("CSCTAANNIC", Value(FromFourth("438", xb::AllTrim(c.Text("CSUBCTAACL")))));
    c.Set("CSCDPPNIC", Value(FromFourth("706", c.Text("CSCTADPP"))));
    c.Set("CSCDPPCNIC", Value(FromFourth("606", c.Text("CSCTADPPC"))));
  }
  // Turns the numeric format into its text code. It comes after the lPdf2007 block, whose default
  // of 1 therefore ends up as "XML/UBL". Numbers other than 1 and 2 leave CFORMATFIR alone.
  if (!p.lDesde2009 && c.area.FieldPos("NFORMATFIR") != 0) {
    const double format = c.Number("NFORMATFIR");
    if (format == 1) c.Set("CFORMATFIR", Value("XML/UBL"));
    if (format == 2) c.Set("CFORMATFIR", Value("PDF"));
  }
  if (!p.lNacIso2009 && xb::AllTrim(c.Text("CFORMATFIR")) == "LACAIXA")
    c.Set("CFORMATFIR", Value("MANUAL"));
  if (!p.lDesde2010) {
    c.Set("CCTAIVASOP", Value("472"));
    c.Set("CCTAIVAREP", Value("477"));
  }
  if (!p.l340_2010) Mark340Entries(c);
  if (!p.LVER2011R03) {
    c.Set("LVACACIREC", Value(true));
    c.Set("NGASTORECC", Value(1));
    c.Set("NGASTORECP", Value(2));
    c.Set("CSCGASEMPV", Value("6260000"));
    c.Set("CSCGASEMPC", Value("6260000"));
    c.Set("NVENCAPART", Value(2));
  }
  if (!p.lBienesExt2011) {
    c.Set("CSCTABIEID", Value(""));
    c.Set("CSCTABIEFI", Value(""));
    // The default prefix, kept when no VAT type has a surcharge account. Otherwise the first
    // non-blank CSCTAREASO decides: "47510001" gives "4751". The destination's Ivas table must
    // therefore be converted before the parameters.
    std::string account = "4750";
    WithOriginTable(context.folders.destination, "Ivas", "IVASCONV", [&](xb::WorkArea& ivas) {
      for (ivas.GoTop(); !ivas.Eof(); ivas.Skip()) {
        const std::string sub = xb::AllTrim(FieldValue(ivas, "CSCTAREASO").TextOr());
        if (!sub.empty()) {
          account = xb::Left(sub, 4);
          break;
        }
      }
    });
    c.Set("CCTARECASO", Value(account));
  }
}

void ConvertParameters(const StepContext& context, const std::string& origin_dbf) {
  xb::WorkArea& area = *context.destination;
  const RunFacts& run = context.run;
  const OriginParameters origin = ReadOriginParameters(context.folders.origin);
  // Stays empty unless the origin is a point of sale with a TClaves table.
  OriginParameters till;
  if (run.lOrigenTpv && FolderHolds(context.folders.origin, "TClaves.Dbf")) {
    WithOriginTable(context.folders.origin, "TClaves", "TCLAVESANT", [&](xb::WorkArea& t) {
      t.GoTop();
      for (int pos = 1; pos <= t.FCount(); ++pos) {
        // Names are stored in upper case so that lookups match them. A till table without records
        // supplies blank values, so each field is still present in the map.
        till.values[xb::Upper(t.FieldName(pos))] = t.Eof() ? t.BlankValue(pos) : t.FieldGet(pos);
      }
      till.field_count = t.FCount();
    });
  }
  ClavesContext c{.area = area, .origin = origin, .till = till, .point_of_sale = run.lOrigenTpv};
  // The previous generation's field count does not belong to this ladder, so 0 makes every rung
  // apply. Level 7 and later enter the ladder at their own count.
  const int n = run.PreviousGeneration() ? 0 : origin.field_count;
  if (run.LaterLevel()) {
    // The units key must be known before the ladder runs, since the 82 rung decides on the
    // literals with it. The size test, and the check of the field's name below, make sure position
    // 65 really holds the key; otherwise units_key stays 1.
    if (origin.field_count == 72 && origin.values.size() >= 65) {
      // The 65th field of a 72-field origin is its units key.
      WithOriginTable(context.folders.origin, "Claves", "CLAVESUDS", [&](xb::WorkArea& o) {
        o.GoTop();
        if (xb::Upper(o.FieldName(65)) == "NCLAVEUDS" && !o.Eof())
          c.units_key = static_cast<int>(o.FieldGet(65).NumberOr(1));
      });
    }
    WithOriginTable(context.folders.origin, "Claves", "CLAVESANT", [&](xb::WorkArea& o) {
      // The destination is made the current area again before the append, as the origin's table
      // has just been opened.
      xb::Areas().Select(area.number());
      AppendByName(area, o);
    });
    area.GoTop();
    // With no record brought over there is nothing to complete, so neither the ladder nor the
    // corrections run.
    if (area.Eof()) return;
    if (!run.profile.lConVersion) c.Set("CPROVCONT", Value(Zeros(origin.Number("NPROVCONT"), 4)));
  } else {
    FromPreviousGeneration(context, c);
  }
  // The ladder and the corrections write to the current record, so the first one is selected here
  // for both kinds of origin.
  area.GoTop();
  if (area.Eof()) return;
  for (const Rung& rung : Ladder()) {
    // An origin with 85 fields, for example, gets the rungs of 139 and 145 and none before them.
    if (n < rung.below) rung.defaults(c);
  }
  // Last, because the corrections read and adjust fields that the ladder may have just filled.
  Corrections(context, c, origin_dbf);
}

}  // namespace

void ConvertCompanyParameters(const StepContext& context, const std::string& origin_dbf) {
  // The whole step is skipped at level 0. For the previous generation the fill is refused, so the
  // template's record stays and FromPreviousGeneration writes into it. Later levels get their
  // record by name inside the after hook, which does the real conversion.
  RunTableStep({.table = "Claves",
                .pattern = Pattern::Z,
                .step_if = [](const StepContext& c) { return c.run.origin_level != 0; },
                .fill_if = [](const StepContext& c) { return c.run.LaterLevel(); },
                .after = {[origin_dbf](const StepContext& context) {
                  // The lambda captures origin_dbf by value because it is stored in the step and
                  // called later.
                  ConvertParameters(context, origin_dbf);
                }}},
               context);
}

}  // namespace migration
