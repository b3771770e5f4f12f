// The structure a table has in one installation: the catalogue's current structure, narrowed
// for an origin of an older year or level (fields that version did not have yet, or had at other
// positions), and widened by one trailing field for the revisions' rebuilt templates.
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "build_context.h"

namespace install_builder {
namespace {

// The six templates the revisions rebuild; the revision installations widen them by one field.
constexpr std::string_view kRebuiltTemplates[] = {"PedProT", "AlbProT", "Claves",
                                                  "PedCliL", "Cta_Rem", "AIva2010"};

void Drop(std::vector<schema::FieldDef>* fields, std::initializer_list<std::string_view> names) {
  std::erase_if(*fields, [&](const schema::FieldDef& f) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return n == f.name; });
  });
}

// Tables whose province code a level-7 origin keeps as a number (NCODPROV) in the place of the
// current text code (CCODPROV): the provinces and agents the migration reads it from by name, and
// the customers, their addresses and the suppliers it copies by position (the number becoming the
// 4-character code).
constexpr std::string_view kNumberedProvinces[] = {"Provinc",  "Agentes", "Clientes",
                                                   "ICliente", "DirCli",  "Proveedo"};

// The field `name` becomes the number of the same name after its first letter ("CCODPROV" ->
// "NCODPROV"), two digits wide, at the same position.
void Numbered(std::vector<schema::FieldDef>* fields, std::string_view name) {
  for (schema::FieldDef& f : *fields) {
    if (f.name == name) f = schema::FieldDef{"N" + f.name.substr(1), 'N', 2, 0, true};
  }
}

// Puts the catalogue table's field `name` after the field `after` of the variant.
void MoveIn(const schema::TableDef& table, std::vector<schema::FieldDef>* fields,
            std::string_view name, std::string_view after) {
  auto field = std::find_if(table.fields.begin(), table.fields.end(),
                            [&](const schema::FieldDef& f) { return f.name == name; });
  auto place = std::find_if(fields->begin(), fields->end(),
                            [&](const schema::FieldDef& f) { return f.name == after; });
  if (field != table.fields.end() && place != fields->end()) fields->insert(place + 1, *field);
}

// A level-7 origin's 72-field parameters hold what the conversion of its currencies reads: the
// price decimals (which its version step below 82 fields also takes the price digits from), beside
// the quantity decimals, and the company's currency, beside the accounting link's payment. Two
// loaded parameters before the units key that no conversion reads (CSUBPORTES, CSUBCTACLI) give
// them their places, so that field 65 is still the units key.
void LevelSevenParameters(const schema::TableDef& table, std::vector<schema::FieldDef>* fields) {
  Drop(fields, {"CSUBPORTES", "CSUBCTACLI"});
  MoveIn(table, fields, "NDECPRECIO", "NDECCANT");
  MoveIn(table, fields, "CCODDIVEMP", "CPAGOCONT");
}

// Adds a field the table of a level-7 origin has beside the current ones, when it lacks it.
void Beside(std::vector<schema::FieldDef>* fields, schema::FieldDef field) {
  const bool there = std::any_of(fields->begin(), fields->end(),
                                 [&](const schema::FieldDef& f) { return f.name == field.name; });
  if (!there) fields->push_back(std::move(field));
}

// Level-7 customers (and the customers imported, of the same layout): the migration copies the
// first 36 fields by position and reads these at positions 37 to 47. One of them that the
// current table holds among its first 36 left an old field of its type and width in its place
// ("X" for its first letter), so the positions before 37 match the current table's; the current
// fields these push along follow from position 48.
void LevelSevenCustomerLayout(std::vector<schema::FieldDef>* fields) {
  static constexpr std::string_view kPositional[] = {
      "LMAYORISTA", "LSELECT", "NRIESGOALC", "NETIQUETAS", "CDIRECCION", "EMAIL",
      "PASSWORD",   "CNACCLI", "CNACBCO",    "CCODGRUP",   "CCODDIV"};
  constexpr size_t kFirstLater = 36;
  std::vector<schema::FieldDef> moved;
  for (std::string_view name : kPositional) {
    auto f = std::find_if(fields->begin(), fields->end(),
                          [&](const schema::FieldDef& g) { return g.name == name; });
    moved.push_back(*f);
    if (static_cast<size_t>(f - fields->begin()) < kFirstLater) {
      f->name = "X" + f->name.substr(1);
    } else {
      fields->erase(f);
    }
  }
  fields->insert(fields->begin() + kFirstLater, moved.begin(), moved.end());
}

}  // namespace

