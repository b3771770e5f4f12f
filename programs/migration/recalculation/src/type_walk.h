// The walk over one document type's headers: which headers are recalculated (all, the
// uncalculated ones, those without breakdown rows), the second pass over rectifying invoices,
// and the recalculation of one document found by its key.
#pragma once

#include <string>

#include "document_io.h"
#include "document_types.h"

namespace migration::recalculation {

// Where a walk shows how far it is: a text ("" keeps the current one), a position and a total.
class WalkMeter {
 public:
  virtual ~WalkMeter() = default;
  virtual void Set(double position, double total, const std::string& text) = 0;
  // There is work to show (a walk over the uncalculated headers found one).
  virtual void Show() {}
};

struct WalkOptions {
  bool all_documents = true;       // every header, calculated or not
  bool only_uncalculated = false;  // only the headers with LCALCULA false, in the order on it
  bool check_breakdown = false;    // also the calculated headers that have no breakdown row
};

// The company folder made current for a recalculation: CPATHDBF points at it, its parameters are
// loaded again from its Claves (LCLAVES) and the currency list from its Divisas; the previous data
// path comes back when it ends.
class CompanyScope {
 public:
  explicit CompanyScope(const std::string& folder);
  ~CompanyScope();
  CompanyScope(const CompanyScope&) = delete;
  CompanyScope& operator=(const CompanyScope&) = delete;
  const std::string& folder() const { return folder_; }
  const CompanyRules& rules() const { return rules_; }

 private:
  std::string kept_path_;
  std::string folder_;  // with a trailing "\"
  CompanyRules rules_;
};

// Walks one type in the company of `scope`. A table that does not open is recorded as a skipped
// step and the type is left alone.
void WalkType(const DocumentType& type, const CompanyScope& scope, const WalkOptions& options,
              WalkMeter& meter);

// Recalculates the one header of the type with that series (ignored for number-only keys) and
// number. A rectifying invoice's differences use its originals valued afresh. False when the
// tables do not open or no such document exists.
bool RecalculateDocument(const DocumentType& type, const CompanyScope& scope,
                         const std::string& series, double number);

// The clamps recorded by every walk.
valuation::ClampLog& WalkClamps();

}  // namespace migration::recalculation
