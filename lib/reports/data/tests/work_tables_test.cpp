// Work-table names, the work-table set (created, opened exclusively as one view, indexed, ended
// and erased), the report options and the row copy.
#include "reports/work_tables.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/process_state.h"
#include "base/table_access.h"
#include "reports/testing/dictionary_fixture.h"
#include "reports/report_options.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/expression.h"

namespace reports {
namespace {

using testing::DictionaryTest;

// A file held open without sharing, as another user's program holds its work table.
class HeldFile {
 public:
  // Share mode 0 makes other opens and erases of the path fail while the handle lives. OPEN_ALWAYS
  // creates the file when it is absent, so a test can hold a name that has no file yet.
  explicit HeldFile(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  // Closing the handle leaves the file on disk, now free to be erased.
  ~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// Another process that holds a file open (its output redirected into it) until it is ended.
class HoldingProcess {
 public:
  // The child reads its input from a pipe that this object keeps open and never writes to, so it
  // blocks with the file open. The wait at the end is at most 100 x 50 ms, about 5 seconds.
  explicit HoldingProcess(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE child_input = nullptr;
    // On failure started_ stays false, which the test asserts on.
    if (!CreatePipe(&child_input, &input_, &inherit, 0)) return;
    // Only the read end may pass to the child. If the child inherited the write end too, its input
    // would stay open even after this process closed its own.
    SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_input;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // "set /p" waits for a line that never comes, its output redirected into the file.
    std::string command = "cmd.exe /c \"set /p x= > \"" + path + "\"\"";
    started_ = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                              nullptr, nullptr, &startup, &process_) != 0;
    // The child has its own inherited copy of the read end; this one is closed whether or not the
    // process started.
    CloseHandle(child_input);
    // Wait (bounded) until the file is there.
    for (int i = 0; started_ && i < 100 && !xb::FileExists(path); ++i) Sleep(50);
  }
  ~HoldingProcess() {
    if (started_) {
      // Termination is asynchronous, so the wait that follows lets the child's handle on the file
      // go before the test asks for the name again.
      TerminateProcess(process_.hProcess, 0);
      WaitForSingleObject(process_.hProcess, 5000);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    // The pipe can exist even when the process did not start, so it is released outside the
    // started_ branch.
    if (input_ != nullptr) CloseHandle(input_);
  }
  // Tells only that the process was created; the file may still be missing if the wait ran out, so
  // the test checks for it separately.
  bool started() const { return started_; }

 private:
  HANDLE input_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

TEST_F(DictionaryTest, WorkTableNamesSkipAFileAnotherProcessHolds) {
  // The user code is shared state that TI_CTNAME puts into the name: "Tmp" + "07" + counter 0
  // gives Tmp070. Each test that sets it puts "00" at its end.
  base::CCODUSER("07");
  const std::string folder = Folder();
  {
    HoldingProcess other(folder + "Tmp070.dbf");
    ASSERT_TRUE(other.started());
    ASSERT_TRUE(xb::FileExists(folder + "Tmp070.dbf"));
    EXPECT_EQ(TI_CTNAME(folder), "Tmp071");
    EXPECT_TRUE(xb::FileExists(folder + "Tmp070.dbf")) << "the held file survives";
  }
  EXPECT_EQ(TI_CTNAME(folder), "Tmp070") << "free again once the other process ended";
  base::CCODUSER("00");
}

TEST_F(DictionaryTest, WorkTableNamesSkipFilesHeldOpen) {
  base::CCODUSER("07");
  const std::string folder = Folder();
  // A left-over table is erased and its number reused; its index goes too.
  ASSERT_EQ(xb::WriteWholeFile(folder + "Tmp070.dbf", "old"), xb::OsStatus{});
  ASSERT_EQ(xb::WriteWholeFile(folder + "Tmp070.cdx", "old"), xb::OsStatus{});
  EXPECT_EQ(TI_CTNAME(folder), "Tmp070");
  EXPECT_FALSE(xb::FileExists(folder + "Tmp070.dbf"));
  EXPECT_FALSE(xb::FileExists(folder + "Tmp070.cdx"));
  {
    HeldFile zero(folder + "Tmp070.dbf");
    HeldFile one(folder + "Tmp07G51.dbf");
    ASSERT_TRUE(zero.held() && one.held());
    EXPECT_EQ(TI_CTNAME(folder), "Tmp071");
    EXPECT_TRUE(xb::FileExists(folder + "Tmp070.dbf")) << "the held file survives";
    ASSERT_EQ(xb::WriteWholeFile(folder + "Tmp07G50.dbf", "x"), xb::OsStatus{});
    // The flag adds a G and the third argument goes before the counter: Tmp07 + G + 5 + 0. G50 is
    // a plain left-over here, so its number is reused although G51 is held.
    EXPECT_EQ(TI_CTNAME(folder, true, "5"), "Tmp07G50");
    // With G50 and G51 both held, the counter moves on to 2.
    HeldFile g0(folder + "Tmp07G50.dbf");
    EXPECT_EQ(TI_CTNAME(folder, true, "5"), "Tmp07G52");
  }
  EXPECT_EQ(xb::Compile("TI_CTNAME('" + folder + "')")->Eval().TextOr(), "Tmp070");
  base::CCODUSER("00");
}

TEST_F(DictionaryTest, WorkTableSetLivesAndEndsTogether) {
  base::CCODUSER("07");
  MakeTable(folder_ / "Modelo.dbf", {{"CODIGO", 'C', 6, 0}, {"IMPORTE", 'N', 12, 2}});
  ASSERT_TRUE(base::LNETUSE(folder_ / "Modelo.dbf", {.alias = "Modelo"}));
  const std::string folder = Folder();
  std::vector<std::string> files;
  {
    // The inner scope matters: tmp is never ended explicitly, so the checks after the block show
    // that its destructor erases the files.
    TTEmporal tmp;
    ASSERT_TRUE(tmp.Create(
        {std::vector<xb::DbfFieldSpec>{{"NOMBRE", 'C', 20, 0}}, std::string("Modelo")}, folder));
    EXPECT_TRUE(tmp.lExito);
    EXPECT_NE(tmp.nEntorno, 0);
    ASSERT_EQ(tmp.acAlias.size(), 2u);
    // The digit after the user code is the table's place in the set and the last one is the
    // counter, so the second table is Tmp07 + 2 + 0.
    EXPECT_EQ(tmp.acFiles, (std::vector<std::string>{"Tmp0710", "Tmp0720"}));
    files = tmp.acFiles;
    xb::WorkArea& copy = *xb::AreaOf(tmp.acAlias[1]);
    EXPECT_EQ(copy.Struct().size(), 2u);
    EXPECT_EQ(copy.FieldName(2), "IMPORTE");
    // Rows in reverse order of their key, then the tag puts them in order.
    for (const char* code : {"C", "B", "A"}) {
      ASSERT_TRUE(copy.AppendBlank());
      copy.FieldPut(1, xb::Value(code));
    }
    ASSERT_TRUE(
        tmp.CreateIndex(tmp.acAlias[1], {{"Codigo", "CODIGO"}, {"Importe", "Str(IMPORTE)"}}));
    EXPECT_EQ(xb::Upper(xb::OrderName(copy)), "CODIGO");
    // The first tag listed becomes the active order and the area stands on its first row, so "A",
    // appended last, is read, padded to the six characters of CODIGO.
    EXPECT_EQ(copy.FieldGet(1).TextOr(), "A     ");
    EXPECT_EQ(xb::OrderList(copy).size(), 2u);
    // A second set in the same folder gets other names.
    TTEmporal other;
    ASSERT_TRUE(other.Create({std::vector<xb::DbfFieldSpec>{{"X", 'N', 3, 0}}}, folder));
    // Tmp0710 is still open in the first set, so the counter for place 1 goes to 1.
    EXPECT_EQ(other.acFiles, (std::vector<std::string>{"Tmp0711"}));
    other.End(false);
    EXPECT_TRUE(xb::FileExists(folder + "Tmp0711.dbf")) << "kept when not erased";
    EXPECT_TRUE(other.acFiles.empty());
  }
  for (const std::string& name : files) {
    EXPECT_FALSE(xb::FileExists(folder + name + ".dbf")) << name;
    EXPECT_FALSE(xb::FileExists(folder + name + ".cdx")) << name;
  }
  // An alias that is not open fails and leaves nothing open.
  TTEmporal failed;
  EXPECT_FALSE(failed.Create({std::string("NoAbierta")}, folder));
  EXPECT_FALSE(failed.lExito);
  EXPECT_EQ(failed.nEntorno, 0);
  failed.End();
  base::CCODUSER("00");
}

TEST_F(DictionaryTest, ReportOptionsGraphOriginAndRowCopy) {
  // The options array is shared between calls, so the test starts from an empty one; setting the
  // euro choice then grows it to one element.
  TI_ASTATIC(std::make_shared<xb::Array>());
  EXPECT_FALSE(ReportEuroChoice());
  SetReportEuroChoice(true);
  EXPECT_EQ(TI_ASTATIC()->size(), 1u);
  EXPECT_EQ(ReportEuroChoice(), true);
  TI_ASTATIC(nullptr, 3);
  EXPECT_EQ(TI_ASTATIC()->size(), 3u);
  // The third argument clears the stored options, so the choice set above reads as false again.
  TI_ASTATIC(nullptr, {}, true);
  EXPECT_FALSE(ReportEuroChoice());
  auto given = std::make_shared<xb::Array>(xb::Array{xb::Value(false)});
  TI_ASTATIC(given);
  (*given)[0] = xb::Value(true);
  EXPECT_EQ(ReportEuroChoice(), false) << "a copy is kept";
  EXPECT_TRUE(xb::Compile("TI_ASTATIC(, , .T.)[1] == NIL")->Eval().AsLogical());

  EXPECT_TRUE(TI_LGRAFICOFROMDICT().IsNil());
  EXPECT_TRUE(TI_LGRAFICOFROMDICT(false, xb::Value("dlg")).IsText());
  EXPECT_EQ(TI_LGRAFICOFROMDICT().TextOr(), "dlg");
  // Passing true empties the stored value, and the call returns what is stored afterwards.
  EXPECT_TRUE(TI_LGRAFICOFROMDICT(true).IsNil());

  // The field names differ between the two tables, so the values can only arrive by position: A
  // into X, B into Y.
  MakeTable(folder_ / "Origen.dbf", {{"A", 'C', 5, 0}, {"B", 'N', 5, 1}}, 1);
  MakeTable(folder_ / "Destino.dbf", {{"X", 'C', 5, 0}, {"Y", 'N', 5, 1}}, 1);
  ASSERT_TRUE(base::LNETUSE(folder_ / "Origen.dbf", {.exclusive = true, .alias = "Origen"}));
  xb::Areas().Current().FieldPut(1, xb::Value("abc"));
  xb::Areas().Current().FieldPut(2, xb::Value(12.5));
  // Opened last, Destino is the current area and so receives the row; the source is named by its
  // alias.
  ASSERT_TRUE(base::LNETUSE(folder_ / "Destino.dbf", {.exclusive = true, .alias = "Destino"}));
  EXPECT_TRUE(TI_RECCOPY("Origen"));
  EXPECT_EQ(xb::Areas().Current().FieldGet(1).TextOr(), "abc  ");
  EXPECT_EQ(xb::Areas().Current().FieldGet(2).AsNumber(), 12.5);
}

}  // namespace
}  // namespace reports
