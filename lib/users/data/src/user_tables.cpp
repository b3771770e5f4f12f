// The users subsystem's table structures and tags.
#include "users/user_tables.h"

#include <optional>

#include "base/program_hooks.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Describes the subsystem's tables as data: each layout has a file name, its fields in physical
// order and its index tags. The fixed layouts are built once, on first call, and handed out by
// reference, while the configuration layout is built again on each call because its fields come
// from QZ_ACONFIG. CreateTags applies a layout's tags to an open work area, and SameStructure
// compares an open area with a layout field by field. The order of fields and tags is therefore
// part of the contract: other code reaches the first tag and the first field by number.
constexpr const char* kLive = ".NOT. DELETED()";

// Builds the 32 fields in physical order: the code, ten numbers, seven font and style fields, nine
// more numbers and five closing fields. Moving a group moves the columns of every table created
// afterwards.
std::vector<xb::DbfFieldSpec> Colours() {
  std::vector<xb::DbfFieldSpec> f{{"CCODIGO", 'C', 2}};
  for (const char* n : {"DESKTOP", "ENABLE1", "ENABLE2", "DISABLE1", "DISABLE2", "SAY", "TITULO",
                        "LINEA", "STOTAL", "TOTAL"}) {
    f.push_back({n, 'N', 9});
  }
  f.insert(f.end(), {{"CFACENAME", 'C', 32},
                     {"NWIDTH", 'N', 12, 6},
                     {"NHEIGHT", 'N', 4},
                     {"LBOLD", 'L', 1},
                     {"LITALIC", 'L', 1},
                     {"LINESTYLE", 'N', 1},
                     {"COLORBRW", 'L', 1}});
  for (const char* n : {"NCLRLINE", "NCLRFOREHD", "NCLRBACKHD", "NCLRTEXT", "NCLRPANE", "NCLRTROW1",
                        "NCLRPROW1", "NCLRTROW2", "NCLRPROW2"}) {
    f.push_back({n, 'N', 9});
  }
  f.insert(f.end(), {{"LALTERCLR", 'L', 1},
                     {"NHLINE", 'N', 2},
                     {"NCLRPFOCUS", 'N', 9},
                     {"NCLRTFOCUS", 'N', 9},
                     {"LCLASSLOOK", 'L', 1}});
  return f;
}

// One entry of QZ_ACONFIG as a field, when it has the shape {name, type, width[, decimals]}.
std::optional<xb::DbfFieldSpec> ConfigField(const xb::Value& entry) {
  // The array test must come first, since AsArray is used in the same condition. Three elements
  // are the minimum; the decimals may be missing.
  if (!entry.IsArray() || entry.AsArray()->size() < 3) return std::nullopt;
  const xb::Array& e = *entry.AsArray();
  // The type has to be exactly one character, because only its first character is read when the
  // field is built.
  if (!e[0].IsText() || !e[1].IsText() || e[1].AsText().size() != 1 || !e[2].IsNumber()) {
    return std::nullopt;
  }
  // The name is normalised before it is checked, so " ccodigo " also becomes CCODIGO and is
  // dropped: ConfigTable already puts that field first. Ten characters is the longest field name a
  // DBF holds.
  const std::string name = xb::Upper(xb::AllTrim(e[0].AsText()));
  if (name.empty() || name.size() > 10 || name == "CCODIGO") return std::nullopt;
  // Missing or non-numeric decimals count as 0: {"Importe", "n", 9} gives IMPORTE N 9,0, and
  // {"Importe", "n", 9, 2} gives IMPORTE N 9,2.
  const int decimals = e.size() > 3 && e[3].IsNumber() ? static_cast<int>(e[3].AsNumber()) : 0;
  return xb::DbfFieldSpec{name, xb::AsciiUpper(e[1].AsText()[0]), static_cast<int>(e[2].AsNumber()),
                          decimals};
}

}  // namespace

// UPDATEUSUARIOS compares the existing table with this list, so changing a field's name, type,
// size or position makes the next upgrade rebuild the table and reset the passwords of its users.
// "Codigo" must stay the first tag, because OneRecordPerUser selects it by number.
const TableLayout& UsersTable() {
  static const TableLayout table{
      "Usuarios",
      {{"CCODIGO", 'C', 2},     {"CNOMBRE", 'C', 25},   {"CCLAVE", 'C', 20},
       {"LACTIVO", 'L', 1},     {"ACCESOS1", 'C', 255}, {"ACCESOS2", 'C', 255},
       {"ACCESOS3", 'C', 255},  {"ACCESOS4", 'C', 255}, {"LLOGO", 'L', 1},
       {"ULTEMPRESA", 'C', 3},  {"GRUPO", 'C', 3},      {"ULTMATRIZ", 'C', 2},
       {"ESTADO", 'C', 1},      {"CHGPASS", 'L', 1},    {"CADUCAPAS", 'L', 1},
       {"DIASVIGEN", 'N', 3},   {"PREAVISO", 'N', 2},   {"PREGUNTA", 'C', 200},
       {"RESPUESTA", 'C', 200}, {"DFECHA", 'D', 8},     {"TRY", 'N', 1},
       {"NOCOPIAS", 'L', 1},    {"LOOK2010", 'L', 1},   {"LVERESCQEL", 'L', 1},
       {"LPERESCQEL", 'L', 1},  {"LEXCLIENT", 'L', 1},  {"LQELBRESP", 'L', 1},
       {"LQELBSUGE", 'L', 1}},
      {{"Codigo", "cCodigo", kLive},
       {"Nombre", "UPPER( cNombre )", kLive},
       {"Grupo", "UPPER( Grupo )", kLive}}};
  return table;
}

