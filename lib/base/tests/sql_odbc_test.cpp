// The ODBC connection of the database utilities and the utilities over it, on a double of the
// ODBC calls (no driver is needed): the connection texts by kind, values that would change a
// connection text enclosed, connection failures recorded, statements that carry every value as
// a bound parameter, names that are refused, and BORRACORRUPTOS on a small table.
#include "base/sql_odbc.h"

#include <gtest/gtest.h>

#include "base/testing/base_test.h"
#include "xbase/date_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

using kit::SqlParameter;

// Stands in for the driver layer: it logs what CSqlOdbc passes down and answers from the public
// result fields, so a test sets a result before the call and reads the logs after it. Allocation
// and the end of a transaction succeed whatever those fields hold.
class RecordingOdbc final : public kit::OdbcApi {
 public:
  int connect_result = kit::kSqlSuccess;
  int option_result = kit::kSqlSuccess;
  int execute_result = kit::kSqlSuccess;
  std::vector<std::string> connections;
  std::vector<std::pair<int, uintptr_t>> options;
  std::vector<std::pair<std::string, std::vector<SqlParameter>>> executed;
  int commits = 0;
  int freed = 0;

  // The handles 11 and 22 are nonzero so that a live connection can be told from a failed one,
  // whose hDbc reads 0.
  int AllocEnvironment(intptr_t* env) override {
    *env = 11;
    return kit::kSqlSuccess;
  }
  int AllocConnection(intptr_t, intptr_t* dbc) override {
    *dbc = 22;
    return kit::kSqlSuccess;
  }
  // The completed text is filled in even when connect_result is an error. Its COMPLETO=1; suffix
  // makes it differ from the text sent, so a check on cConnect shows which of the two was kept.
  int DriverConnect(intptr_t, const std::string& text, std::string* completed) override {
    connections.push_back(text);
    *completed = text + "COMPLETO=1;";
    return connect_result;
  }
  int SetConnectOption(intptr_t, int option, uintptr_t value) override {
    options.emplace_back(option, value);
    return option_result;
  }
  int Execute(intptr_t, const std::string& statement,
              const std::vector<SqlParameter>& values) override {
    executed.emplace_back(statement, values);
    return execute_result;
  }
  int EndTransaction(intptr_t, intptr_t, bool commit) override {
    // Only commits are counted; a rollback succeeds but leaves the count as it was.
    commits += commit ? 1 : 0;
    return kit::kSqlSuccess;
  }
  // Both handles go in one call, so ending one connection adds 1 and not 2.
  void Free(intptr_t, intptr_t) override { ++freed; }
};

class SqlOdbcTest : public testing::BaseTest {
 protected:
  RecordingOdbc odbc_;
  // Declared after odbc_, so it is destroyed first: the override ends while the double it points
  // to still exists.
  kit::ScopedOverride<kit::OdbcApi> installed_{odbc_};
};

TEST_F(SqlOdbcTest, ConnectionTextsByKind) {
  // The lambdas capture nothing, which lets them convert to the plain function pointer in make. In
  // the second row the server and the path are trimmed and joined with ":/", so " SRV01 " and "
  // C:\Datos\qz.fdb " give SRV01:/C:\Datos\qz.fdb; with an empty server, as in the third row,
  // DBNAME is the path alone.
  const struct {
    std::unique_ptr<CSqlOdbc> (*make)();
    int kind;
    const char* text;
  } cases[] = {
      {[] { return CSqlOdbc::SQLServer("SRV01", "Wendric", "qz", "secreto"); }, 1,
       "DRIVER=SQL Server;UID=qz;PWD=secreto;DATABASE=Wendric;APP=Microsoft Open Database "
       "Connectivity;SERVER=SRV01"},
      {[] { return CSqlOdbc::SQLInterbase(" SRV01 ", " C:\\Datos\\qz.fdb ", "qz", "pw"); }, 2,
       "DRIVER=Firebird/InterBase(r) "
       "driver;UID=qz;PWD=pw;DBNAME=SRV01:/C:\\Datos\\qz.fdb;CHARSET=WIN1251;"},
      {[] { return CSqlOdbc::SQLInterbase("", "qz.fdb"); }, 2,
       "DRIVER=Firebird/InterBase(r) driver;UID=;PWD=;DBNAME=qz.fdb;CHARSET=WIN1251;"},
      {[] { return CSqlOdbc::User(); }, 3, "DRIVER=SQL Server;;"},
      {[] { return CSqlOdbc::Def("DSN=Contas;"); }, 4, "DSN=Contas;"},
      {[] { return CSqlOdbc::QelbODBC("Wendric", "qz", "pw"); }, 5, "DSN=Wendric;UID=qz;PWD=pw;"},
      {[] { return CSqlOdbc::SQLOsmarin("C:\\Wendric\\DBF01"); }, 6,
       "Driver={Microsoft dBASE Driver (*.dbf)};DriverID=277;Dbq=C:\\Wendric\\DBF01;"},
  };
  for (const auto& c : cases) {
    // One double serves all the rows, so its logs are emptied before each connection; otherwise
    // the comparison with a single text would fail from the second row on.
    odbc_.connections.clear();
    odbc_.options.clear();
    const std::unique_ptr<CSqlOdbc> connection = c.make();
    ASSERT_EQ(odbc_.connections, std::vector<std::string>{c.text}) << c.kind;
    EXPECT_EQ(connection->GetType(), c.kind);
    EXPECT_TRUE(connection->lSuccess);
    EXPECT_TRUE(connection->aErrors.empty());
    EXPECT_EQ(connection->cConnect, std::string(c.text) + "COMPLETO=1;")
        << "the driver's completed text";
    // After connecting, exactly one option is set: auto-commit, switched on.
    EXPECT_EQ(odbc_.options, (std::vector<std::pair<int, uintptr_t>>{{kit::kSqlAutoCommit, 1}}));
  }
}

