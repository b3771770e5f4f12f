// The company's plain reference tables: one catalogue row per table, in TABLAS's order, with
// the special fills of the previous generation and of the point-of-sale sizes beside their row.
#include <string>
#include <vector>

#include "base/index_tags.h"
#include "migration/bank_accounts.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/origin_text.h"
#include "migration/tablas.h"
#include "migration/table_lookups.h"
#include "tablas_support.h"
#include "xbase/mem_file.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

// Describes, row by row, how a company's plain reference tables are built: destination table,
// index tags, the condition for taking the origin's rows, and the steps that run after it.
// CompanyReferenceSteps only assembles the rows; the conditions and post-steps are callables that
// get a StepContext later, with the run's facts, the folders and the open destination area.
// kLevel7 lets the origin's rows in at the later levels, while several post-steps test the level
// themselves and act for the previous generation instead. PropD's row stands before Prop's, whose
// post-step opens PropD again to write the sizes into both tables.
const StepCondition kLevel7 = [](const StepContext& c) { return c.run.LaterLevel(); };

// Levels 4 to 6: the table emptied and filled from the previous generation's table by the map.
PostStep PreviousGenerationFill(std::string table, std::vector<FieldMapEntry> fields) {
  // The step runs long after this function has returned, so it owns its table name and map;
  // references to the parameters would dangle.
  return [table = std::move(table), fields = std::move(fields)](const StepContext& context) {
    if (!context.run.PreviousGeneration()) return;
    xb::WorkArea& area = *context.destination;
    // If the table cannot be emptied nothing is filled, so the mapped rows never join rows already
    // there.
    if (!area.Zap()) return;
    WithOriginTable(context.folders.origin, table, table + "ANT", [&](xb::WorkArea& origin) {
      // The destination is made the current area before the fill, whichever area was current once
      // the origin was open.
      xb::Areas().Select(area.number());
      FillByFieldMap(area, origin, fields);
    });
  };
}

// Levels 4 to 6: the three VAT kinds of the origin's memory file TIPOSIVA.
void IvasFromMemoryFile(const StepContext& context) {
  // The rates are memory variables numbered by slot: T_I1 to T_I3 for the VAT and T_R1 to T_R3 for
  // NPORCREC.
  const xb::MemFile rates = xb::MemFile::Read(xb::PathJoin(context.folders.origin, "TIPOSIVA.MEM"));
  xb::WorkArea& area = *context.destination;
  // The order ties each kind to its slot: slot 2 reads T_I2 and T_R2 and becomes the row "R",
  // "Reducido".
  const char* kinds[][2] = {{"G", "General"}, {"R", "Reducido"}, {"S", "Super Reducido"}};
  for (int slot = 1; slot <= 3; ++slot) {
    auto rate = [&](const char* prefix) {
      // A variable the file lacks counts as 0, so its kind still gets a row.
      const Value* value = rates.Find(prefix + std::to_string(slot));
      return value ? value->NumberOr(0) : 0.0;
    };
    // The puts below write to the current record, so a failed append must end the fill; the rows
    // added before it stay.
    if (!area.AppendBlank()) return;
    FieldPut(area, "CTIPOIVA", Value(kinds[slot - 1][0]));
    FieldPut(area, "CDETIVA", Value(kinds[slot - 1][1]));
    FieldPut(area, "NPORCIVA", Value(rate("T_I")));
    FieldPut(area, "NPORCREC", Value(rate("T_R")));
  }
}

