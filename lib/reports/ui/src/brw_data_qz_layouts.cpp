// The column layouts of the dictionary lists, chosen by the list name, and the plain listing's
// columns and cell texts.
#include <algorithm>
#include <array>

#include "base/named_fields.h"
#include "controls/browse_bitmaps.h"
#include "controls/browse_range.h"
#include "reports_ui/brw_data_qz.h"
#include "controls/row_paint.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/picture.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// The position gives the list number, "Tablas" 1 and "Subcategorias" 15. The cases of BrwLayout
// and the slots of open lists rest on it, so a name must not change place.
constexpr std::array<std::string_view, 15> kBrwListNames{
    "Tablas",     "Campos",    "Indices",  "Relaciones",  "Expresiones",
    "Entornos",   "Informes",  "Columnas", "Condiciones", "Iniciales",
    "Categorias", "Cabeceras", "Graficos", "GrafCat",     "Subcategorias"};

xb::Value BrwFieldOf(const std::string& alias, const char* field) {
  // The area is looked up at each call, so a cell reads the current record. A closed area or a
  // missing field gives an empty text, not an error.
  xb::WorkArea* area = xb::AreaOf(alias);
  return area == nullptr ? xb::Value("") : base::FieldValueOr(*area, field, xb::Value(""));
}

// A text column of a field.
BrwColumn BrwText(const std::string& alias, const char* header, const char* field, int width) {
  // The alias is copied into the function but the field name is kept as a pointer, so it must be a
  // literal or live as long as the column. The last member stays empty: this is no mark column,
  // and the listing prints the cell itself.
  return {header, width, [alias, field] { return BrwFieldOf(alias, field); }, {}};
}

// A number column shown with a picture.
BrwColumn BrwNumber(const std::string& alias, const char* header, const char* field, int width,
                    const char* picture) {
  // The value is turned into text here, so the browse receives a finished string: 7 with "@E 999"
  // becomes "  7". A value that is not a number counts as 0. The picture is kept as a pointer,
  // like the field name.
  return {header,
          width,
          [alias, field, picture] {
            return xb::Value(xb::Transform(BrwFieldOf(alias, field).NumberOr(0), picture));
          },
          {}};
}

// A mark column: the bitmap "Activo" when the test holds, else "NoActivo".
BrwColumn BrwMark(const char* header, std::function<bool()> on) {
  // The test is stored twice: inside the cell function, where it picks the bitmap, and as the
  // column's mark, from which BrwListingText prints a word in place of the picture.
  return {header, 16,
          [on] { return controls::XLOADBITMAP(nullptr, xb::Value(on() ? "Activo" : "NoActivo")); },
          on};
}

}  // namespace

