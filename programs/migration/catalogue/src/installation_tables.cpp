// The installation-wide tables of the destination's DBF, converted with the first company: the
// agenda and planning, flags, payment media and countries, banks, the point-of-sale devices,
// terminals, notices and access incidents. Filled from the origin's DBF for a level-9 origin that
// holds the table, unless the row says otherwise; the delivered rows stay where it says K.
#include <map>
#include <string>
#include <vector>

#include "base/guid.h"
#include "migration/migration_state.h"
#include "migration/origin_tables.h"
#include "migration/table_fills.h"
#include "migration/table_lookups.h"
#include "migration/tablas.h"
#include "tablas_support.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

// A level-9 origin whose DBF holds the table.
StepCondition Level9Holds(const std::string& table) {
  // The file test is built here once and kept in the closure; level and folder are read from the
  // context when the step runs, so one condition serves whichever origin folder the step is given.
  return [holds = OriginHas(table + ".dbf")](const StepContext& context) {
    return context.run.origin_level == 9 && holds(context);
  };
}

TableStep Copied(std::string table, std::vector<TagSpec> tags, std::vector<PostStep> after = {}) {
  // Built before the return statement because that moves `table` away; asking for the condition
  // after the move would build it from a string with no guaranteed content.
  StepCondition fill = Level9Holds(table);
  return {.table = std::move(table),
          .tags = std::move(tags),
          .pattern = Pattern::ZA,
          .fill_if = std::move(fill),
          .after = std::move(after)};
}

// Sets the fields on every row when the origin's table (in the step's origin folder) has, or
// has not, the field.
PostStep WhenOriginField(std::string table, std::string field, bool present,
                         std::vector<std::pair<std::string, Value>> values) {
  // Captures by copy, since the post-step runs after this function has returned and its parameters
  // are gone.
  return [=](const StepContext& context) {
    if (context.run.origin_level != 9 || !FolderHolds(context.folders.origin, table + ".dbf"))
      return;
    // `present` chooses which answer triggers the change: Tickets passes true, so LBUFFER is set
    // when the origin had that field; ModCajas passes false, so its three ports become 1 when the
    // origin lacked CMPAGO1.
    if (OriginTableHasField(context, table, field) == present)
      SetOnEveryRecord(*context.destination, values);
  };
}

// Countries: the origin's rows by position, their ISO code checked against NacIso.
void Countries(const StepContext& context) {
  xb::WorkArea& area = *context.destination;
  // Lookups into the two-letter code: by_iso3 leads from the three-letter code (ESP to ES), by_iso
  // maps the two-letter code to itself and serves as a test that it exists. With a repeated key,
  // emplace keeps the first row's code.
  std::map<std::string, std::string> by_iso3, by_iso;
  WithOriginTable(context.folders.templates, "NacIso", "NACISOR", [&](xb::WorkArea& iso) {
    ForEachRecord(iso, [&] {
      const std::string code = xb::RTrim(FieldValue(iso, "CISO").TextOr());
      by_iso3.emplace(xb::RTrim(FieldValue(iso, "CISO3").TextOr()), code);
      by_iso.emplace(code, code);
    });
  });
  WithOriginTable(context.folders.origin, "Naciones", "NACIONESANT", [&](xb::WorkArea& origin) {
    xb::Areas().Select(area.number());
    // Position, not name, pairs the fields here, so the field order of both tables matters.
    CopyByPosition(area, origin);
  });
  const OriginProfile& p = context.run.profile;
  // These origins keep the CISO values just copied; the check below is for the older ones.
  if (p.lNacIso2009) return;
  ForEachRecord(area, [&] {
    // Origins from 2009 have a CISO to check; for earlier ones the first three letters of the
    // country code are taken as a three-letter ISO code, so "esp" is looked up as "ESP".
    const std::string iso = p.lDesde2009
                                ? xb::RTrim(FieldValue(area, "CISO").TextOr())
                                : xb::Upper(xb::Left(FieldValue(area, "CCODIGO").TextOr(), 3));
    std::string code;
    const std::string trimmed = xb::AllTrim(iso);
    // A blank value is not looked up, as it could match a NacIso row whose own CISO3 is blank.
    if (!trimmed.empty()) {
      // The three-letter code is tried first, with longer values cut to three characters. "ES"
      // finds nothing there and, being two characters long, is then tried as a two-letter code.
      if (auto it = by_iso3.find(xb::Left(trimmed, 3)); it != by_iso3.end()) {
        code = it->second;
      } else if (trimmed.size() == 2) {
        if (auto two = by_iso.find(trimmed); two != by_iso.end()) code = two->second;
      }
    }
    // Written even when no lookup succeeded, so an unrecognised code is replaced by a blank one
    // rather than kept.
    FieldPut(area, "CISO", Value(code));
  });
}

