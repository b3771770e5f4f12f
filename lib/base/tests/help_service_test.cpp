// The help services against a stand-in of hhctrl.ocx's HtmlHelpA (through the DLL seam): which
// file, command and data each request hands over, the topic table, and the one-second guard.
#include "base/help_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/testing/base_test.h"
#include "kit/help_file.h"
#include "kit/testing/no_dlls.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"

namespace base {
namespace {

using testing::BaseTest;

// Drives the help requests against a fake HtmlHelpA and checks what reaches it. The fixture
// installs FakeHhctrl as the DLL loader, so a request looks up the entry point there, calls
// FakeHtmlHelp and leaves a HelpCall in the list that Calls returns. The clock reads second_,
// which lets a test step past the one-second guard by assigning to it.
struct HelpCall {
  std::string file;
  uint32_t command;
  std::string data;  // the bookmark, or the search query
};
// FakeHtmlHelp is a plain callback with no object to write to, so the list is static. It outlives
// each test, and the fixture has to clear it.
std::vector<HelpCall>& Calls() {
  static std::vector<HelpCall> calls;
  return calls;
}

// Field order and types must match the record passed with command 3, since FakeHtmlHelp reads it
// through a cast.
struct Query {  // the head of the full-text query record
  int cbStruct;
  BOOL fUniCodeStrings;
  const char* pszSearchQuery;
  LONG iProximity;
};

// Data is a bookmark string for command 0 and a Query for command 3. Its text is copied at once,
// because the caller's pointers need not outlive the call.
HWND __stdcall FakeHtmlHelp(HWND, const char* file, UINT command, DWORD_PTR data) {
  HelpCall call{file, command, ""};
  if (command == 0 && data) call.data = reinterpret_cast<const char*>(data);
  if (command == 3 && data) {
    const Query* query = reinterpret_cast<const Query*>(data);
    call.data = std::string(query->pszSearchQuery) + "/" + std::to_string(query->iProximity);
  }
  Calls().push_back(call);
  return nullptr;
}

class FakeHhctrl final : public kit::DllLoader {
 public:
  // Any non-null handle will do, as Find and Free ignore it.
  HMODULE Load(const std::string& name, uint32_t&) override {
    EXPECT_EQ(name, "hhctrl.ocx");
    return reinterpret_cast<HMODULE>(this);
  }
  FARPROC Find(HMODULE, const char* entry) override {
    return std::string(entry) == "HtmlHelpA"
               ? reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&FakeHtmlHelp))
               : nullptr;
  }
  void Free(HMODULE) override {}
};

class HelpServiceTest : public BaseTest {
 protected:
  // hhctrl_ and second_ are declared before loader_ and clock_, which refer to them, so they are
  // built first and destroyed last.
  HelpServiceTest()
      : loader_(hhctrl_), clock_([this] {
          return xb::LocalTime{
              .date = xb::MakeDate(2012, 6, 15), .hour = 10, .minute = 0, .second = second_};
        }) {
    Calls().clear();
    ResetHelp();
    (void)xb::SetCurrentFolder(folder_.path());
    kit::HelpFile("Wendric.chm");
    (void)xb::WriteWholeFile(folder_ / "Wendric.chm", "help");
  }
  ~HelpServiceTest() override {
    (void)xb::SetCurrentFolder(previous_);
    kit::HelpFile("");
    ResetHelp();
  }
  std::string File() const { return folder_.path() + "\\Wendric.chm"; }

  const std::string previous_ = xb::CurrentFolder();
  FakeHhctrl hhctrl_;
  kit::ScopedOverride<kit::DllLoader> loader_;
  int second_ = 0;
  xb::ScopedClock clock_;
};

TEST_F(HelpServiceTest, TopicsShowTheirPageOnceASecond) {
  // A row pairs a topic number with its page: 120 leads to clientes.htm.
  SETAHELPTOPICS({xb::Value::ArrayOf({"120", "clientes", "x"})});
  HELPTOPIC(xb::Value(120));
  HELPTOPIC(xb::Value("facturas#totales"));  // within the same second: nothing more
  second_ = 2;
  // The text splits at the #, with facturas naming the page and totales passed on as the bookmark.
  HELPTOPIC(xb::Value("facturas#totales"));
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].file, File() + "::\\html\\clientes.htm");
  EXPECT_EQ(Calls()[0].command, 0u);
  EXPECT_EQ(Calls()[0].data, "");
  EXPECT_EQ(Calls()[1].file, File() + "::\\html\\facturas.htm");
  EXPECT_EQ(Calls()[1].data, "totales");
}

TEST_F(HelpServiceTest, AnUnknownNumberShowsTheIndexAndTheSearchPaneGetsItsQuery) {
  HELPTOPIC(xb::Value(7));  // the table is empty
  HELPSEARCH("albarán");
  ASSERT_EQ(Calls().size(), 2u);
  // With no row for 7, command 2 goes out on the bare help file, without a page.
  EXPECT_EQ(Calls()[0].command, 2u);
  EXPECT_EQ(Calls()[0].file, File());
  EXPECT_EQ(Calls()[1].command, 3u);
  EXPECT_EQ(Calls()[1].data, "albarán/-1");
  EXPECT_EQ(GETURLFROMTOPIC(xb::Value(" 7 ")), "");
}

TEST_F(HelpServiceTest, AMissingHelpFileOrNameIsSaid) {
  (void)xb::EraseFile(folder_ / "Wendric.chm");
  HELPTOPIC(xb::Value("clientes"));
  kit::HelpFile("");
  // Moves past the one-second guard, which could otherwise swallow the second message.
  second_ = 5;
  HELPTOPIC(xb::Value("clientes"));
  EXPECT_TRUE(Calls().empty());
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].text, "No se encuentra " + File());
  EXPECT_EQ(boxes_.shown()[1].text, "No se definió el fichero de ayuda");
}

TEST_F(HelpServiceTest, ALibraryThatCannotLoadIsReported) {
  kit::testing::NoDlls no_dlls;
  // Sits on top of the fixture's own loader override and ends first, so FakeHhctrl is back in
  // place before the fixture is torn down.
  kit::ScopedOverride<kit::DllLoader> none(no_dlls);
  EXPECT_FALSE(HTMLHELP(nullptr, File(), 2, nullptr).has_value());
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "Error code: 126 loading hhctrl.ocx");
}

}  // namespace
}  // namespace base
