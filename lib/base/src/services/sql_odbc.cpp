/*
 * Builds ODBC connections for several kinds of data source and runs parameterised SQL and a record
 * clean-up on folders of DBF tables. The factory functions fill in a CSqlOdbc, and Connect turns
 * those fields into a connection string and opens the handles. INSERTINTO reads both table
 * structures through work areas, composes a statement with placeholders and passes it to
 * EXECUTECOMMAND, which opens a folder connection for that one statement. Names are checked and
 * put into the SQL text, while values travel as parameters. The clean-up works on a table opened
 * exclusively and uses no ODBC.
 */
#include "base/sql_odbc.h"

#include <cctype>

#include "base/receipt_lookups.h"
#include "base/table_access.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// The fields must be set before Connect, since ConnectionText reads them. The object is returned
// even when connecting fails, so the caller has to look at lSuccess.
std::unique_ptr<CSqlOdbc> Connected(int kind, std::string server, std::string database,
                                    std::string user, std::string password,
                                    std::string connect = {}, std::string folder = {}) {
  auto odbc = std::make_unique<CSqlOdbc>();
  odbc->nTypeDataBase = kind;
  odbc->cServer = std::move(server);
  odbc->cDataBase = std::move(database);
  odbc->cSession = std::move(user);
  odbc->cPassword = std::move(password);
  odbc->cConnect = std::move(connect);
  odbc->cPathHB = std::move(folder);
  odbc->Connect();
  return odbc;
}

// The structure and record count of a DBF table, read without writing anything.
struct TableFacts {
  // Tells a table that could not be opened from one that was opened and has no records; INSERTINTO
  // treats the two differently.
  bool read = false;
  std::vector<xb::DbfFieldSpec> fields;
  uint32_t records = 0;
};

TableFacts ReadTable(const std::string& path) {
  TableFacts facts;
  const xb::AreaGuard keep;
  // The table is opened in a free area, so no table already open is replaced; 0 means that no area
  // is left, and the facts come back unread.
  const int free = xb::Areas().FirstFree();
  if (free == 0) return facts;
  xb::WorkArea& area = xb::Areas().Area(free);
  if (!area.Use(path, {.alias = "SQLFACTS", .shared = true, .read_only = true})) return facts;
  facts.read = true;
  facts.fields = area.Struct();
  facts.records = area.RecCount();
  area.Close();
  return facts;
}

// The value for a destination column that has no default: zero, false or empty text by field type,
// but NULL for a date, which has no blank value among these parameters.
kit::SqlParameter BlankOf(char type) {
  switch (std::toupper(static_cast<unsigned char>(type))) {
    case 'N':
    case 'F':
      return kit::SqlParameter::Number(0);
    case 'L':
      return kit::SqlParameter::Logical(false);
    case 'D':
      return kit::SqlParameter::Null();
    default:
      return kit::SqlParameter::Text("");
  }
}

}  // namespace

std::unique_ptr<CSqlOdbc> CSqlOdbc::Def(std::string text) {
  return Connected(kText, "", "", "", "", std::move(text));
}

std::unique_ptr<CSqlOdbc> CSqlOdbc::User(std::string driver) {
  return Connected(kDriver, "", "", "", "", "DRIVER=" + driver + ";");
}

std::unique_ptr<CSqlOdbc> CSqlOdbc::SQLServer(std::string server, std::string database,
                                              std::string user, std::string password) {
  return Connected(kSqlServer, std::move(server), std::move(database), std::move(user),
                   std::move(password));
}

std::unique_ptr<CSqlOdbc> CSqlOdbc::SQLInterbase(std::string server, std::string database,
                                                 std::string user, std::string password) {
  return Connected(kInterbase, std::move(server), std::move(database), std::move(user),
                   std::move(password));
}

std::unique_ptr<CSqlOdbc> CSqlOdbc::QelbODBC(std::string dsn, std::string user,
                                             std::string password) {
  auto odbc = std::make_unique<CSqlOdbc>();
  odbc->nTypeDataBase = kDataSource;
  odbc->cDsn = std::move(dsn);
  odbc->cSession = std::move(user);
  odbc->cPassword = std::move(password);
  odbc->Connect();
  return odbc;
}

std::unique_ptr<CSqlOdbc> CSqlOdbc::SQLOsmarin(std::string folder) {
  return Connected(kDbfFolder, "", "", "", "", "", std::move(folder));
}

