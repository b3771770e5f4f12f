/*
 * Supplies the texts that identify the product. Name, edition and release number come from a
 * product record obtained through a replaceable link, while the table version is read separately
 * from the version table. Missing data leads to empty texts, not to an error.
 */
#include "base/product_info.h"

#include <cstdio>

#include "tables/version_table.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"
#include "xbase/value.h"

namespace base {

ProductRecordLink& ProductRecordLink::Production() {
  static ProductRecordLink none;
  return none;
}

std::optional<ProductRecord> ProductRecordNow() {
  return kit::Seam<ProductRecordLink>::Get().Record();
}

std::string CVERSIONEX() {
  std::string text;
  WithVersionTable([&text](xb::WorkArea& version) {
    // The text stays empty when the field does not exist or the table has no current record.
    const int field = version.FieldPos("VERSION");
    if (field > 0 && !version.Eof()) text = xb::AllTrim(version.FieldGet(field).TextOr());
  });
  return text;
}

ProductTexts _AINFO() {
  const std::optional<ProductRecord> record = ProductRecordNow();
  if (!record) return {};
  ProductTexts texts{.name = record->product_name, .line = record->edition_name};
  // The edition line ends in " Educativa alumno." for a student and " Educativa." otherwise.
  if (record->educational)
    texts.line += std::string(" Educativa") + (record->student ? " alumno." : ".");
  char version[32];
  // The stored year counts from 2004: nAnno 19 with nRelease 3 gives "2023.03".
  std::snprintf(version, sizeof version, "%04d.%02d", 2004 + record->nAnno, record->nRelease);
  texts.version = version;
  return texts;
}

void RegisterProductInfoFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CVERSIONEX", &CVERSIONEX);
  registry.Register("_AINFO", [](std::span<const xb::Value>) {
    const ProductTexts texts = _AINFO();
    xb::Value list = xb::Value::NewArray();
    // Callers read the array by position, so the order name, line, version must stay.
    for (const std::string* text : {&texts.name, &texts.line, &texts.version}) {
      list.AsArray()->push_back(*text);
    }
    return list;
  });
}

std::string PRODUCTNAME(const std::string&, const std::string&) { return "Wendric"; }

}  // namespace base
