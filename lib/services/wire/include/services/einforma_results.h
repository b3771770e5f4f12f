// How the online company-information service's answers are taken: the flags and the message of
// each result, by operation and result code, and the session's end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// The client library's operations, numbered as the result handling knows them.
enum class EInformaOperation {
  kConnect = 1,
  kCost = 2,
  kFiscalData = 3,
  kRisk = 4,
  kSearchTaxId = 5,
  kSearchName = 6,
};

struct EInformaOutcome {
  std::string message;           // "" when the result has none
  std::optional<bool> loggedIn;  // unset: unchanged
  bool canContinue = false;
  bool canRetry = false;
  bool endsSession = false;  // the session is no longer valid
  bool operator==(const EInformaOutcome&) const = default;
};

// The outcome of result `code` of the operation; `resultText` is the text that selects the row
// (the first value for cost and fiscal data, else the result text), cut at its first zero byte
// and trimmed here.
EInformaOutcome EInformaResult(EInformaOperation operation, int code, std::string_view resultText);

}  // namespace services
