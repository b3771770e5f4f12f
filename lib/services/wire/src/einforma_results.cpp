/*
 * Turns a service result into a message and session flags by table lookup. EInformaResult first
 * reduces the text to its selecting part; code 0 then succeeds without the table, while other
 * codes are told apart by that text alone, falling back to the last row. The table is constant, so
 * calls share no changing state.
 */
#include "services/einforma_results.h"

#include <array>

namespace services {
namespace {

// One failure row. Its text must match whole, so "FAC_SGC_1" does not catch "FAC_SGC_1001". Rows
// that leave out the last two fields neither allow a retry nor end the session.
struct EInformaRow {
  std::string_view text;
  std::string_view message;
  std::optional<bool> loggedIn;
  bool canRetry = false;
  bool endsSession = false;
};

constexpr std::string_view kNotAvailable = "Información no disponible.";
constexpr std::string_view kInterrupted = "Servicio temporalmente interrumpido.";

// The fallback must stay last, because the lookup takes back() for it. Keep the count equal to the
// rows: a larger one would append an empty row, which would then become the fallback.
const std::array<EInformaRow, 24> kEInformaRows{{
    {"FAC_SGC_1001", "Usuario bloqueado.", false},
    {"FAC_SGC_1013", "Usuario dado de baja.", false},
    {"FAC_SGC_1023", "Promoción caducada.", std::nullopt},
    {"FAC_SGC_1000", "Acceso denegado.", false},
    {"FAC_SGC_1", kInterrupted, false},
    {"FAC_SGC_1016", "Saldo promocional insuficiente.", true},
    {"FAC_SGC_1022", "Límite de crédito excedido.", true},
    {"FAC_SGC_1019", "Sesión caducada.", false, false, true},
    {"FAC_SGC_1006", "Saldo insuficiente.", true},
    {"DATA_0", kNotAvailable, true, true},
    {"DATA_101", "Información no disponible o cif no válido.", true},
    {"DATA_301", kNotAvailable, true},
    {"DATA_500", kInterrupted, true},
    {"DATA_501", kInterrupted, true},
    {"2", kNotAvailable, false},
    {"3", "Error en la Conexión internet.", false},
    {"4", kNotAvailable, false},
    {"5", kNotAvailable, true},
    {"6", "Pérdida de Sesión.", false, false, true},
    {"7", "Versión de producto no compatible con Trazmen.", true},
    {"8", kNotAvailable, true},
    {"9", "Información no disponible por el sector de actividad al que pertenece.", true},
    {"10", "Información no disponible, empresa extinguida.", true},
    {"", "No se ha podido acceder a la información solicitada.", false},  // any other
}};

// Cutting at the zero byte comes first, so that blanks before it are trimmed too: "DATA_0 "
// followed by a zero byte and leftovers gives "DATA_0".
std::string_view SelectingText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

EInformaOutcome EInformaResult(EInformaOperation operation, int code, std::string_view resultText) {
  const std::string_view text = SelectingText(resultText);
  if (code == 0) {
    EInformaOutcome outcome{.loggedIn = true, .canContinue = true, .canRetry = true};
    if (operation == EInformaOperation::kCost && text == "FAC_SGC_1007") {
      outcome.message = "Producto ya consumido en las 24 horas. Coste 0.";
    }
    return outcome;
  }
  const EInformaRow* row = &kEInformaRows.back();
  for (const EInformaRow& candidate : kEInformaRows) {
    if (!candidate.text.empty() && candidate.text == text) {
      row = &candidate;
      break;
    }
  }
  return {.message = std::string(row->message),
          .loggedIn = row->loggedIn,
          .canContinue = false,
          .canRetry = row->canRetry,
          .endsSession = row->endsSession};
}

}  // namespace services