std::vector<schema::FieldDef> BuildContext::Structure(const schema::TableDef& table,
                                                      bool in_template) const {
  std::vector<schema::FieldDef> fields = table.fields;
  const std::string& n = table.name;
  if (origin()) {
    if (n == "FacCliT" && (year_ < 2011 || !d_.stores_totals))
      Drop(&fields, {"NTOTFAC", "NTOTFACD"});
    if (n == "FacCliT" && year_ < 2011) Drop(&fields, {"LBIENESEXT"});
    if (n == "FacProT" && year_ < 2009) Drop(&fields, {"NIVADEDUC", "DSUFECFAC"});
    if ((n == "TempDia" || n == "TDiaNew" || n == "TDiaNic") && year_ < 2010) {
      Drop(&fields, {"L340", "METALEJE"});
    }
    if (n == "Claves" && year_ < 2010) Drop(&fields, {"LASIVA2010"});
    if (n == "Claves" && d_.claves_fields > 0 &&
        static_cast<size_t>(d_.claves_fields) < fields.size()) {
      fields.resize(static_cast<size_t>(d_.claves_fields));
    }
    if (n == "Usuarios" && d_.usuarios_fields > 0 &&
        static_cast<size_t>(d_.usuarios_fields) < fields.size()) {
      fields.resize(static_cast<size_t>(d_.usuarios_fields));
    }
    if (n == "Usuarios" && d_.usuarios_reordered && fields.size() > 2) {
      std::swap(fields[1], fields[2]);  // CCLAVE before CNOMBRE
    }
    if (d_.level == 7) {
      if (n == "Clientes" || n == "ICliente") LevelSevenCustomerLayout(&fields);
      if (std::any_of(std::begin(kNumberedProvinces), std::end(kNumberedProvinces),
                      [&](std::string_view t) { return t == n; })) {
        Numbered(&fields, "CCODPROV");
      }
      // The accounting link's province, read by name as a number too.
      if (n == "Claves") Numbered(&fields, "CPROVCONT");
      if (n == "Claves" && fields.size() == 72) LevelSevenParameters(table, &fields);
      // Fields the conversion reads from a level-7 origin that the current tables do not have:
      // the currencies' increment, which their value takes on; a receipt's payment and defaulter
      // flags, which make its state; the cash flag of a payment method; the delivery note of a
      // supplier invoice, whose supplier's number it takes; the second quantity of the customer
      // document lines (the unit rule); and a point-of-sale origin's size of a document line.
      if (n == "Divisas") Beside(&fields, {"NINCDIV", 'N', 6, 2, true});
      if (n == "Recibos") Beside(&fields, {"LPAGADO", 'L', 1, 0, true});
      if (n == "Recibos") Beside(&fields, {"LMOROSOS", 'L', 1, 0, true});
      if (n == "FPago") Beside(&fields, {"LCONTADO", 'L', 1, 0, true});
      if (n == "FacProT") Beside(&fields, {"NNUMALB", 'N', 7, 0, true});
      if (n == "AlbCliL" || n == "FacCliL" || n == "PedCliL")
        Beside(&fields, {"NUNIDADES", 'N', 15, 3, true});
      const bool lines =
          n == "AlbCliL" || n == "FacCliL" || n == "PedCliL" || n == "AlbProL" || n == "PedProL";
      if (point_of_sale() && lines) Beside(&fields, {"CTALLA", 'C', 10, 0, true});
    }
    if (n == "FacCliT" && d_.narrow_totals) {
      for (schema::FieldDef& f : fields) {
        if (f.name == "NTOTNETO") f = schema::FieldDef{"NTOTNETO", 'N', 8, 2, true};
      }
    }
  }
  bool rebuilt = std::any_of(std::begin(kRebuiltTemplates), std::end(kRebuiltTemplates),
                             [&](std::string_view r) { return r == n; });
  if (in_template && rebuilt && d_.template_extra_field) {
    fields.push_back(schema::FieldDef{"CNUEVO", 'C', 10, 0, true});
  }
  return fields;
}

}  // namespace install_builder