// The tills: a point-of-sale origin's till parameters on the first delivered till; otherwise the
// origin's tills with the euro formats and return store of later versions.
void Tills(const StepContext& context, const std::string& data_folder) {
  // Two separate paths: a point-of-sale origin overwrites some fields of the first till and
  // returns, leaving the other tills alone; any other origin replaces the whole table when it has
  // a Cajas.dbf.
  xb::WorkArea& area = *context.destination;
  const OriginProfile& p = context.run.profile;
  if (context.run.LaterLevel() && context.run.lOrigenTpv) {
    // TClaves is looked for in the company's data folder, not in the origin's DBF folder that the
    // context carries.
    if (!FolderHolds(data_folder, "TClaves.dbf")) return;
    WithOriginTable(data_folder, "TClaves", "TCLAVESANT", [&](xb::WorkArea& till) {
      till.GoTop();
      area.GoTop();
      // Values go from the first row to the first row, so both tables need one; nothing is created
      // for an empty till table.
      if (till.Eof() || area.Eof()) return;
      FieldPut(area, "LCODBAR", OriginField(till, "LBARRAS"));
      for (const char* f :
           {"CCODALM", "CCODPAGO", "LACTVISOR", "LACTPUB", "CTXTVISF", "CTXTVISV", "LIMPTICKET"}) {
        FieldPut(area, f, OriginField(till, f));
      }
    });
    return;
  }
  // Tested before the Zap, so the delivered tills are not emptied unless there is a table to take
  // their place. A failed Zap also ends here, before origin rows could be added to the delivered
  // ones.
  if (!FolderHolds(context.folders.origin, "Cajas.dbf")) return;
  if (!area.Zap()) return;
  WithOriginTable(context.folders.origin, "Cajas", "CAJASANT", [&](xb::WorkArea& origin) {
    xb::Areas().Select(area.number());
    AppendByName(area, origin);
  });
  ForEachRecord(area, [&] {
    // Without this flag the euro formats are started from the till's ordinary ones, and the
    // currency is set to PTS. The invoice ticket format has a differently built name: CFORTICFRA
    // goes to CFORTFEUR.
    if (!p.lConConfTac) {
      FieldPut(area, "CCODDIV", Value("PTS"));
      FieldPut(area, "CFORTICEUR", FieldValue(area, "CFORTIC"));
      FieldPut(area, "CFORAPAEUR", FieldValue(area, "CFORAPA"));
      FieldPut(area, "CFORVALEUR", FieldValue(area, "CFORVAL"));
      FieldPut(area, "CFORTFEUR", FieldValue(area, "CFORTICFRA"));
      FieldPut(area, "CCODCONFT", Value("TAC"));
    }
    // The return store starts as the till's own store.
    if (!p.lConInven) FieldPut(area, "CCODALMRET", FieldValue(area, "CCODALM"));
  });
  // Shared migration state, changed when the origin's tills have been taken; the earlier returns
  // leave the option as it was.
  State().options.copy_record = false;
}

// Notices: older origins get each row copied by position with a new GUID.
void Notices(const StepContext& context) {
  // The step itself has no fill, so this decides whether rows arrive: without a level-9 origin
  // holding the table, none are added.
  if (context.run.origin_level != 9 || !FolderHolds(context.folders.origin, "Avisos.dbf")) return;
  xb::WorkArea& area = *context.destination;
  WithOriginTable(context.folders.origin, "Avisos", "AVISOSANT", [&](xb::WorkArea& origin) {
    xb::Areas().Select(area.number());
    if (context.run.profile.lDesde2011) {
      AppendByName(area, origin);
      return;
    }
    CopyByPosition(area, origin);
    // Done after the copy by position, so whatever that put in CGUID is overwritten and each row
    // gets its own identifier.
    ForEachRecord(area, [&] { FieldPut(area, "CGUID", Value(base::CREATEGUID())); });
  });
}

// `table` is a full file name with its extension, unlike the bare names given to Level9Holds. The
// destination folder is the one tested, together with the profile flag.
bool InstallationHolds(const StepContext& context, const char* table) {
  return FolderHolds(context.folders.destination, table) && context.run.profile.lConGrpComp;
}

}  // namespace