// Blanks around the title and its case do not matter: " informes " gives 7. A title that matches
// no name gives 0.
int BrwListNumber(std::string_view title) {
  const std::string wanted = xb::Upper(xb::AllTrim(title));
  for (size_t i = 0; i < kBrwListNames.size(); ++i) {
    if (xb::Upper(kBrwListNames[i]) == wanted) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The columns are built anew at each call, bound to the alias but not to a record. A number
// without a case, 0 among them, gives no columns.
std::vector<BrwColumn> BrwLayout(int list, const std::string& alias) {
  // The mark functions below capture this name by value, which copies the text, so they stay valid
  // after the caller's string is gone.
  const std::string& a = alias;
  switch (list) {
    case 1:
      return {BrwText(a, "Tabla", "TABLA", 80), BrwText(a, "Ruta", "RUTA", 150),
              BrwText(a, "Fichero", "FICHERO", 100), BrwText(a, "Descripción", "DESCRIPC", 250),
              BrwText(a, "Visible", "VISIBLE", 40)};
    // The mark here compares a text field, trimmed, with a capital "S"; any other content shows as
    // not active.
    case 2:
      return {
          BrwMark("Selec.", [a] { return xb::AllTrim(BrwFieldOf(a, "VISIBLE").TextOr()) == "S"; }),
          BrwText(a, "Tabla", "TABLA", 80),
          BrwNumber(a, "Orden", "ORDEN", 40, "@E 999"),
          BrwText(a, "Campo", "CAMPO", 100),
          BrwText(a, "Tipo", "TIPO", 30),
          BrwNumber(a, "Longitud", "LONGITUD", 50, "@E 999"),
          BrwNumber(a, "Decimales", "DECIMAL", 50, "@E 999"),
          BrwText(a, "Descripción", "DESCRIPC", 250),
          BrwText(a, "Máscara", "MASCARA", 120)};
    case 3:
      return {BrwText(a, "Tabla", "TABLA", 80), BrwNumber(a, "Orden", "ORDEN", 40, "@E 99"),
              BrwText(a, "Tag", "TAG", 100), BrwText(a, "Expresión", "EXPRESION", 250),
              BrwText(a, "Descripción", "DESCRIPC", 250)};
    case 4:
      return {BrwText(a, "Tabla Maestra", "TABORIGEN", 90),
              BrwText(a, "Exp. Búsqueda", "EXPBUSCAR", 200),
              BrwText(a, "Tabla Destino", "TABDESTINO", 90),
              BrwText(a, "Indice", "INDDESTINO", 100), BrwText(a, "Descripción", "DESCRIPC", 250)};
    case 5:
      return {BrwText(a, "Nombre", "CODIGO", 90), BrwText(a, "Tabla", "TABLA", 90),
              BrwText(a, "Descripción", "DESCRIPC", 300)};
    case 6:
      return {BrwText(a, "Código", "ENTORNO", 90), BrwNumber(a, "Entorno", "ORDEN", 50, "@E 999"),
              BrwText(a, "Tabla principal", "TABLA", 100),
              BrwText(a, "Descripción", "DESCRIPC", 300)};
    case 7:
      return {BrwText(a, "Informe", "INFORME", 90), BrwText(a, "Categoría", "CATEGORIA", 70),
              BrwText(a, "Tabla maestra", "TABLAMAST", 100),
              BrwText(a, "Descripción", "DESCRIPC", 300)};
    case 10:
      return {BrwNumber(a, "Orden", "ORDEN", 40, "@E 9"), BrwText(a, "Función", "FUNCION", 250),
              BrwText(a, "Descripción", "DESCRIPC", 250)};
    case 11:
      return {BrwText(a, "Título", "CATEGORIA", 70), BrwText(a, "Descripción", "DESCRIPC", 300),
              BrwText(a, "Tipo", "INFDOC", 40)};
    // This mark reads a logical field instead.
    case 12:
      return {BrwMark("A.",
                      [a] {
                        // The type is tested first because BrwFieldOf gives an empty text when the
                        // area or the field is missing, and that must count as not active.
                        return BrwFieldOf(a, "ACTIVO").IsLogical() &&
                               BrwFieldOf(a, "ACTIVO").AsLogical();
                      }),
              BrwText(a, "Código", "COD", 50), BrwText(a, "Descripción", "DESCRIP", 300),
              BrwNumber(a, "Inicio impresión", "POSICION", 90, "@E 999.9")};
    case 13:
      return {BrwText(a, "Código", "CODIGO", 90), BrwText(a, "Categoría", "CATEGORIA", 90),
              BrwText(a, "Descripción", "DESCRIPC", 300)};
    case 14:
      return {BrwText(a, "Código", "CODIGO", 90), BrwText(a, "Descripción", "DESCRIPC", 300)};
    case 15:
      return {BrwText(a, "Código", "SUBCAT", 70), BrwText(a, "Descripción", "DESCRIPC", 300),
              BrwText(a, "Categoria", "CATEGORIA", 70)};
    default:
      return {};
  }
}

// Turns the browse's pixel widths into widths in characters for the listing. With a letter of 8
// pixels a column of 250 gets 31 characters, one of 80 gets 10 and a mark column of 16 gets 2.
std::vector<BrwListingColumn> BrwListingColumns(const std::vector<std::string>& headers,
                                                const std::vector<int>& widths, int letter_width) {
  std::vector<BrwListingColumn> columns;
  // The longer of the two lists counts, so a header without a width or a width without a header
  // still makes a column.
  const size_t count = std::max(headers.size(), widths.size());
  for (size_t i = 0; i < count; ++i) {
    // A missing or zero width counts as 80 pixels, and a letter that could not be measured as 8;
    // this also keeps the division away from zero. The result is at least 1 character.
    const int pixels = i < widths.size() && widths[i] > 0 ? widths[i] : 80;
    const int letter = letter_width > 0 ? letter_width : 8;
    columns.push_back(
        {i < headers.size() ? headers[i] : std::string(" "), std::max(1, pixels / letter)});
  }
  return columns;
}

std::string BrwListingText(const xb::Value& cell, const std::function<bool()>& mark) {
  // The mark comes first, as the cell of such a column is a bitmap that would otherwise print as
  // nothing.
  if (mark) return mark() ? "Sí" : "No";
  if (controls::IsBitmapDescriptor(cell)) return "";
  return controls::CellText(cell);
}

}  // namespace reports_ui