// The values placed in a composed string go through ConnectionValue, so a semicolon in a password
// cannot start a new keyword. For kDriver and kText the caller's own string is returned untouched,
// and an unknown kind gives "".
std::string CSqlOdbc::ConnectionText() const {
  const std::string user = ConnectionValue(cSession);
  const std::string password = ConnectionValue(cPassword);
  switch (nTypeDataBase) {
    case kSqlServer:
      return "DRIVER=SQL Server;UID=" + user + ";PWD=" + password + ";" +
             "DATABASE=" + ConnectionValue(cDataBase) +
             ";APP=Microsoft Open Database Connectivity;SERVER=" + ConnectionValue(cServer);
    case kInterbase: {
      const std::string server = xb::AllTrim(cServer);
      const std::string database = xb::AllTrim(cDataBase);
      // With server "srv" and database "data/x.fdb" DBNAME is "srv:/data/x.fdb"; without a server
      // the database stands alone.
      return "DRIVER=Firebird/InterBase(r) driver;UID=" + user + ";PWD=" + password +
             ";DBNAME=" + ConnectionValue(server.empty() ? database : server + ":/" + database) +
             ";CHARSET=WIN1251;";
    }
    case kDriver:
    case kText:
      return cConnect;
    case kDataSource:
      return "DSN=" + ConnectionValue(cDsn) + ";UID=" + user + ";PWD=" + password + ";";
    case kDbfFolder:
      return "Driver={Microsoft dBASE Driver (*.dbf)};DriverID=277;Dbq=" +
             ConnectionValue(cPathHB) + ";";
    default:
      return "";
  }
}

// Can be called again on the same object: End runs first, and the errors and flags are reset
// before new handles are allocated. A step runs only if the one before it succeeded, and result
// keeps the code of the step that failed.
bool CSqlOdbc::Connect() {
  const std::string text = ConnectionText();
  End();
  aErrors.clear();
  lSuccess = true;
  lShowError = true;
  lAbort = lCsrDyn = lDateAsStr = false;
  kit::OdbcApi& odbc = kit::CurrentOdbc();
  int result = odbc.AllocEnvironment(&hEnv);
  if (kit::SqlSucceeded(result)) result = odbc.AllocConnection(hEnv, &hDbc);
  std::string completed;
  if (kit::SqlSucceeded(result)) result = odbc.DriverConnect(hDbc, text, &completed);
  if (!kit::SqlSucceeded(result)) {
    lSuccess = false;
    // The error is recorded before End, while the handles that were obtained still exist.
    NewError("SQLDriverConnect error from TODbc:New()", result);
    End();
    return false;
  }
  // Stores the string as completed by the driver. ConnectionText returns cConnect for kDriver and
  // kText, so a second Connect of those kinds starts from this completed string.
  cConnect = completed;
  // A failure here is recorded, but the connection stays open and Connect still returns true.
  if (odbc.SetConnectOption(hDbc, kit::kSqlAutoCommit, 1) != kit::kSqlSuccess) {
    NewError("AutoCommit could not be set from TOdbc:New()", kit::kSqlError);
  }
  return true;
}

// Accepts 1 to 128 ASCII letters, digits or underscores, not starting with a digit. Table and
// field names cannot be bound as parameters, so INSERTINTO depends on this test before it joins
// them to the statement.
bool SqlName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are refused first, because isalnum may accept some of them under certain
    // locales.
    if (u >= 0x80 || (!std::isalnum(u) && c != '_')) return false;
  }
  return true;
}

std::string ConnectionValue(std::string_view value) {
  // Braces are needed when the value holds a delimiter or has a space at either end. A closing
  // brace inside is doubled, so "a;b}" becomes "{a;b}}}"; an empty value stays empty.
  const bool plain = value.find_first_of(";{}=") == std::string_view::npos &&
                     (value.empty() || (value.front() != ' ' && value.back() != ' '));
  if (plain) return std::string(value);
  std::string quoted = "{";
  for (const char c : value) {
    quoted += c;
    if (c == '}') quoted += '}';
  }
  return quoted + "}";
}

kit::SqlParameter SqlValue(const xb::Value& value) {
  if (value.IsText()) return kit::SqlParameter::Text(value.AsText());
  if (value.IsNumber()) return kit::SqlParameter::Number(value.AsNumber());
  if (value.IsLogical()) return kit::SqlParameter::Logical(value.AsLogical());
  // An empty date has no year, month and day to send, so it falls through to NULL, as does a value
  // of none of the tested types.
  if (value.IsDate() && !value.AsDate().IsEmpty()) {
    const xb::YearMonthDay d = xb::ToYearMonthDay(value.AsDate());
    return kit::SqlParameter::Date(d.year, d.month, d.day);
  }
  return kit::SqlParameter::Null();
}

