// The desktop program's messages to the MDI client: texts in global atoms, read with a bounded
// length, passed to the hosted desktop and the atom deleted; the client's F11 message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/desktop_messages.h"
#include "mdi_test_support.h"

namespace desktop::testing {
namespace {

// The claimed length only limits what is read: 5 gives "Abrir", and 1000000 still gives the whole
// text. A claim of zero or less is dropped before the atom is touched, whereas a missing desktop
// still has the atom deleted.
TEST_F(MdiFrameTest, DesktopMessagesAreReadFromGlobalAtoms) {
  struct Case {
    const char* name;
    long long claimed;
    bool hosted;
    std::vector<std::string> actions;
    bool deleted;
  };
  const std::string text = "Abrir(\"Clientes\")";
  const auto length = static_cast<long long>(text.size());
  const Case cases[] = {
      {"whole text", length, true, {text}, true},
      {"shorter claim", 5, true, {"Abrir"}, true},
      {"claim past the atom limit", 1000000, true, {text}, true},
      {"empty claim", 0, true, {}, false},
      {"negative claim", -4, true, {}, false},
      {"no desktop", length, false, {}, true},
  };
  const UINT message = frame->oWndClient->EventNotificationMessage;
  ASSERT_NE(message, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.actions.clear();
    host.hosted = c.hosted;
    // Global atoms are counted, so each case adds the text once and a single delete removes it.
    const ATOM atom = GlobalAddAtomA(text.c_str());
    ASSERT_NE(atom, 0);
    SendMessageA(frame->oWndClient->hWnd, message, atom, static_cast<LPARAM>(c.claimed));
    EXPECT_EQ(host.actions, c.actions);
    const bool gone = GlobalFindAtomA(text.c_str()) == 0;
    EXPECT_EQ(gone, c.deleted);
    // Clears what the handler left, or the next case would start with a count of two.
    if (!gone) GlobalDeleteAtom(atom);
  }
}

TEST(DesktopMessages, RegisteredNamesAndAtomTexts) {
  const UINT id = REGISTERWINDOWMESSAGEU("EventNotificationMessage");
  EXPECT_NE(id, 0u);
  EXPECT_EQ(id, RegisterWindowMessageW(L"EventNotificationMessage"));
  // Matches the wide name with its accent, so the text is converted before it is registered.
  EXPECT_EQ(REGISTERWINDOWMESSAGEU("Acción"), RegisterWindowMessageW(L"Acci\u00f3n"));
  // 255 characters is the longest text a string atom can hold.
  const std::string longest(255, 'x');
  const ATOM atom = GlobalAddAtomA(longest.c_str());
  ASSERT_NE(atom, 0);
  EXPECT_EQ(GETGLOBALATOMNAME(atom, 100000), longest);
  EXPECT_EQ(GETGLOBALATOMNAME(atom, 3), "xxx");
  GLOBALDELETEATOM(atom);
  EXPECT_EQ(GlobalFindAtomA(longest.c_str()), 0);
  EXPECT_EQ(GETGLOBALATOMNAME(atom, 10), "");
}

// Sent directly to the client, without CANFULLSCREEN having been called first.
TEST_F(MdiFrameTest, TheDesktopsF11MessageTogglesFullScreen) {
  const UINT message = frame->oWndClient->F11PressedNotificationMessage;
  ASSERT_NE(message, 0u);
  SendMessageA(frame->oWndClient->hWnd, message, 0, 0);
  EXPECT_TRUE(frame->lFullScreen);
  SendMessageA(frame->oWndClient->hWnd, message, 0, 0);
  EXPECT_FALSE(frame->lFullScreen);
}

}  // namespace
}  // namespace desktop::testing