// Builds two contexts from the company's: one reading the origin's DBF folder for the list of
// steps, one for the agenda, whose folder depends on the level. The installation also stands as
// the template folder, so Countries looks up its ISO codes in the installation's NacIso, listed
// before Naciones.
void ConvertInstallationTables(const StepContext& company, const std::string& installation,
                               const std::string& origin_dbf) {
  const StepContext context{{installation, origin_dbf, installation}, company.run};
  // The agenda of a level-7 origin is in its data folder.
  const StepContext agenda{
      {installation, company.run.origin_level == 7 ? company.folders.origin : origin_dbf,
       installation},
      company.run};
  // Run apart from the list below because RunTableSteps gives all its steps one context.
  RunTableStep(
      {.table = "Agenda",
       .tags = {{"Agenda", "Upper( cApellidos )"}, {"AgeCla", "cClave"}, {"AgePos", "cCodPostal"}},
       .pattern = Pattern::ZA,
       .fill_if = Level7And(OriginHas("Agenda.dbf"))},
      agenda);
  const std::vector<TagSpec> format_tags = {{"nCodFmt", "nCodFmt"}};
  TableStep concepts = Copied("ConcPlan", {{"cClave", "cClave"}});
  // Copied has no parameter for the meter, so it is changed on the finished step.
  concepts.meter = false;
  // Neither pattern nor fill is given: Tills does the emptying and appending itself. The company's
  // data folder is captured by copy, as the context passed to the post-step has the DBF folder as
  // its origin.
  TableStep tills = {
      .table = "Cajas",
      .tags = {{"cCodCaj1", "cCodCaja"},
               {"cCodCaj2", "Upper( cDesCaja )"},
               {"cModCaj3", "cModCaja"}},
      .after = {[data = company.folders.origin](const StepContext& c) { Tills(c, data); }},
      .meter = false};
  // Rows with tags alone, such as Bandera, MPago and NacIso, ask for no fill from the origin and
  // keep the delivered records.
  const std::vector<TableStep> steps = {
      Copied("FmtAge1", format_tags),
      Copied("FmtAge2", format_tags),
      Copied("FmtAge3", format_tags),
      Copied("PlannWin", {{"cTitulo", "Upper( cTitulo )"}, {"cAnio", "cAnio"}}),
      concepts,
      {.table = "Bandera", .tags = {{"Orden", "Orden"}}},
      {.table = "MPago", .tags = {{"cMPago1", "Upper( cNombre )"}}},
      {.table = "NacIso",
       .tags = {{"cNacIso1", "cIso"}, {"cNacIso2", "cIso3"}, {"cNacIso3", "cNombre"}}},
      {.table = "Naciones",
       .tags = {{"cCodDiv", "cCodigo"}, {"cDetDiv", "Upper( cNombre )"}, {"cIso", "cIso"}},
       .pattern = Pattern::Z,
       .fill_if = Level9Holds("Naciones"),
       .after = {[](const StepContext& c) {
         // Tested again because fill_if governs the step's fill and not its post-steps; Countries
         // would otherwise run for origins of other levels or without the table.
         if (Level9Holds("Naciones")(c)) Countries(c);
       }}},
      Copied("Bancos", {{"cBanco1", "cEntidad + cAgencia"}, {"cBanco2", "Upper( cNombre )"}}),
      tills,
      Copied("Cajon", {{"cCajon1", "Upper( cNombre )"}}),
      Copied("Bascula", {{"cBascula1", "Upper( cNombre )"}}),
      Copied("Tickets", {{"cTicket1", "Upper( cNombre )"}},
             {WhenOriginField("Tickets", "LBUFFER", true, {{"LBUFFER", Value(true)}})}),
      Copied("Visor", {{"cVisor1", "Upper( cNombre )"}}),
      Copied("ModCajas", {{"cModCaj1", "cCodigo"}, {"cModCaj2", "Upper( cDesMod )"}},
             {WhenOriginField(
                 "ModCajas", "CMPAGO1", false,
                 {{"NPUERTOMP1", Value(1)}, {"NPUERTOMP2", Value(1)}, {"NPUERTOOD", Value(1)}})}),
      [] {
        // Copied takes no step condition, so the step is built and completed in a lambda called on
        // the spot, which keeps it in its place in the list.
        TableStep terminal = Copied("Terminal", {{"Codigo", "Codigo"}});
        terminal.step_if = [](const StepContext& c) {
          return InstallationHolds(c, "Terminal.Dbf");
        };
        return terminal;
      }(),
      {.table = "Avisos",
       .tags = {{"CodOrig", "CodOrig + CodDest + DtoS( Fecha )"},
                {"CodDest", " CodDest + Estado + DtoS( Fecha )"},
                {"cGUID", "cGUID"}},
       .pattern = Pattern::Z,
       .step_if = [](const StepContext& c) { return InstallationHolds(c, "Avisos.Dbf"); },
       .after = {Notices}},
      {.table = "IncAcc",
       .pattern = Pattern::ZA,
       .step_if =
           [](const StepContext& c) {
             // Both folders must hold the table. There is no level test here, unlike the steps
             // made by Copied.
             return FolderHolds(c.folders.origin, "IncAcc.Dbf") &&
                    FolderHolds(c.folders.destination, "IncAcc.Dbf");
           }},
  };
  RunTableSteps(steps, context);
}

}  // namespace migration