TEST_F(SqlOdbcTest, ValuesCannotAddAttributesToTheConnectionText) {
  // A bare semicolon would end UID and let DRIVER=otro be read as an attribute of its own. Braces
  // keep it inside the value, and a closing brace within the value is doubled so that it does not
  // end the enclosure: a}b becomes {a}}b}.
  const auto connection = CSqlOdbc::QelbODBC("Wendric", "qz;DRIVER=otro", "a}b");
  EXPECT_EQ(odbc_.connections.back(), "DSN=Wendric;UID={qz;DRIVER=otro};PWD={a}}b};");
  // Blanks at the ends also cause a value to be enclosed, which keeps them; a plain word goes
  // through as it is.
  EXPECT_EQ(ConnectionValue(" con blancos "), "{ con blancos }");
  EXPECT_EQ(ConnectionValue("normal"), "normal");
}

TEST_F(SqlOdbcTest, FailuresAreRecordedNotThrown) {
  // A refused connection still yields an object. The caller learns of the failure from lSuccess
  // and aErrors, so both have to be looked at before the object is used.
  odbc_.connect_result = kit::kSqlError;
  const auto failed = CSqlOdbc::SQLServer("SRV01");
  EXPECT_FALSE(failed->lSuccess);
  EXPECT_EQ(
      failed->aErrors,
      (std::vector<kit::OdbcError>{{"SQLDriverConnect error from TODbc:New()", kit::kSqlError}}));
  EXPECT_EQ(failed->hDbc, 0) << "the handles are freed";
  EXPECT_TRUE(odbc_.options.empty());
  // With no open connection Execute answers false by itself; the empty log shows that the
  // statement was not passed on.
  EXPECT_FALSE(failed->Execute("DELETE FROM Clientes"));
  EXPECT_TRUE(odbc_.executed.empty());

  // Success with information counts as connected. The option that then fails adds an entry to
  // aErrors without clearing lSuccess, so a nonempty aErrors does not by itself mean that the
  // connection is closed.
  odbc_.connect_result = kit::kSqlSuccessWithInfo;
  odbc_.option_result = kit::kSqlError;
  const auto open = CSqlOdbc::SQLServer("SRV01");
  EXPECT_TRUE(open->lSuccess) << "the connection stays open without auto-commit";
  EXPECT_EQ(open->aErrors, (std::vector<kit::OdbcError>{
                               {"AutoCommit could not be set from TOdbc:New()", kit::kSqlError}}));
}

