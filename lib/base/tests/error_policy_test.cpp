// The error policy: engine failures become results, everything else is logged and ends the
// program with level 1.
#include "base/error_policy.h"

#include <gtest/gtest.h>

#include "base/call_frames.h"
#include "base/error_report_link.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/cdx_orders.h"
#include "xbase/expression.h"

namespace base {
namespace {

using testing::BaseTest;

// Checks how ERRORDIALOG answers a program error, both by handing it errors built in the test and
// by provoking real ones through a table open, compiled expressions and a call to an undefined
// function. The fixture replaces the program's end with a lambda that throws ProgramEnded, so a
// test can catch the exit and read its level while the process goes on. It also makes folder_ the
// current folder, which is why Error.log is looked up by its bare name. Absorbed failures are
// judged by the substitute value, NetErr and NERRORCODE, the rest by the text of the log.
struct ProgramEnded {
  int level;
};

class ErrorPolicyTest : public BaseTest {
 protected:
  // The current folder is read in the initializer list, before the body moves to folder_, so the
  // destructor has the original to go back to. SetProgramEnd returns the handler it replaces.
  ErrorPolicyTest()
      : saved_folder_(xb::CurrentFolder()),
        previous_end_(SetProgramEnd([](int level) { throw ProgramEnded{level}; })) {
    EXPECT_TRUE(xb::SetCurrentFolder(folder_.path()));
  }
  // Runs before the base class's members are destroyed, so the process has already left folder_
  // when that object goes.
  ~ErrorPolicyTest() override {
    SetProgramEnd(previous_end_);
    (void)xb::SetCurrentFolder(saved_folder_);
  }
  std::string saved_folder_;
  ProgramEnd previous_end_;
};

TEST_F(ErrorPolicyTest, OpenAndCreateFailuresBecomeFalseWithTheCode) {
  struct Case {
    xb::GenCode gen;
    int os_code;
    int expected_code;
  };
  // Small codes come out unchanged, while 7004, 7008, 5004 and 7040 must be reduced to 4, 5, 2 and
  // 5.
  const Case cases[] = {
      {xb::GenCode::Open, 2, 2},    {xb::GenCode::Open, 3, 3},    {xb::GenCode::Open, 4, 4},
      {xb::GenCode::Open, 5, 5},    {xb::GenCode::Open, 32, 32},  {xb::GenCode::Create, 2, 2},
      {xb::GenCode::Create, 3, 3},  {xb::GenCode::Create, 5, 5},  {xb::GenCode::Create, 32, 32},
      {xb::GenCode::Open, 7004, 4}, {xb::GenCode::Open, 7008, 5}, {xb::GenCode::Open, 5004, 2},
      {xb::GenCode::Open, 7040, 5},
  };
  for (const Case& c : cases) {
    // Both are cleared for each case, or the values left by the previous one could satisfy the
    // checks below.
    NERRORCODE(0);
    xb::SetNetErr(false);
    xb::Error error{.gen_code = c.gen, .subsystem = "DBFCDX", .os_code = c.os_code};
    const xb::ErrorAnswer answer = ERRORDIALOG(error);
    EXPECT_EQ(answer.kind, xb::ErrorAnswer::Kind::Substitute) << c.os_code;
    EXPECT_EQ(answer.value, xb::Value(false));
    EXPECT_TRUE(xb::NetErr());
    EXPECT_EQ(NERRORCODE(), c.expected_code);
  }
}

TEST_F(ErrorPolicyTest, OpeningAMissingTableSetsNetErrAndCodeTwoWithoutALog) {
  EXPECT_FALSE(xb::Areas().Use(folder_ / "Nada.dbf", true));
  EXPECT_TRUE(xb::NetErr());
  EXPECT_EQ(NERRORCODE(), 2);
  EXPECT_FALSE(xb::FileExists("Error.log"));
  // Setting the code to 0 also returns 0, although it was 2 just before. The && makes the reset
  // happen before QZ_LPRIMERO is called.
  EXPECT_TRUE(NERRORCODE(0) == 0 && QZ_LPRIMERO());
}

TEST_F(ErrorPolicyTest, AppendLockFailureAndDivisionByZero) {
  // The 33 is not carried over: the answer is false and NetErr is set, yet NERRORCODE reads 0.
  xb::Error lock{.gen_code = xb::GenCode::AppendLock, .os_code = 33};
  EXPECT_EQ(ERRORDIALOG(lock).value, xb::Value(false));
  EXPECT_TRUE(xb::NetErr());
  EXPECT_EQ(NERRORCODE(), 0);

  xb::Error zero{.gen_code = xb::GenCode::ZeroDivide};
  const xb::ErrorAnswer answer = ERRORDIALOG(zero);
  ASSERT_TRUE(answer.value.IsNumber());
  EXPECT_EQ(answer.value.AsNumber(), 0);
}

TEST_F(ErrorPolicyTest, StoredExpressionsGoOnAfterADivisionByZero) {
  // 2 - 2 gives 0, the division is answered with 0 and evaluation carries on to 0 + 5 = 5, so the
  // whole expression is not abandoned.
  const xb::Value result = xb::Compile("10 / (2 - 2) + 5")->Eval();
  ASSERT_TRUE(result.IsNumber());
  EXPECT_EQ(result.AsNumber(), 5);
  EXPECT_FALSE(xb::FileExists("Error.log"));
  EXPECT_EQ(xb::Compile("CPATHSTART(\"C:\\Q\\\") + AANNOS(2)")->Eval().AsText(), "C:\\Q\\2005");
}

TEST_F(ErrorPolicyTest, AnyOtherErrorWritesErrorLogAndEndsWithLevelOne) {
  const xb::Value args[] = {"uno", 2, true};
  try {
    xb::Functions().Call("NOEXISTE", std::span<const xb::Value>(args));
    // Reached only if Call returns, which would mean the error was absorbed instead of ending the
    // program.
    FAIL() << "the program did not end";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.level, 1);
  }
  std::string log;
  ASSERT_TRUE(xb::ReadWholeFile("Error.log", &log));
  EXPECT_NE(log.find("Aplicacion\r\n==========\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("BASE/1001"), std::string::npos) << log;
  EXPECT_NE(log.find("NOEXISTE"), std::string::npos) << log;
  // Arguments are numbered from 1 in a column four wide, each with its type letter, so the third
  // one, true, is logged as L .T.
  EXPECT_NE(log.find(" [   1] = C uno\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" [   3] = L .T.\r\n"), std::string::npos) << log;
}

// The report window the handler shows after writing the log.
struct RecordingReport final : ErrorReportLink {
  // Each call adds to shown but replaces lines, so the size of shown tells how often the window
  // was asked for.
  void Show(const xb::Error& error, const std::vector<std::string>& call_lines) override {
    shown.push_back(error.description);
    lines = call_lines;
  }
  std::vector<std::string> shown;
  std::vector<std::string> lines;
};

TEST_F(ErrorPolicyTest, TheLogHasEverySectionTheTablesInUseAndNoVariableValues) {
  MakeTable(folder_ / "Clientes.dbf", {{"CCODCLI", 'C', 8}, {"CCLAVE", 'C', 10}}, 2);
  ASSERT_TRUE(LNETUSE(folder_ / "Clientes.dbf", {.exclusive = true}));
  ASSERT_TRUE(xb::OrderCreate(xb::Areas().Current(), "Codigo", "CCODCLI"));
  // Fills CCLAVE, the second field, with a recognisable text whose absence from the log is checked
  // at the end.
  xb::Areas().Current().FieldPut(2, "secreto");
  RecordingReport report;
  // Declared after report, so the override is undone before the object it points to is destroyed.
  kit::ScopedOverride<ErrorReportLink> keep(report);
  try {
    // The frames are listed innermost first, CONVIERTE before ACTUA. Both are destroyed while
    // ProgramEnded unwinds the try block, which is what the last check on CallLines relies on.
    CallFrame company("ACTUA", 120);
    CallFrame table("CONVIERTE", 45);
    xb::Functions().Call("NOEXISTE", {});
    FAIL() << "the program did not end";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.level, 1);
  }
  std::string log;
  ASSERT_TRUE(xb::ReadWholeFile("Error.log", &log));
  size_t at = 0;
  for (const char* heading :
       {"Aplicacion\r\n==========",
        "\r\n\r\nSecuencia de llamadas\r\n=====",
        " Llamado desde CONVIERTE(45)\r\n Llamado desde ACTUA(120)\r\n",
        "\r\n\r\nSistema\r\n",
        " Versiones Windows y MsDos: ",
        "\r\n\r\nVariables en uso\r\n================\r\n",
        " CONVIERTE(45)\r\n",
        "\r\n\r\nRDDs Enlazados\r\n",
        "\r\n\r\nBases de datos en uso\r\n",
        ": => CLIENTES",
        "RddName: ",
        " RecNo RecCount BOF EOF\r\n",
        "=> CCODCLI",
        "CODIGO\r\n",
        " Relaciones en uso\r\n",
        "\r\n\r\nClases en uso :\r\n",
        "\r\n\r\nAnálisis de memoria\r\n",
        "=\r\n Consumo de memoria estática \r\n Segmento DATOS : 64k\r\n Tamaño Inicial: ",
        " bytes (SYMP=0, Stack=",
        ", Heap=",
        ")\r\n Stack : ",
        " bytes\r\n 0 Variables estáticas: 0 bytes\r\n\r\n Consumo de Memorica Dinámica :\r\n",
        " Valor Actual : ",
        " Valor máximo : "}) {
    // Searching from the previous match enforces the order. It also makes the second CONVIERTE(45)
    // count only under the variables heading, since the same text already appears in the call
    // sequence.
    const size_t found = log.find(heading, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << heading << "\n" << log;
    at = found;
  }
  EXPECT_EQ(log.find("secreto"), std::string::npos) << "a field's value reached the log";
  ASSERT_EQ(report.shown.size(), 1u) << "the report window was shown once";
  EXPECT_EQ(report.lines, (std::vector<std::string>{" Llamado desde CONVIERTE(45)",
                                                    " Llamado desde ACTUA(120)"}));
  EXPECT_TRUE(CallLines().empty()) << "the frames were left as their scopes ended";
}

TEST_F(ErrorPolicyTest, ErrorMessageForms) {
  // An operating system code changes the prefix to "(Error DOS 2)"; without one the text starts
  // with "Error". The part after the colon is the file name here and the operation in the next
  // case.
  EXPECT_EQ(ERRORMESSAGE(xb::Error{.gen_code = xb::GenCode::Open,
                                   .subsystem = "DBFCDX",
                                   .sub_code = 1001,
                                   .description = "Open error",
                                   .file_name = "C:\\A.DBF",
                                   .os_code = 2}),
            "(Error DOS 2) DBFCDX/1001 Open error: C:\\A.DBF");
  EXPECT_EQ(ERRORMESSAGE(xb::Error{.subsystem = "BASE",
                                   .sub_code = 1001,
                                   .description = "Undefined function",
                                   .operation = "FOO"}),
            "Error BASE/1001 Undefined function: FOO");
  EXPECT_EQ(ERRORMESSAGE(xb::Error{.severity = xb::Severity::Warning}), "Atención?\?\?/?\?\?");
}

}  // namespace
}  // namespace base
