// The running product's identity as the captions show it: the version of the installation's
// version table (CVERSIONEX) and the three caption texts (_AINFO), built from the product record.
// The record is reached through a link that the product's start-up installs; the update programs
// install none, so the link answers "no record" and the texts are empty (callers tolerate them).
#pragma once

#include <optional>
#include <string>

#include "kit/seam.h"
#include "xbase/registry_fwd.h"

namespace base {

// The process-wide record that describes the running product. The product's start-up fills it,
// including the names of the product and its edition (the maker's names live with the product).
struct ProductRecord {
  int nProducto = 0;       // product number
  int nLineaProducto = 0;  // product line (edition) number
  int nAnno = 0;           // product year as an offset from 2004
  int nRelease = 0;        // release within the year
  int nExecMode = 0;       // execution mode
  int nProcessID = 0;      // process id the panel knows the application by
  std::string cClave;      // the product's identifying text
  std::string cFullExePath;
  std::string cMainExePath;
  std::string product_name;  // for captions: "" when the product has none
  std::string edition_name;  // the product line's name
  bool educational = false;  // an educational edition ...
  bool student = false;      // ... in its students' form
};

class ProductRecordLink {
 public:
  virtual ~ProductRecordLink() = default;
  // The running product's record; none until a product installs a link.
  virtual std::optional<ProductRecord> Record() const { return std::nullopt; }
  static ProductRecordLink& Production();
};

// The record through the installed link (kit::Seam<ProductRecordLink>).
std::optional<ProductRecord> ProductRecordNow();

// CVERSIONEX: the trimmed VERSION of the version table's first record; "" when the table cannot
// be opened (or lacks the field, or has no record).
std::string CVERSIONEX();

struct ProductTexts {
  std::string name;     // product name
  std::string line;     // product line: the edition's name, + " Educativa" + (" alumno." or ".")
  std::string version;  // year (2004 + nAnno) + "." + the release as two digits ("2012.06")
};
// _AINFO: the caption texts of the product record; three empty texts without a record.
ProductTexts _AINFO();

// PRODUCTNAME: the product's name the update programs' dialog shows for the installation of root
// and its version table: "Wendric", whatever the table holds.
std::string PRODUCTNAME(const std::string& root, const std::string& table);

// Registers CVERSIONEX and _AINFO (a list of the three texts).
void RegisterProductInfoFunctions(xb::FunctionRegistry& registry);

}  // namespace base