TEST_F(SqlOdbcTest, InsertIntoBindsEveryValueAndRefusesOddNames) {
  // Origen holds the first two fields of Destino, so SELECT * can supply those and the other five
  // need a value each. It has rows because an empty source sends no statement, as the Vacia case
  // below shows.
  MakeTable(folder_ / "Origen.dbf", {{"CODIGO", 'C', 4}, {"IMPORTE", 'N', 8, 2}}, 2);
  MakeTable(folder_ / "Destino.dbf", {{"CODIGO", 'C', 4},
                                      {"IMPORTE", 'N', 8, 2},
                                      {"NOTA", 'C', 40},
                                      {"ALTA", 'D', 8},
                                      {"ACTIVO", 'L', 1},
                                      {"CANTIDAD", 'N', 5},
                                      {"BAJA", 'D', 8}});
  MakeTable(folder_ / "Vacia.dbf", {{"CODIGO", 'C', 4}});
  const std::string hostile = "x'); DROP TABLE Destino; --";
  const xb::Date day = xb::MakeDate({2012, 3, 1});
  // The field values are matched by name in any case, so "nota" finds NOTA. The last argument is
  // the condition, whose value holds quotes that would change the statement if they were pasted
  // into it.
  ASSERT_TRUE(INSERTINTO(
      folder_.path(), "Origen", "Destino",
      {{"nota", xb::Value(hostile)}, {"ACTIVO", xb::Value(true)}, {"BAJA", xb::Value(day)}},
      {{"CODIGO", xb::Value("A1' OR '1'='1")}}));
  ASSERT_EQ(odbc_.executed.size(), 1u);
  // The star covers CODIGO and IMPORTE; the five marks after it stand for NOTA, ALTA, ACTIVO,
  // CANTIDAD and BAJA, and the sixth belongs to the condition.
  EXPECT_EQ(odbc_.executed[0].first,
            "INSERT INTO Destino SELECT *, ?, ?, ?, ?, ? FROM Origen WHERE CODIGO = ?");
  // Parameters follow the field order of Destino, with the condition's value last. Fields given no
  // value get one by type: the date ALTA is null and the number CANTIDAD is 0. The hostile text
  // arrives unchanged, as data.
  EXPECT_EQ(odbc_.executed[0].second,
            (std::vector<SqlParameter>{SqlParameter::Text(hostile), SqlParameter::Null(),
                                       SqlParameter::Logical(true), SqlParameter::Number(0),
                                       SqlParameter::Date(2012, 3, 1),
                                       SqlParameter::Text("A1' OR '1'='1")}));
  EXPECT_NE(odbc_.connections.back().find("Dbq=" + folder_.path() + ";"), std::string::npos);
  EXPECT_EQ(odbc_.commits, 1);
  EXPECT_EQ(odbc_.freed, 1) << "the connection is ended";

  EXPECT_TRUE(INSERTINTO(folder_.path(), "Vacia", "Destino")) << "nothing to copy";
  // Table and field names become part of the statement text and cannot be bound, so one holding
  // more than a plain name is refused. NoExiste is well formed, but there is no such table.
  EXPECT_FALSE(INSERTINTO(folder_.path(), "Origen; DROP TABLE Destino", "Destino"));
  EXPECT_FALSE(INSERTINTO(folder_.path(), "Origen", "Destino", {},
                          {{"CODIGO = CODIGO OR 1", xb::Value(1)}}));
  EXPECT_FALSE(INSERTINTO(folder_.path(), "NoExiste", "Destino"));
  EXPECT_EQ(odbc_.executed.size(), 1u) << "nothing else reached the driver";
}

TEST_F(SqlOdbcTest, ExecuteCommandCarriesItsValuesApart) {
  EXPECT_TRUE(EXECUTECOMMAND(folder_.path(), "DELETE FROM Clientes WHERE CCODCLI = ?",
                             {SqlParameter::Text("' OR 1=1")}));
  ASSERT_EQ(odbc_.executed.size(), 1u);
  EXPECT_EQ(odbc_.executed[0].first, "DELETE FROM Clientes WHERE CCODCLI = ?");
  EXPECT_EQ(odbc_.executed[0].second, std::vector<SqlParameter>{SqlParameter::Text("' OR 1=1")});
  // A driver error comes back as false, not as an exception.
  odbc_.execute_result = kit::kSqlError;
  EXPECT_FALSE(EXECUTECOMMAND(folder_.path(), "DELETE FROM Clientes"));
}

TEST_F(SqlOdbcTest, CorruptRowsAtTheTopOfTheOrderAreDeleted) {
  const std::string table = folder_ / "Lineas.dbf";
  MakeTable(table, {{"CODIGO", 'C', 4}, {"NUMERO", 'N', 6}});
  {
    // The rows are written through an exclusive area that is closed before BORRACORRUPTOS is
    // called, so the table is free for it to open.
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(area.Use(table, {.shared = false}));
    // Ordered by code the rows read A 0, B 0, C 5, D 0. Deleting starts at the top and stops at
    // the first nonzero number, so A and B go, C ends the run and D is not reached: the answer is
    // 2.
    const std::pair<const char*, double> rows[] = {{"B", 0}, {"A", 0}, {"C", 5}, {"D", 0}};
    for (const auto& [code, number] : rows) {
      ASSERT_TRUE(area.AppendBlank());
      area.FieldPut(1, xb::Value(code));
      area.FieldPut(2, xb::Value(number));
    }
    area.Close();
  }
  EXPECT_EQ(BORRACORRUPTOS(folder_.path(), "Lineas", "Codigo", "CODIGO", "NUMERO"), 2);
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(area.Use(table, {.shared = true, .read_only = true}));
  std::vector<bool> deleted;
  // The rows are visited by record number, so the flags come in the order of appending, B, A, C,
  // D, and not in code order.
  for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
    area.GoTo(recno);
    deleted.push_back(area.Deleted());
  }
  area.Close();
  EXPECT_EQ(deleted, (std::vector<bool>{true, true, false, false}))
      << "the zero after a good row stays";
  // An unknown field answers -1, which cannot be mistaken for a count of deleted rows.
  EXPECT_EQ(BORRACORRUPTOS(folder_.path(), "Lineas", "Codigo", "CODIGO", "NOEXISTE"), -1);
}

}  // namespace
}  // namespace base
