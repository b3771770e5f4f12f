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
    // Level-7 customers: the migration copies the first 36 fields by position and reads these
    // at positions 37 to 47. One of them that the current table holds among its first 36 left
    // an old field of its type and width in its place ("X" for its first letter), so the
    // positions before 37 match the current table's.
    if (n == "Clientes" && d_.level == 7) {
      static constexpr std::string_view kPositional[] = {
          "LMAYORISTA", "LSELECT", "NRIESGOALC", "NETIQUETAS", "CDIRECCION", "EMAIL",
          "PASSWORD",   "CNACCLI", "CNACBCO",    "CCODGRUP",   "CCODDIV"};
      constexpr size_t kFirstLater = 36;
      std::vector<schema::FieldDef> moved;
      for (std::string_view name : kPositional) {
        auto f = std::find_if(fields.begin(), fields.end(),
                              [&](const schema::FieldDef& g) { return g.name == name; });
        moved.push_back(*f);
        if (static_cast<size_t>(f - fields.begin()) < kFirstLater) {
          f->name = "X" + f->name.substr(1);
        } else {
          fields.erase(f);
        }
      }
      fields.insert(fields.begin() + kFirstLater, moved.begin(), moved.end());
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
