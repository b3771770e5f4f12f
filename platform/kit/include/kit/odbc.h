// TOdbc: an ODBC connection (environment and connection handles, the connection text, the error
// list and the flags), and the ODBC calls it makes behind a seam: production loads ODBC32.dll at
// the first call; tests install a double. Statements reach the driver only prepared, with every
// value bound to its "?" marker: no value is ever written into a statement's text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/seam.h"

namespace kit {

// ODBC results: SQL_SUCCESS and SQL_SUCCESS_WITH_INFO are the good ones.
inline constexpr int kSqlSuccess = 0;
inline constexpr int kSqlSuccessWithInfo = 1;
inline constexpr int kSqlError = -1;
inline constexpr int kSqlAutoCommit = 102;  // SQL_AUTOCOMMIT / SQL_ATTR_AUTOCOMMIT
constexpr bool SqlSucceeded(int result) {
  return result == kSqlSuccess || result == kSqlSuccessWithInfo;
}

// A value bound to a statement's marker.
struct SqlParameter {
  enum class Kind { kNull, kText, kNumber, kLogical, kDate };
  Kind kind = Kind::kNull;
  std::string text;
  double number = 0;
  bool logical = false;
  int year = 0, month = 0, day = 0;

  static SqlParameter Null() { return {}; }
  static SqlParameter Text(std::string value) {
    return {.kind = Kind::kText, .text = std::move(value)};
  }
  static SqlParameter Number(double value) { return {.kind = Kind::kNumber, .number = value}; }
  static SqlParameter Logical(bool value) { return {.kind = Kind::kLogical, .logical = value}; }
  static SqlParameter Date(int y, int m, int d) {
    return {.kind = Kind::kDate, .year = y, .month = m, .day = d};
  }
  bool operator==(const SqlParameter&) const = default;
};

class OdbcApi {
 public:
  virtual ~OdbcApi() = default;
  virtual int AllocEnvironment(intptr_t* env) = 0;
  virtual int AllocConnection(intptr_t env, intptr_t* dbc) = 0;
  // SQLDriverConnect without prompting; `completed` receives the driver's completed text.
  virtual int DriverConnect(intptr_t dbc, const std::string& text, std::string* completed) = 0;
  virtual int SetConnectOption(intptr_t dbc, int option, uintptr_t value) = 0;
  // Prepares the statement, binds the values to its markers in order and executes it.
  virtual int Execute(intptr_t dbc, const std::string& statement,
                      const std::vector<SqlParameter>& values) = 0;
  virtual int EndTransaction(intptr_t env, intptr_t dbc, bool commit) = 0;
  // Disconnects and frees whichever of the two handles is not 0.
  virtual void Free(intptr_t env, intptr_t dbc) = 0;
  static OdbcApi& Production();
};

inline OdbcApi& CurrentOdbc() { return Seam<OdbcApi>::Get(); }

struct OdbcError {
  std::string text;
  int code = 0;
  bool operator==(const OdbcError&) const = default;
};

class TOdbc {
 public:
  TOdbc() = default;
  virtual ~TOdbc() { End(); }
  TOdbc(const TOdbc&) = delete;
  TOdbc& operator=(const TOdbc&) = delete;

  intptr_t hEnv = 0;
  intptr_t hDbc = 0;
  std::string cConnect;  // the connection text (the driver's completed text once connected)
  std::string cDsn;      // the data-source name
  std::vector<OdbcError> aErrors;
  bool lSuccess = false;
  bool lShowError = true;
  bool lAbort = false;
  bool lCsrDyn = false;
  bool lDateAsStr = false;

  // Runs the statement with its values bound; false (the error recorded) when it failed or
  // there is no connection.
  bool Execute(const std::string& statement, const std::vector<SqlParameter>& values = {});
  bool Commit();
  // Disconnects and frees the handles (nothing when not connected).
  void End();
  void NewError(std::string text, int code);
};

}  // namespace kit