// CODIGO has the same three characters as GRUPO in the users table. The four ACCESOS fields give a
// group 4 x 255 = 1020 characters, the same as a user has.
const TableLayout& GroupsTable() {
  static const TableLayout table{"GrpUser",
                                 {{"CODIGO", 'C', 3},
                                  {"DESCRIPC", 'C', 25},
                                  {"ACCESOS1", 'C', 255},
                                  {"ACCESOS2", 'C', 255},
                                  {"ACCESOS3", 'C', 255},
                                  {"ACCESOS4", 'C', 255},
                                  {"CADUCAPAS", 'L', 1},
                                  {"DIASVIGEN", 'N', 3},
                                  {"PREAVISO", 'N', 2}},
                                 {{"Codigo", "UPPER( Codigo )", kLive}}};
  return table;
}

const TableLayout& ColoursTable() {
  static const TableLayout table{"ColorW", Colours(), {{"Codigo", "cCodigo", ""}}};
  return table;
}

// DToS turns a date into yyyymmdd text, so INC_FECHA sorts by calendar date. HORA is not in the
// key, so the tag does not order the incidents of one day by time.
const TableLayout& IncidentsTable() {
  static const TableLayout table{
      "IncAcc",
      {{"CODIGO", 'C', 2},
       {"NOMBRE", 'C', 30},
       {"USERNAME", 'C', 100},
       {"MACHNAME", 'C', 100},
       {"HORA", 'C', 8},
       {"FECHA", 'D', 8},
       {"MOTIVO", 'C', 100},
       {"FLAG", 'N', 1},
       {"CCODEMP", 'C', 3}},
      {{"INC_FECHA", "DToS( FECHA )", kLive}, {"INC_CODIGO", "CODIGO", kLive}}};
  return table;
}

// The "Niveles" key joins three fixed-width fields, 40 + 40 + 10 = 90 characters. The padding of
// each field keeps the entries of one first level together, then those of one second level.
const TableLayout& ListingsTable() {
  static const TableLayout table{
      "Listados",
      {{"NIVEL1", 'C', 40},
       {"NIVEL2", 'C', 40},
       {"CODIGO", 'C', 10},
       {"TITULO", 'C', 60},
       {"VISIBLE", 'C', 100},
       {"FUNCION", 'C', 100},
       {"ACCESOS", 'C', 254}},
      {{"Niveles", "Nivel1 + Nivel2 + Codigo", ""}, {"Codigo", "Codigo", ""}}};
  return table;
}

// Returned by value, as the result follows what QZ_ACONFIG gives at the time of the call. Entries
// that ConfigField rejects are skipped without notice; if none is accepted only CCODIGO remains,
// and QZW_CREAUSUARIOS takes that as no table to create.
TableLayout ConfigTable() {
  TableLayout table{"Config", {{"CCODIGO", 'C', 2}}, {{"Codigo", "cCodigo", ""}}};
  const xb::ArrayPtr entries = base::QZ_ACONFIG();
  for (const xb::Value& entry : *entries) {
    if (std::optional<xb::DbfFieldSpec> field = ConfigField(entry)) {
      table.fields.push_back(std::move(*field));
    }
  }
  return table;
}

// Tags are made in the layout's order, which callers count on when they set order 1. The first
// failure ends the loop, and the tags made before it are not undone here.
bool CreateTags(xb::WorkArea& area, const TableLayout& table) {
  for (const TagLayout& tag : table.tags) {
    if (!xb::OrderCreate(area, tag.name, tag.key, {.for_text = tag.for_text})) return false;
  }
  return true;
}

// The names and types read from the file are upper-cased but the layout's are not, so layouts must
// be written in capitals. Position counts too: the same fields in another order are a different
// structure.
bool SameStructure(xb::WorkArea& area, const TableLayout& table) {
  const std::vector<xb::DbfFieldSpec> fields = area.Struct();
  // Equal counts are needed before the loop, which uses one index for both lists.
  if (fields.size() != table.fields.size()) return false;
  for (size_t i = 0; i < fields.size(); ++i) {
    const xb::DbfFieldSpec& have = fields[i];
    const xb::DbfFieldSpec& want = table.fields[i];
    if (xb::Upper(have.name) != want.name || xb::AsciiUpper(have.type) != want.type ||
        have.length != want.length || have.decimals != want.decimals) {
      return false;
    }
  }
  return true;
}

}  // namespace users
