// The texts the designer shows for the column kinds and the page-header element kinds.
#include "reports/dictionary_codes.h"

#include <array>

namespace reports {
namespace {

// Turns the number of a column kind or a header element into its Spanish text, using two fixed
// tables and one shared lookup.
constexpr std::array<std::string_view, 9> kColumnKinds = {
    "Campo de la tabla maestra.", "Dato de una tabla auxiliar.", "Expresión de la tabla maestra.",
    "Columna calculada.",         "Columna acumulada.",          "Expresión de la tabla maestra.",
    "Campo de la tabla maestra.", "Dato de una tabla auxiliar.", "Columna de expresión de grupo."};

constexpr std::array<std::string_view, 11> kHeaderElements = {
    "Texto",  "Línea/Cuadro",  "Bitmap - imagen", "Código empresa",      "Nombre empresa",
    "Página", "Fecha emisión", "Título listado",  "Condiciones listado", "Nombre de usuario",
    ""};

template <size_t N>
std::string_view Nth(const std::array<std::string_view, N>& texts, int n) {
  // Kinds count from 1 and the arrays from 0. With nine texts, 1 reads texts[0] and 9 reads
  // texts[8], while 0 and 10 give an empty view instead of reading outside the array.
  return n >= 1 && n <= static_cast<int>(N) ? texts[n - 1] : std::string_view{};
}

}  // namespace

std::string_view ColumnKindDescription(int kind) { return Nth(kColumnKinds, kind); }

std::string_view HeaderElementName(int kind) { return Nth(kHeaderElements, kind); }

}  // namespace reports