// Origins with sizes (Tallas.Dbf not empty): the property "TALLA" in Prop and one value per size
// in PropD (`values`, when it opened).
void SizesAsProperty(const StepContext& context, xb::WorkArea& prop, xb::WorkArea* values) {
  if (!FolderHolds(context.folders.origin, "Tallas.Dbf")) return;
  WithOriginTable(context.folders.origin, "Tallas", "TALLASANT", [&](xb::WorkArea& sizes) {
    sizes.GoTop();
    // An empty sizes table leaves before the append, so no property without values is created in
    // Prop.
    if (sizes.Eof()) return;
    if (!prop.AppendBlank()) return;
    FieldPut(prop, "CCODPROP", Value("TALLA"));
    FieldPut(prop, "CNOMPROP", Value("Tallas"));
    FieldPut(prop, "CLITPROP", Value("Talla"));
    FieldPut(prop, "LDUPLICADO", Value(true));
    FieldPut(prop, "LTABLA", Value(true));
    // Tested only once the property's row is written: a null `values` still gives the property,
    // just without its sizes.
    if (!values) return;
    ForEachRecord(sizes, [&] {
      // This return leaves the lambda only: a size whose row cannot be added is passed over.
      if (!values->AppendBlank()) return;
      FieldPut(*values, "CCODPROP", Value("TALLA"));
      FieldPut(*values, "CPROP", OriginField(sizes, "CTALLA"));
      FieldPut(*values, "CDESCRIP", OriginField(sizes, "CCOMENT"));
      // The order number is the record number in PropD, not a count of sizes: if PropD already
      // holds 5 records, the first size gets 6. The sizes thus sort after one another in the order
      // they were read.
      FieldPut(*values, "NORDEN", Value(static_cast<double>(values->RecNo())));
    });
  });
}

// Without lConConfTac the families' touch-screen text is their name.
void FamilyTouchTexts(const StepContext& context) {
  if (context.run.profile.lConConfTac) return;
  xb::WorkArea& area = *context.destination;
  // This runs after the fills, because it copies CNOMFAM as it then stands and replaces any text
  // the rows brought.
  ForEachRecord(area, [&] { FieldPut(area, "CDES_TAC", FieldValue(area, "CNOMFAM")); });
}

// The remittance accounts: M from older origins with their IBAN, A from 2011; the file suffix
// "000" without lFontsOrigen.
void RemittanceAccounts(const StepContext& context) {
  xb::WorkArea& area = *context.destination;
  if (context.run.LaterLevel()) {
    WithOriginTable(context.folders.origin, "Cta_Rem", "CTA_REMANT", [&](xb::WorkArea& origin) {
      xb::Areas().Select(area.number());
      // Origins from 2011 are matched by field name. Older ones are copied by field position and
      // have their IBAN worked out afterwards.
      if (context.run.profile.lDesde2011) {
        AppendByName(area, origin);
        return;
      }
      CopyByPosition(area, origin);
      // The IBAN pass must follow the copy, since it reads the bank, branch and account from the
      // destination's own records.
      ForEachRecord(area, [&] {
        FieldPut(area, "CIBAN",
                 Value(CIBAN(FieldValue(area, "CENTIDAD").TextOr(),
                             FieldValue(area, "CAGENCIA").TextOr(),
                             FieldValue(area, "CCUENTA").TextOr())));
      });
    });
  }
  // This stands outside the level test, so it applies at every level and replaces the suffix of
  // copied accounts too.
  if (!context.run.profile.lFontsOrigen) SetOnEveryRecord(area, {{"CSUFIJO", Value("000")}});
}

// Anexo: a bank field the origin had gets "0049", a currency-in-use field "1".
void BankAnnexDefaults(const StepContext& context) {
  xb::WorkArea& area = *context.destination;
  // The question is put to the origin's table, but the value goes to every record of the
  // destination, over whatever it held.
  if (OriginTableHasField(context, "Anexo", "BANCO"))
    SetOnEveryRecord(area, {{"BANCO", Value("0049")}});
  // Asked separately from BANCO, as an origin may have had one field and not the other.
  if (OriginTableHasField(context, "Anexo", "MONEDAUSO")) {
    SetOnEveryRecord(area, {{"MONEDAUSO", Value("1")}});
  }
}

