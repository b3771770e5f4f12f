// The designer's table aliases and the fields of a report row.
#include "reports/designer_tables.h"

#include "area_fields.h"
#include "dict_rows.h"
#include "reports/dict_qz.h"
#include "reports/dictionary_tables.h"

namespace reports {

// Turns the open dictionary view into table aliases and report rows into maps of field values.
// DesignTables::Of copies each alias as text, so it belongs after the view is opened: a slot that
// is not open gives an empty alias. The other functions take one of those aliases and find its
// area again on each call; without an area they answer with no row, or with the defaults alone.
// The existence checks share DesignRowWith, which walks the live rows in record-number order and
// stops at the first match.
DesignTables DesignTables::Of(const TDictQZ& d) {
  DesignTables t;
  t.tablas = d.Alias(kVTablas);
  t.campos = d.Alias(kVCampos);
  t.relacion = d.Alias(kVRelacion);
  t.camposres = d.Alias(kVCampoRes);
  t.expresio = d.Alias(kVExpresio);
  t.exprcol = d.Alias(kVExprCol);
  t.informes = d.Alias(kVInformes);
  t.condicio = d.Alias(kVCondicio);
  t.columnas = d.Alias(kVColumnas);
  t.recol = d.Alias(kVRecol);
  t.cnfcolum = d.Alias(kVCnfColum);
  t.inicial = d.Alias(kVInicial);
  t.graficos = d.Alias(kVGraficos);
  t.reltab = d.Alias(kVRelTab);
  t.cabeh = d.Alias(kVCabeH);
  t.categor = d.Alias(kVCategor);
  t.fonts = d.Alias(kVFonts);
  t.subcat = d.Alias(kVSubCat);
  return t;
}

// With the area at end of file the map still gets an entry per field, holding its blank value, so
// callers find the same keys either way. An alias without an area gives an empty map.
ReportFields ReadReportFields(std::string_view informes_alias) {
  ReportFields fields;
  xb::WorkArea* area = AreaOf(informes_alias);
  if (area == nullptr) return fields;
  for (int pos = 1; pos <= area->FCount(); ++pos)
    fields[xb::Upper(area->FieldName(pos))] =
        area->Eof() ? area->BlankValue(pos) : area->FieldGet(pos);
  return fields;
}

// Nothing is appended to the table: the new report exists only in the map until it is saved. The
// defaults go in after the blanks, which would otherwise overwrite them.
ReportFields NewReportFields(std::string_view informes_alias, std::string_view cabeh_alias) {
  ReportFields fields;
  if (xb::WorkArea* area = AreaOf(informes_alias))
    for (int pos = 1; pos <= area->FCount(); ++pos)
      fields[xb::Upper(area->FieldName(pos))] = area->BlankValue(pos);
  fields["MARGEN"] = xb::Value(1);
  fields["LINEASR"] = xb::Value(1);
  fields["DESGLOSE"] = xb::Value(true);
  if (xb::WorkArea* cabeh = AreaOf(cabeh_alias)) {
    const base::KeptPosition place(*cabeh);
    // The walk stops at the first active model, so with two active rows the lower record number
    // gives CABECERA. With none, the blank value stays.
    ForEachDictRow(*cabeh, [&](xb::WorkArea& row) {
      if (!FieldFlag(row, "ACTIVO")) return true;
      fields["CABECERA"] = xb::Value(FieldText(row, "COD"));
      return false;
    });
  }
  return fields;
}

namespace {

// Whether a live row of the alias has the field equal to the value (trimmed, case ignored); the
// row's other field, when asked, goes to `other`.
bool DesignRowWith(std::string_view alias, std::string_view field, std::string_view value,
                   std::string_view other_field = {}, std::string* other = nullptr) {
  xb::WorkArea* area = AreaOf(alias);
  if (area == nullptr) return false;
  const base::KeptPosition place(*area);
  bool found = false;
  ForEachDictRow(*area, [&](xb::WorkArea& row) {
    found = DictName(row, field) == DictName(value);
    // Written on a match alone, so the caller's string keeps its content when nothing is found.
    if (found && other != nullptr) *other = xb::AllTrim(FieldText(row, other_field));
    return !found;
  });
  return found;
}

}  // namespace

bool DesignReportExists(std::string_view informes_alias, std::string_view code) {
  return DesignRowWith(informes_alias, "INFORME", code);
}

// A subcategory whose category is blank gives an empty string, while an unknown one gives nullopt.
std::optional<std::string> SubcategoryCategory(std::string_view subcat_alias,
                                               std::string_view subcat) {
  std::string category;
  if (!DesignRowWith(subcat_alias, "SUBCAT", subcat, "CATEGORIA", &category)) return std::nullopt;
  return category;
}

bool DesignTableExists(std::string_view tablas_alias, std::string_view table) {
  return DesignRowWith(tablas_alias, "TABLA", table);
}

bool DesignHeaderExists(std::string_view cabeh_alias, std::string_view code) {
  return DesignRowWith(cabeh_alias, "COD", code);
}

std::string ReportText(const ReportFields& fields, std::string_view name) {
  const auto found = fields.find(name);
  return found == fields.end() ? std::string() : xb::AllTrim(found->second.TextOr());
}

}  // namespace reports
