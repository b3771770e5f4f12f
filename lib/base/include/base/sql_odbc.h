// CSqlOdbc: the ODBC connection of the database utilities (SQL Server, Firebird/InterBase, a
// driver, a connection text, a named data source, a folder of DBF tables through the dBASE
// driver), and the utilities over it and over DBF tables. The update programs call none of them.
// Values never enter a statement's text: they are bound to "?" markers; table and field names,
// which cannot be bound, are accepted only as plain names (SqlName). Values written into a
// connection text are enclosed in braces when they hold a character the text gives a meaning to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/odbc.h"
#include "xbase/value.h"

namespace base {

class CSqlOdbc : public kit::TOdbc {
 public:
  enum Kind : int {
    kSqlServer = 1,
    kInterbase = 2,
    kDriver = 3,
    kText = 4,
    kDataSource = 5,
    kDbfFolder = 6
  };

  // The constructors set the kind and connect at once (Connect).
  static std::unique_ptr<CSqlOdbc> Def(std::string text = "");
  static std::unique_ptr<CSqlOdbc> User(std::string driver = "SQL Server;");
  static std::unique_ptr<CSqlOdbc> SQLServer(std::string server = "", std::string database = "",
                                             std::string user = "", std::string password = "");
  static std::unique_ptr<CSqlOdbc> SQLInterbase(std::string server = "", std::string database = "",
                                                std::string user = "", std::string password = "");
  static std::unique_ptr<CSqlOdbc> QelbODBC(std::string dsn, std::string user = "",
                                            std::string password = "");
  static std::unique_ptr<CSqlOdbc> SQLOsmarin(std::string folder);

  int nTypeDataBase = 0;
  std::string cServer, cDataBase, cSession, cPassword, cPathHB;

  // The connection text of the kind ("" for an unknown kind; kinds 3 and 4: cConnect as set).
  std::string ConnectionText() const;
  // Builds the text, resets the errors and flags, allocates the handles and connects; on success
  // cConnect is the driver's completed text and auto-commit is switched on. lSuccess.
  bool Connect();

  const std::string& GetServer() const { return cServer; }
  const std::string& GetDataBase() const { return cDataBase; }
  const std::string& GetSession() const { return cSession; }
  const std::string& GetPassword() const { return cPassword; }
  int GetType() const { return nTypeDataBase; }
  const std::string& GetPathHB() const { return cPathHB; }
  void SetServer(std::string value) { cServer = std::move(value); }
  void SetDataBase(std::string value) { cDataBase = std::move(value); }
  void SetSession(std::string value) { cSession = std::move(value); }
  void SetPassword(std::string value) { cPassword = std::move(value); }
};

// A plain table or field name: a letter or "_" first, then letters, digits and "_", at most 128.
bool SqlName(std::string_view name);
// A value as a connection text holds it: unchanged, or in braces (a "}" doubled) when it holds
// ";", "{", "}", "=" or blanks at either end.
std::string ConnectionValue(std::string_view value);
// A value as the statement's bound parameter (NIL, or any other type, is null).
kit::SqlParameter SqlValue(const xb::Value& value);

// One equality of a WHERE clause: the field is a plain name, the value is bound.
struct SqlCondition {
  std::string field;
  xb::Value value;
};

// INSERTINTO: every row of the DBF table `source` of the folder (the condition's equalities
// joined by AND restricting them) appended to `destination` through the dBASE driver in one
// statement; the destination's fields beyond the source's count take their default from
// `defaults` ({field name, value}), else an empty text, 0, false or null by type. True at once
// when the source has no records; false when a name is not plain, a table cannot be read, or the
// connection or statement failed.
bool INSERTINTO(const std::string& folder, const std::string& source,
                const std::string& destination,
                const std::vector<std::pair<std::string, xb::Value>>& defaults = {},
                const std::vector<SqlCondition>& condition = {});

// EXECUTECOMMAND: runs the statement (the program's own text, values bound to its markers)
// through the dBASE driver on the folder, commits and ends the connection.
bool EXECUTECOMMAND(const std::string& folder, const std::string& statement,
                    const std::vector<kit::SqlParameter>& values = {});

// BORRACORRUPTOS: opens the table of the folder exclusively, creates the tag on the key (over the
// rows not deleted) and marks deleted the rows at the top of that order whose numeric field is 0,
// up to the first that is not; the rows are chosen before any is deleted. The number deleted,
// -1 when the table could not be opened or the tag made.
int BORRACORRUPTOS(const std::string& folder, const std::string& table, const std::string& tag,
                   const std::string& key, const std::string& numeric_field);

}  // namespace base