// Without lConGrpComp: the one purchase group, from the origin's purchases sub-account.
void PurchaseGroup(const StepContext& context) {
  // The exact opposite of the row's fill condition: either the origin's groups are taken or this
  // single one is made.
  if (context.run.profile.lConGrpComp) return;
  const OriginParameters parameters = ReadOriginParameters(context.folders.origin);
  // The default is seven digits padded with five blanks to twelve characters. It stands at origin
  // level 0 and for parameter tables of fewer than 139 fields.
  std::string account = "6000000     ";
  if (context.run.origin_level != 0 && parameters.field_count >= 139) {
    // Only the last nine characters count: of a fifteen-character text, those from the seventh on.
    account = xb::Right(parameters.Text("CSCTACOMPC"), 9);
  }
  xb::WorkArea& area = *context.destination;
  if (!area.AppendBlank()) return;
  FieldPut(area, "CGRPCONTA", Value(account));
  FieldPut(area, "CGRPNOM", Value("Grupo de Compras"));
}

// Provinces: emptied for level 7 and 9; A with lConVersion, else the numeric code of the origin.
void Provinces(const StepContext& context) {
  xb::WorkArea& area = *context.destination;
  WithOriginTable(context.folders.origin, "Provinc", "PROVINCANT", [&](xb::WorkArea& origin) {
    xb::Areas().Select(area.number());
    // With lConVersion the fields match by name, so the code needs no conversion.
    if (context.run.profile.lConVersion) {
      AppendByName(area, origin);
      return;
    }
    FillByFieldMap(area, origin,
                   {{.field = "CCODPROV",
                     .value =
                         [](xb::WorkArea& o) {
                           // The origin's code is a number under another name, so it is made into
                           // text with Zeros at width 4; a value that is no number counts as 0.
                           return Value(Zeros(OriginField(o, "NCODPROV").NumberOr(0), 4));
                         }},
                    {.field = "CNOMPROV", .from = "CNOMPROV"},
                    {.field = "CCODZONA", .from = "CCODZONA"}});
  });
}

}  // namespace

