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
constexpr std::string_view kNumberedProvinces[] = {"Provinc", "Agentes", "Clientes",
                                                   "ICliente", "DirCli", "Proveedo"};

// The field `name` becomes the number of the same name after its first letter ("CCODPROV" ->
// "NCODPROV"), two digits wide, at the same position.
void Numbered(std::vector<schema::FieldDef>* fields, std::string_view name) {
  for (schema::FieldDef& f : *fields) {
    if (f.name == name) f = schema::FieldDef{"N" + f.name.substr(1), 'N', 2, 0, true};
  }
}

// A level-7 origin's 72-field parameters hold the price decimals (NDECPRECIO, which the
// conversion of its currencies reads and its version step below 82 fields takes the price digits
// from) beside the quantity decimals; the loaded parameter before the units key (CSUBCTACLI, which
// no conversion reads) gives it its place, so that field 65 is still the units key.
void LevelSevenPriceDecimals(const schema::TableDef& table, std::vector<schema::FieldDef>* fields) {
  auto decimals = std::find_if(table.fields.begin(), table.fields.end(),
                               [](const schema::FieldDef& f) { return f.name == "NDECPRECIO"; });
  auto after = std::find_if(fields->begin(), fields->end(),
                            [](const schema::FieldDef& f) { return f.name == "NDECCANT"; });
  if (decimals == table.fields.end() || after == fields->end()) return;
  Drop(fields, {"CSUBCTACLI"});
  after = std::find_if(fields->begin(), fields->end(),
                       [](const schema::FieldDef& f) { return f.name == "NDECCANT"; });
  fields->insert(after + 1, *decimals);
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
      if (n == "Claves" && fields.size() == 72) LevelSevenPriceDecimals(table, &fields);
      // The currencies' increment, which their value takes on when they are converted.
      if (n == "Divisas") fields.push_back(schema::FieldDef{"NINCDIV", 'N', 6, 2, true});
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
