/*
 * Runs SQL through ODBC entry points looked up in ODBC32.dll at run time, so the program can start
 * without that DLL. TOdbc keeps the environment and connection handles, turns result codes into
 * true or false and collects failures in aErrors. The driver calls themselves sit in
 * ProductionOdbc, which takes the handles as integers. Calls must follow the handle order:
 * environment, connection on it, connect, then statements; Free undoes this in reverse.
 */
#include "kit/odbc.h"

#include <windows.h>

#include <sql.h>
#include <sqlext.h>

#include <memory>

namespace kit {
namespace {

// The entries of ODBC32.dll, loaded once at the first call.
struct OdbcEntries {
  HMODULE dll = nullptr;
  // Doubles as the flag for a complete set: null while dll is set means that an entry was missing.
  SQLRETURN(SQL_API* alloc)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*) = nullptr;
  SQLRETURN(SQL_API* free)(SQLSMALLINT, SQLHANDLE) = nullptr;
  SQLRETURN(SQL_API* set_env)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) = nullptr;
  SQLRETURN(SQL_API* connect)
  (SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*,
   SQLUSMALLINT) = nullptr;
  SQLRETURN(SQL_API* set_connect)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) = nullptr;
  SQLRETURN(SQL_API* prepare)(SQLHSTMT, SQLCHAR*, SQLINTEGER) = nullptr;
  SQLRETURN(SQL_API* bind)
  (SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT, SQLPOINTER,
   SQLLEN, SQLLEN*) = nullptr;
  SQLRETURN(SQL_API* execute)(SQLHSTMT) = nullptr;
  SQLRETURN(SQL_API* end_tran)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT) = nullptr;
  SQLRETURN(SQL_API* disconnect)(SQLHDBC) = nullptr;

  // While the DLL cannot be loaded, each call tries again. Once it is loaded the outcome is fixed,
  // and the module is kept.
  bool Loaded() {
    if (dll) return alloc != nullptr;
    dll = LoadLibraryA("ODBC32.dll");
    if (!dll) return false;
    Get(alloc, "SQLAllocHandle");
    Get(free, "SQLFreeHandle");
    Get(set_env, "SQLSetEnvAttr");
    Get(connect, "SQLDriverConnect");
    Get(set_connect, "SQLSetConnectAttr");
    Get(prepare, "SQLPrepare");
    Get(bind, "SQLBindParameter");
    Get(execute, "SQLExecute");
    Get(end_tran, "SQLEndTran");
    Get(disconnect, "SQLDisconnect");
    if (!alloc || !free || !set_env || !connect || !set_connect || !prepare || !bind || !execute ||
        !end_tran || !disconnect) {
      // Clearing one pointer disables the whole set, so no caller can run into a null entry
      // halfway through its work.
      alloc = nullptr;
    }
    return alloc != nullptr;
  }

 private:
  template <typename F>
  void Get(F& entry, const char* name) {
    // An entry the DLL does not export comes back as null, which Loaded checks after all lookups.
    entry = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
  }
};

OdbcEntries& Entries() {
  static OdbcEntries entries;
  return entries;
}

SQLHANDLE Handle(intptr_t h) { return reinterpret_cast<SQLHANDLE>(h); }