// Building the list opens and changes no table. Within a row, the order of the `after` entries
// matters: Familias is refilled from the previous generation before its touch-screen texts are
// taken from the names.
std::vector<TableStep> CompanyReferenceSteps() {
  // All three tags begin with the property's code, which keeps its values together. Str( nOrden, 3
  // ) aligns the number to the right, so 2 sorts before 10, as "  2" and " 10"; plain digits would
  // put "10" first.
  const std::vector<TagSpec> prop_d = {{"cCodProp", "cCodProp + cProp"},
                                       {"cPOrden", "cCodProp + Str( nOrden, 3 )"},
                                       {"cPDescri", "cCodProp + Upper( cDescrip )"}};
  return {
      {.table = "Ivas",
       .tags = base::SharedCompanyTags("Ivas"),
       .pattern = Pattern::ZA,
       .fill_if = kLevel7,
       .after = {[](const StepContext& context) {
         if (!context.run.PreviousGeneration()) return;
         // The memory file is read only into an emptied table; otherwise its three kinds would
         // stand beside existing ones.
         if (context.destination->Zap()) IvasFromMemoryFile(context);
       }}},
      {.table = "Zonas",
       .tags = {{"cCodZona", "cCodZona"}, {"cNomZona", "Upper( cNomZona )"}},
       .pattern = Pattern::ZA,
       .fill_if = kLevel7},
      {.table = "Provinc",
       .alias = "Provincias",
       .tags = {{"cCodProv", "cCodProv"}, {"cNomProv", "Upper( cNomProv )"}},
       .pattern = Pattern::Z,
       .fill_if = kLevel7,
       .after = {[](const StepContext& context) {
         if (context.run.LaterLevel()) Provinces(context);
       }}},
      {.table = "PropD", .tags = prop_d, .pattern = Pattern::ZA, .fill_if = OriginHas("PropD.Dbf")},
      {.table = "Prop",
       .tags = {{"cCodProp", "cCodProp"}, {"cNomProp", "Upper( cNomProp )"}},
       .pattern = Pattern::ZA,
       .fill_if = OriginHas("Prop.Dbf"),
       .after = {[](const StepContext& context) {
         // The sizes go to both tables: PropD is opened beside Prop.
         xb::WorkArea& prop = *context.destination;
         // PropD is not this step's own table, so the step opens it in the destination folder
         // itself.
         const std::string file = xb::PathJoin(context.folders.destination, "PropD.dbf");
         OpenedTable values = DestinationTable(file, "PropD");
         // Without PropD the step stops before touching Prop, so the property "TALLA" is not
         // created without its values; the skip is recorded.
         if (!values) {
           RecordSkipped(file, "no se ha podido abrir en exclusiva");
           return;
         }
         // Prop is selected again after PropD was opened beside it.
         xb::Areas().Select(prop.number());
         // `values` keeps PropD open for the whole call; SizesAsProperty only borrows the area.
         SizesAsProperty(context, prop, values.get());
       }}},
      {.table = "Familias",
       .tags = {{"cCodFam", "cCodFam"},
                {"cNomFam", "Upper( cNomFam )"},
                {"cFamPp1", "cCodProp1"},
                {"cFamPp2", "cCodProp2"},
                {"cCanTac", "Str( 9999999999.999999 - nCant_Tac, 17, 6 ) + cCodFam"},
                {"cDesTac", "cDes_Tac"}},
       .pattern = Pattern::ZA,
       .fill_if = kLevel7,
       .after = {PreviousGenerationFill("Familias", {{.field = "CCODFAM", .from = "FAM1"},
                                                     {.field = "CNOMFAM", .from = "FAM14"}}),
                 FamilyTouchTexts}},
      {.table = "Rappels",
       .alias = "Rappel",
       .tags = {{"cCodRap", "cCodRap"}},
       .pattern = Pattern::ZA,
       .fill_if = kLevel7},
      {.table = "Cta_Rem",
       .alias = "CtaRem",
       .tags = base::SharedCompanyTags("Cta_Rem"),
       .pattern = Pattern::Z,
       .fill_if = kLevel7,
       .after = {RemittanceAccounts}},
      {.table = "GrupCli",
       .tags = {{"cGrupCod", "cCodigo"}, {"cGrupDes", "Upper( cDescrip )"}},
       .pattern = Pattern::ZA,
       .fill_if = Level7And(OriginHas("GrupCli.Dbf"))},
      {.table = "Anexo",
       .tags = {{"Bch1", "Trans"},
                {"Bch2", "Banco + Str( Trans, 6 )"},
                {"Bch3", "Banco + Cuaderno + TipoOpera + Estado + Str( Trans, 6 )"},
                {"Bch4", "Cuaderno + TipoOpera + Estado + Str( Trans, 6 )"},
                {"Bch5", "Upper( FicheroCSB )"}},
       .pattern = Pattern::ZA,
       .fill_if = Level7And(OriginHas("Anexo.Dbf")),
       .after = {[](const StepContext& context) {
         if (context.run.LaterLevel()) BankAnnexDefaults(context);
       }}},
      {.table = "Grp_Vent",
       .alias = "GrpVent",
       .tags = {{"cGrpConta", "cGrpConta"}, {"cGrpNom", "Upper( cGrpNom )"}},
       .pattern = Pattern::ZA,
       .fill_if = kLevel7,
       .after = {PreviousGenerationFill("Gru_Vent", {{.field = "CGRPCONTA", .from = "GV1"},
                                                     {.field = "CGRPNOM", .from = "GV2"}})}},
      {.table = "Grp_Comp",
       .tags = {{"cGrpConta", "cGrpConta"}, {"cGrpNom", "Upper( cGrpNom )"}},
       .pattern = Pattern::ZA,
       .fill_if = [](const StepContext& c) { return c.run.profile.lConGrpComp; },
       .after = {PurchaseGroup},
       .meter = false},
      {.table = "Seccion",
       .tags = {{"cCodSec", "cCodSec"}, {"cDesSec", "Upper( cDesSec )"}},
       .pattern = Pattern::ZA,
       .fill_if = kLevel7},
      {.table = "Operaci",
       .alias = "Operacion",
       .tags = {{"cCodOpe", "cCodOpe"}, {"cDesOpe", "Upper( cDesOpe )"}},
       .pattern = Pattern::ZA,
       .fill_if = Level7And(OriginHas("Operaci.dbf"))},
      {.table = "Huecos",
       .tags = {{"cHuecos", "cTipoDocu"}},
       .pattern = Pattern::ZA,
       .fill_if = kLevel7},
  };
}

}  // namespace migration
