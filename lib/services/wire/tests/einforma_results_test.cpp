// The result handling of the online company-information client, one row per case, and the
// reading of the client library's buffers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/buffer_text.h"
#include "services/einforma_results.h"

namespace services {
namespace {

using Op = EInformaOperation;

// Each row gives the operation, the return code and the library's text, with the whole outcome
// expected. The operation matters by itself: code 0 with "FAC_SGC_1007" brings a message for kCost
// and none for kFiscalData.
TEST(EInformaResults, EveryRowOfTheTable) {
  // The two messages that several rows share; the others are spelled out in their row.
  const std::string na = "Información no disponible.";
  const std::string down = "Servicio temporalmente interrumpido.";
  const struct {
    Op op;
    int code;
    // A std::string, not a char pointer, so that a row can hold a zero byte: the one built with
    // length 24 has 15 characters, the zero and 8 fillers.
    std::string text;
    // Filled by position: the message, a value that may be unset (the "FAC_SGC_1023" row), then
    // three flags. Swapping two flags in the type would still compile and change what every row
    // means. "DATA_0" is the only row where the first two of these flags differ, so it alone tells
    // them apart.
    EInformaOutcome outcome;
  } cases[] = {
      {Op::kConnect, 0, "FAC_SGC_1001", {"", true, true, true, false}},
      {Op::kCost,
       0,
       "FAC_SGC_1007",
       {"Producto ya consumido en las 24 horas. Coste 0.", true, true, true, false}},
      {Op::kFiscalData, 0, "FAC_SGC_1007", {"", true, true, true, false}},
      {Op::kConnect, 1, "FAC_SGC_1001", {"Usuario bloqueado.", false, false, false, false}},
      {Op::kConnect, 1, "FAC_SGC_1013", {"Usuario dado de baja.", false, false, false, false}},
      {Op::kCost, 1, "FAC_SGC_1023", {"Promoción caducada.", std::nullopt, false, false, false}},
      {Op::kConnect, 1, "FAC_SGC_1000", {"Acceso denegado.", false, false, false, false}},
      {Op::kConnect, 1, "FAC_SGC_1", {down, false, false, false, false}},
      {Op::kCost,
       1,
       "FAC_SGC_1016",
       {"Saldo promocional insuficiente.", true, false, false, false}},
      {Op::kCost, 1, "FAC_SGC_1022", {"Límite de crédito excedido.", true, false, false, false}},
      {Op::kRisk, 1, "FAC_SGC_1019", {"Sesión caducada.", false, false, false, true}},
      {Op::kCost, 1, "FAC_SGC_1006", {"Saldo insuficiente.", true, false, false, false}},
      {Op::kFiscalData, 1, "DATA_0", {na, true, false, true, false}},
      {Op::kFiscalData,
       1,
       "DATA_101",
       {"Información no disponible o cif no válido.", true, false, false, false}},
      {Op::kFiscalData, 1, "DATA_301", {na, true, false, false, false}},
      {Op::kFiscalData, 1, "DATA_500", {down, true, false, false, false}},
      {Op::kFiscalData, 1, "DATA_501", {down, true, false, false, false}},
      {Op::kSearchTaxId, 2, "2", {na, false, false, false, false}},
      {Op::kSearchTaxId, 3, "3", {"Error en la Conexión internet.", false, false, false, false}},
      {Op::kSearchTaxId, 4, "4", {na, false, false, false, false}},
      {Op::kSearchTaxId, 5, "5", {na, true, false, false, false}},
      {Op::kSearchName, 6, "6", {"Pérdida de Sesión.", false, false, false, true}},
      {Op::kSearchName,
       7,
       "7",
       {"Versión de producto no compatible con Trazmen.", true, false, false, false}},
      {Op::kSearchName, 8, "8", {na, true, false, false, false}},
      {Op::kSearchName,
       9,
       "9",
       {"Información no disponible por el sector de actividad al que pertenece.", true, false,
        false, false}},
      {Op::kSearchName,
       10,
       "10",
       {"Información no disponible, empresa extinguida.", true, false, false, false}},
      {Op::kConnect,
       -1,
       "OTRA_COSA",
       {"No se ha podido acceder a la información solicitada.", false, false, false, false}},
      {Op::kConnect,
       -1,
       "",
       {"No se ha podido acceder a la información solicitada.", false, false, false, false}},
      // The text is trimmed and cut at its first zero byte: the "z" filler after it is ignored.
      {Op::kConnect,
       1,
       std::string("  FAC_SGC_1019 \0zzzzzzzz", 24),
       {"Sesión caducada.", false, false, false, true}},
      {Op::kConnect,
       1,
       "FAC_SGC_1019zz",
       {"No se ha podido acceder a la información solicitada.", false, false, false, false}},
  };
  for (const auto& c : cases) {
    // The outcome is compared as a whole. The label prints the operation as a number and the text
    // through c_str(), which stops at a zero byte and so leaves the filler out.
    EXPECT_EQ(EInformaResult(c.op, c.code, c.text), c.outcome)
        << static_cast<int>(c.op) << " " << c.code << " " << c.text.c_str();
  }
}

TEST(EInformaResults, BuffersReadToTheFirstZeroOrTheirEnd) {
  // The filler after the zero is not zero itself, so reading too far would show in the result.
  const char filled[8] = {'2', '\0', 'z', 'z', 'z', 'z', 'z', 'z'};
  EXPECT_EQ(TextOfBuffer(filled), "2");
  // No terminator here: the array's size alone ends the read, and looking for a zero would run
  // past the end.
  const char full[6] = {'z', 'z', 'z', 'z', 'z', 'z'};
  EXPECT_EQ(TextOfBuffer(full), "zzzzzz");
  // A zero in the first byte means an empty text, whatever follows it.
  const char empty[4] = {'\0', 'z', '\0', 'z'};
  EXPECT_EQ(TextOfBuffer(empty), "");
  // A null pointer gives an empty text even with a length of 10.
  EXPECT_EQ(TextOfBuffer(nullptr, 10), "");
  // The length given wins over the literal's own terminator, so the "c" is left out.
  EXPECT_EQ(TextOfBuffer("abc", 2), "ab");
}

}  // namespace
}  // namespace services