class ProductionOdbc final : public OdbcApi {
 public:
  // If the entries are not available *env is left as it was; after a failed allocation it is set
  // to 0.
  int AllocEnvironment(intptr_t* env) override {
    OdbcEntries& e = Entries();
    if (!e.Loaded()) return kSqlError;
    SQLHANDLE handle = SQL_NULL_HANDLE;
    const SQLRETURN result = e.alloc(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle);
    if (SQL_SUCCEEDED(result)) {
      // ODBC demands the version before a connection can be allocated on this environment; without
      // it SQLAllocHandle fails there.
      e.set_env(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    *env = reinterpret_cast<intptr_t>(handle);
    return result;
  }
  int AllocConnection(intptr_t env, intptr_t* dbc) override {
    OdbcEntries& e = Entries();
    if (!e.Loaded() || env == 0) return kSqlError;
    SQLHANDLE handle = SQL_NULL_HANDLE;
    const SQLRETURN result = e.alloc(SQL_HANDLE_DBC, Handle(env), &handle);
    *dbc = reinterpret_cast<intptr_t>(handle);
    return result;
  }
  int DriverConnect(intptr_t dbc, const std::string& text, std::string* completed) override {
    OdbcEntries& e = Entries();
    // The length is passed as a signed 16-bit number, so 32767 is the longest text that fits.
    if (!e.Loaded() || dbc == 0 || text.size() > 32767) return kSqlError;
    // The API takes a non-const pointer, so it gets a copy of the caller's text.
    std::string in = text;
    std::string out(1024, '\0');
    SQLSMALLINT length = 0;
    const SQLRETURN result =
        e.connect(Handle(dbc), nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                  static_cast<SQLSMALLINT>(in.size()), reinterpret_cast<SQLCHAR*>(out.data()),
                  static_cast<SQLSMALLINT>(out.size()), &length, SQL_DRIVER_NOPROMPT);
    if (completed && SQL_SUCCEEDED(result)) {
      // The driver reports the full length even if the text was cut. For 1500 characters and a
      // 1024-byte buffer the result is empty, not a cut connection string.
      out.resize(length >= 0 && static_cast<size_t>(length) < out.size()
                     ? static_cast<size_t>(length)
                     : 0);
      *completed = out;
    }
    return result;
  }
  int SetConnectOption(intptr_t dbc, int option, uintptr_t value) override {
    OdbcEntries& e = Entries();
    if (!e.Loaded() || dbc == 0) return kSqlError;
    return e.set_connect(Handle(dbc), option, reinterpret_cast<SQLPOINTER>(value), 0);
  }
  // Each call allocates, prepares, runs and frees its own statement. The first failing step stops
  // the work, and its code is the result; values are matched to the markers by position.
  int Execute(intptr_t dbc, const std::string& statement,
              const std::vector<SqlParameter>& values) override {
    OdbcEntries& e = Entries();
    if (!e.Loaded() || dbc == 0) return kSqlError;
    SQLHANDLE stmt = SQL_NULL_HANDLE;
    SQLRETURN result = e.alloc(SQL_HANDLE_STMT, Handle(dbc), &stmt);
    if (!SQL_SUCCEEDED(result)) return result;
    std::string text = statement;
    result = e.prepare(stmt, reinterpret_cast<SQLCHAR*>(text.data()),
                       static_cast<SQLINTEGER>(text.size()));
    // The bound buffers live until the statement has run.
    std::vector<SqlParameter> bound = values;
    // The vectors get their full size now because ODBC keeps the addresses of their elements until
    // execution; growing them later would move the elements.
    std::vector<SQLLEN> lengths(bound.size());
    std::vector<SQL_DATE_STRUCT> dates(bound.size());
    std::vector<unsigned char> bits(bound.size());
    for (size_t i = 0; i < bound.size() && SQL_SUCCEEDED(result); ++i) {
      SqlParameter& p = bound[i];
      // ODBC numbers parameter markers from 1.
      const auto marker = static_cast<SQLUSMALLINT>(i + 1);
      switch (p.kind) {
        case SqlParameter::Kind::kText:
          lengths[i] = static_cast<SQLLEN>(p.text.size());
          // The extra 1 keeps the column size above zero for empty text, which drivers may refuse.
          // The true byte count is in lengths[i]: "abc" has column size 4 and length 3.
          result = e.bind(stmt, marker, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, p.text.size() + 1,
                          0, p.text.data(), lengths[i], &lengths[i]);
          break;
        case SqlParameter::Kind::kNumber:
          // A null length pointer is enough for a fixed-size value that is not NULL.
          result = e.bind(stmt, marker, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &p.number,
                          0, nullptr);
          break;
        case SqlParameter::Kind::kLogical:
          bits[i] = p.logical ? 1 : 0;
          result =
              e.bind(stmt, marker, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &bits[i], 0, nullptr);
          break;
        case SqlParameter::Kind::kDate:
          dates[i] = {static_cast<SQLSMALLINT>(p.year), static_cast<SQLUSMALLINT>(p.month),
                      static_cast<SQLUSMALLINT>(p.day)};
          // The column size 10 is the length of a date written yyyy-mm-dd.
          result = e.bind(stmt, marker, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0,
                          &dates[i], 0, nullptr);
          break;
        case SqlParameter::Kind::kNull:
          // The indicator alone marks the value as NULL, so the data pointer may be null.
          lengths[i] = SQL_NULL_DATA;
          result = e.bind(stmt, marker, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                          &lengths[i]);
          break;
      }
    }
    if (SQL_SUCCEEDED(result)) result = e.execute(stmt);
    // Reached after a failed prepare or bind as well, so the statement handle does not leak.
    e.free(SQL_HANDLE_STMT, stmt);
    return result;
  }
  int EndTransaction(intptr_t env, intptr_t dbc, bool commit) override {
    (void)env;
    OdbcEntries& e = Entries();
    if (!e.Loaded() || dbc == 0) return kSqlError;
    // Ends the transaction of this connection only; others on the same environment are untouched.
    return e.end_tran(SQL_HANDLE_DBC, Handle(dbc), commit ? SQL_COMMIT : SQL_ROLLBACK);
  }
  // The order matters: ODBC refuses to free a handle that is still connected, or an environment
  // that still has connections.
  void Free(intptr_t env, intptr_t dbc) override {
    OdbcEntries& e = Entries();
    if (!e.Loaded()) return;
    if (dbc != 0) {
      e.disconnect(Handle(dbc));
      e.free(SQL_HANDLE_DBC, Handle(dbc));
    }
    if (env != 0) e.free(SQL_HANDLE_ENV, Handle(env));
  }
};

}  // namespace

OdbcApi& OdbcApi::Production() {
  static ProductionOdbc odbc;
  return odbc;
}

bool TOdbc::Execute(const std::string& statement, const std::vector<SqlParameter>& values) {
  if (hDbc == 0) {
    NewError("No connection", kSqlError);
    return false;
  }
  const int result = CurrentOdbc().Execute(hDbc, statement, values);
  if (!SqlSucceeded(result)) {
    NewError("Execute error from TOdbc:Execute()", result);
    return false;
  }
  return true;
}

// Without a connection this returns false and records nothing, unlike Execute, which adds an
// error.
bool TOdbc::Commit() {
  if (hDbc == 0) return false;
  const int result = CurrentOdbc().EndTransaction(hEnv, hDbc, true);
  if (!SqlSucceeded(result)) {
    NewError("Commit error from TOdbc:Commit()", result);
    return false;
  }
  return true;
}

// Setting both handles to 0 makes a second End do nothing and sends a later Execute down its "No
// connection" path.
void TOdbc::End() {
  if (hEnv == 0 && hDbc == 0) return;
  CurrentOdbc().Free(hEnv, hDbc);
  hEnv = 0;
  hDbc = 0;
}

void TOdbc::NewError(std::string text, int code) { aErrors.push_back({std::move(text), code}); }

}  // namespace kit