// Copies records by position: SELECT * supplies the first columns, and the destination fields
// beyond the source's count get a parameter each. The destination must therefore begin with the
// source's fields in the same order; only the counts are used here. With 3 source fields and 5
// destination fields the text is "INSERT INTO D SELECT *, ?, ? FROM S".
bool INSERTINTO(const std::string& folder, const std::string& source,
                const std::string& destination,
                const std::vector<std::pair<std::string, xb::Value>>& defaults,
                const std::vector<SqlCondition>& condition) {
  if (!SqlName(source) || !SqlName(destination)) return false;
  const TableFacts from = ReadTable(xb::PathJoin(folder, source + ".dbf"));
  if (!from.read) return false;
  // Nothing to copy counts as success, and the destination is not even opened.
  if (from.records == 0) return true;
  const TableFacts to = ReadTable(xb::PathJoin(folder, destination + ".dbf"));
  if (!to.read) return false;
  xb::Array rows;
  for (const auto& [field, value] : defaults) {
    // Names are put in upper case here and again in the search, so the case of a default's field
    // name does not matter.
    rows.push_back(
        xb::Value(std::make_shared<xb::Array>(xb::Array{xb::Value(xb::Upper(field)), value})));
  }
  std::string statement = "INSERT INTO " + destination + " SELECT *";
  std::vector<kit::SqlParameter> values;
  for (size_t i = from.fields.size(); i < to.fields.size(); ++i) {
    const xb::DbfFieldSpec& field = to.fields[i];
    if (!SqlName(field.name)) return false;
    const int found = ASCANCOL(rows, xb::Value(xb::Upper(field.name)), 1);
    // ASCANCOL's position counts from 1 and 0 means not found, hence the subtraction; element 1 of
    // the pair is the value.
    const xb::Value* given =
        found > 0 ? &(*rows[static_cast<size_t>(found) - 1].AsArray())[1] : nullptr;
    values.push_back(given ? SqlValue(*given) : BlankOf(field.type));
    statement += ", ?";
  }
  statement += " FROM " + source;
  for (size_t i = 0; i < condition.size(); ++i) {
    if (!SqlName(condition[i].field)) return false;
    statement += (i == 0 ? " WHERE " : " AND ") + condition[i].field + " = ?";
    // Placeholders are matched by position, so condition values must follow the column values,
    // just as WHERE follows the select list.
    values.push_back(SqlValue(condition[i].value));
  }
  return EXECUTECOMMAND(folder, statement, values);
}

bool EXECUTECOMMAND(const std::string& folder, const std::string& statement,
                    const std::vector<kit::SqlParameter>& values) {
  const std::unique_ptr<CSqlOdbc> odbc = CSqlOdbc::SQLOsmarin(folder);
  if (!odbc->lSuccess) return false;
  // The result is kept in done because Commit and End run whether or not the statement succeeded.
  const bool done = odbc->Execute(statement, values);
  odbc->Commit();
  odbc->End();
  return done;
}

// Deletes the records whose numeric_field is zero and returns how many were deleted, or -1 when
// the table, field or index order is not available. The scan ends at the first value that is not
// zero, so key has to sort the zero records to the front.
int BORRACORRUPTOS(const std::string& folder, const std::string& table, const std::string& tag,
                   const std::string& key, const std::string& numeric_field) {
  const xb::AreaGuard keep;
  if (!LNETUSE(xb::PathJoin(folder, table), {.exclusive = true, .seconds = 2})) return -1;
  xb::WorkArea& area = xb::Areas().Current();
  const int field = area.FieldPos(numeric_field);
  if (field == 0 || !xb::OrderCreate(area, tag, key, {.for_text = ".NOT. DELETED()"}) ||
      !xb::OrderSetFocus(area, tag)) {
    area.Close();
    return -1;
  }
  // Record numbers are collected first and deleted in a second pass. The order leaves out deleted
  // records, so deleting during the walk could disturb the position that Skip moves from.
  std::vector<uint32_t> rows;
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    if (area.Deleted()) continue;
    const xb::Value value = area.FieldGet(field);
    if (!value.IsNumber() || value.AsNumber() != 0) break;
    rows.push_back(area.RecNo());
  }
  int deleted = 0;
  for (const uint32_t recno : rows) {
    area.GoTo(recno);
    if (area.Delete()) ++deleted;
  }
  area.Close();
  return deleted;
}

}  // namespace base
