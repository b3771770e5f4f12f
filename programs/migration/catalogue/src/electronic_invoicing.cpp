// Electronic-invoicing formats: the origin's by name, then the manual and CECA platform rows
// of origins before the 2009 nations table, and the signed Facturae formats of older origins.
#include <string>
#include <utility>
#include <vector>

#include "migration/einvoicing_platform.h"
#include "migration/master_files.h"
#include "migration/table_lookups.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using Values = std::vector<std::pair<const char*, xb::Value>>;

// Blanks around the stored code are trimmed before the comparison, which is otherwise exact and
// case-sensitive: "CECA  " matches "CECA", "ceca" does not.
bool IsCode(xb::WorkArea& formats, std::string_view code) {
  return xb::AllTrim(FieldValue(formats, "CCODIGO").TextOr()) == code;
}

void DeleteCode(xb::WorkArea& formats, std::string_view code) {
  for (formats.GoTop(); !formats.Eof(); formats.Skip()) {
    if (IsCode(formats, code)) formats.Delete();
  }
}

void Put(xb::WorkArea& formats, const Values& values) {
  for (const auto& [field, value] : values) FieldPut(formats, field, value);
}

// Each row of the code takes the values.
void Replace(xb::WorkArea& formats, std::string_view code, const Values& values) {
  for (formats.GoTop(); !formats.Eof(); formats.Skip()) {
    if (IsCode(formats, code)) Put(formats, values);
  }
}

// The values shared by the Facturae formats; description, XML format and signing flag vary.
// CCODIGO is not among them, so a row keeps its code. Despite the name, the result is unsigned
// when `sign` is false, as for FACTURAE32.
Values SignedFacturae(const char* description, int xml_format, bool sign) {
  return {{"CDESCRIP", xb::Value(description)},
          {"LACTIVO", xb::Value(true)},
          {"NSISTEMAEN", xb::Value(1)},
          {"LENVPLATAF", xb::Value(false)},
          {"CWEB", xb::Value("")},
          {"LEMPAQUETA", xb::Value(false)},
          {"NFORMATO", xb::Value(1)},
          {"NFORMATXML", xb::Value(xml_format)},
          {"LSISTEMA", xb::Value(true)},
          {"CDIRPLAT", xb::Value("")},
          {"NTIEMPOESP", xb::Value(0)},
          {"LUNICOFICH", xb::Value(false)},
          {"LFIRMARXAD", xb::Value(sign)}};
}

// Runs after the fill, on the rows just brought from the origin. The three profile flags are
// tested independently, so one origin can take several of the corrections.
void UpdateFormats(const StepContext& context) {
  const OriginProfile& profile = context.run.profile;
  xb::WorkArea& formats = *context.destination;
  if (!profile.lNacIso2009) {
    bool has_caixa = false;
    for (formats.GoTop(); !formats.Eof() && !has_caixa; formats.Skip())
      has_caixa = IsCode(formats, "LACAIXA");
    if (has_caixa) {
      // The old MANUAL rows must go before LACAIXA is renamed to MANUAL; in the reverse order the
      // renamed row would be deleted with them. Without a LACAIXA row, an existing MANUAL row
      // stays as it is.
      DeleteCode(formats, "MANUAL");
      Replace(
          formats, "LACAIXA",
          {{"CCODIGO", xb::Value("MANUAL")}, {"CDESCRIP", xb::Value("Envío plataforma manual")}});
    }
    // Deleting first keeps a CECA row from the origin from standing beside the new one. Unlike the
    // LACAIXA change, this happens whether or not the origin had the code.
    DeleteCode(formats, "CECA");
    if (formats.AppendBlank()) {
      Put(formats, {{"CCODIGO", xb::Value("CECA")},
                    {"CDESCRIP", xb::Value("Envío plataforma CECA")},
                    {"LACTIVO", xb::Value(true)},
                    {"NSISTEMAEN", xb::Value(3)},
                    {"LENVPLATAF", xb::Value(true)},
                    {"CWEB", xb::Value(CecaPlatformWeb())},
                    {"LEMPAQUETA", xb::Value(true)},
                    {"NFORMATO", xb::Value(1)},
                    {"NFORMATXML", xb::Value(2)},
                    {"LSISTEMA", xb::Value(true)},
                    {"CDIRPLAT", xb::Value(CecaPlatformService())},
                    {"NTIEMPOESP", xb::Value(10)},
                    {"LUNICOFICH", xb::Value(true)}});
    }
  }
  // Replace changes rows that already have the code and adds none, so an origin without XADES or
  // FACTURAE32 does not gain that format here.
  if (!profile.lDesde2010)
    Replace(formats, "XADES", SignedFacturae("Facturae 3.1 firmado", 2, true));
  if (!profile.lDesde2011) Replace(formats, "FACTURAE32", SignedFacturae("Facturae 3.2", 3, false));
}

}  // namespace

// The step is conditional on the origin holding FormElec.dbf. UpdateFormats is its post-step
// because it searches and corrects the appended rows.
bool ConvertElectronicInvoicing(const StepContext& context) {
  return RunTableStep({.table = "FormElec",
                       .tags = {{"cCodigo", "cCodigo"}, {"cDescrip", "Upper( cDescrip )"}},
                       .pattern = Pattern::ZA,
                       .step_if = OriginHas("FormElec.dbf"),
                       .after = {UpdateFormats}},
                      context);
}

}  // namespace migration
