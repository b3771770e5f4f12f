// Window-procedure glue: subclassing with a slot, the event entry, keep-alive, the colour
// translation, answers, timers, class registration, and errors inside the procedure.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/message_loop.h"
#include "kit/messages.h"
#include "kit/procedure_guard.h"
#include "kit/testing/pump.h"
#include "kit/timers.h"
#include "kit/window_glue.h"
#include "kit_test_support.h"

namespace {

using kit::Answer;
using kit_test::RecordingTarget;
using kit_test::TestWindow;

// Drives real windows through the kit's window procedure and checks where each message ends up.
// Subclass ties a window to a slot number; when a message comes in, the entry function set by the
// fixture turns the slot into an object from `table`, and that object's answer either ends the
// message or lets it go on to the window's former procedure. The tests cover that path, its end
// through Unsubclass or destruction, timers that run over it, and errors thrown inside it. Window
// class registration is checked apart, without the fixture.
constexpr UINT kPing = WM_APP + 7;

// A window table in small: slot -> object, as the layer above keeps it.
class GlueTest : public ::testing::Test {
 protected:
  // The entry looks the slot up anew on each call, so a test may fill or clear `table` after
  // subclassing. It returns a shared_ptr by value, and that copy keeps the object alive during its
  // call.
  void SetUp() override {
    kit::SetEventEntry([this](int slot) -> std::shared_ptr<kit::EventTarget> {
      asked.push_back(slot);
      const auto it = table.find(slot);
      return it == table.end() ? nullptr : it->second;
    });
  }
  // The entry captures the fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { kit::SetEventEntry(nullptr); }

  std::map<int, std::shared_ptr<kit::EventTarget>> table;
  // Slots in the order the entry was asked for them, including those with no object.
  std::vector<int> asked;
};

TEST_F(GlueTest, SubclassedWindowReceivesItsMessagesThroughTheEntryWithItsSlot) {
  TestWindow first, second;
  auto a = std::make_shared<RecordingTarget>();
  auto b = std::make_shared<RecordingTarget>();
  table[3] = a;
  table[5] = b;
  ASSERT_TRUE(kit::Subclass(first.hWnd, 3));
  ASSERT_TRUE(kit::Subclass(second.hWnd, 5));
  EXPECT_EQ(kit::LinkedSlot(first.hWnd), 3);
  EXPECT_EQ(kit::LinkedSlot(second.hWnd), 5);

  // Dropped so that the comparison below covers just the two pings.
  asked.clear();
  SendMessageA(first.hWnd, kPing, 11, 22);
  SendMessageA(second.hWnd, kPing, 33, 44);
  EXPECT_EQ(asked, (std::vector<int>{3, 5}));
  ASSERT_NE(a->Last(kPing), nullptr);
  EXPECT_EQ(a->Last(kPing)->wParam, 11u);
  EXPECT_EQ(a->Last(kPing)->lParam, 22);
  EXPECT_EQ(a->Count(kPing), 1u);
  EXPECT_EQ(b->Count(kPing), 1u);
  EXPECT_EQ(b->Last(kPing)->lParam, 44);

  // A new slot for the same window replaces the old one.
  ASSERT_TRUE(kit::Subclass(first.hWnd, 5));
  SendMessageA(first.hWnd, kPing, 0, 0);
  // b had one ping from the second window; this one was sent to the first, so 2 shows that the new
  // slot is in use.
  EXPECT_EQ(b->Count(kPing), 2u);
}

TEST_F(GlueTest, NumberAnswersReachWindowsAndEverythingElseGoesOnUnchanged) {
  TestWindow w;
  auto target = std::make_shared<RecordingTarget>();
  // Three kinds of answer: a number becomes the result of SendMessage, while a logical or a pass
  // lets the message continue. If the logical stopped WM_SETTEXT, the title would not change.
  target->answer = [](UINT msg, WPARAM, LPARAM) {
    if (msg == kPing) return Answer::Number(-4242);
    if (msg == WM_SETTEXT) return Answer::Logical(true);  // a logical does not stop the default
    return Answer::Pass();
  };
  table[1] = target;
  ASSERT_TRUE(kit::Subclass(w.hWnd, 1));

  // A negative number, so that a lost sign would show.
  EXPECT_EQ(SendMessageA(w.hWnd, kPing, 0, 0), -4242);
  SendMessageA(w.hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Ñandú"));
  char text[32]{};
  GetWindowTextA(w.hWnd, text, sizeof text);
  EXPECT_STREQ(text, "Ñandú");
  // Unknown messages fall to the default procedure, which answers 0.
  EXPECT_EQ(SendMessageA(w.hWnd, kPing + 1, 0, 0), 0);
}

TEST_F(GlueTest, EmptySlotsAndSlotZeroPassEverythingOn) {
  TestWindow w;
  // Subclassing succeeds without an object, since the table is consulted only when a message
  // arrives.
  ASSERT_TRUE(kit::Subclass(w.hWnd, 9));  // nothing in slot 9
  asked.clear();
  EXPECT_EQ(SendMessageA(w.hWnd, kPing, 0, 0), 0);
  EXPECT_EQ(asked, std::vector<int>{9});
  SendMessageA(w.hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("sigue"));
  char text[16]{};
  GetWindowTextA(w.hWnd, text, sizeof text);
  EXPECT_STREQ(text, "sigue");

  // Slot 0 leaves the window subclassed, yet its messages go on without a lookup.
  ASSERT_TRUE(kit::Subclass(w.hWnd, 0));
  asked.clear();
  SendMessageA(w.hWnd, kPing, 0, 0);
  EXPECT_TRUE(asked.empty()) << "slot 0 never asks the table";
}

TEST_F(GlueTest, ColourMessagesArriveAsMessage25AtFullWidthAndAnswerTheBrush) {
  TestWindow w;
  HWND child = CreateWindowExA(0, "STATIC", "Etiqueta", WS_CHILD | WS_VISIBLE, 5, 5, 80, 20, w.hWnd,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(child, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  auto target = std::make_shared<RecordingTarget>();
  target->answer = [brush](UINT msg, WPARAM, LPARAM) {
    // The brush handle travels as an intptr_t, wide enough for a pointer, so a 64-bit handle is
    // not cut.
    return msg == kit::KM_CTLCOLOR ? Answer::Number(reinterpret_cast<intptr_t>(brush))
                                   : Answer::Pass();
  };
  table[2] = target;
  ASSERT_TRUE(kit::Subclass(w.hWnd, 2));

  HDC dc = GetDC(child);
  // Sent by hand as a static control would send it to its parent, DC in wParam and control in
  // lParam, so the test does not depend on painting.
  const LRESULT result = SendMessageA(w.hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(child));
  ReleaseDC(child, dc);
  EXPECT_EQ(result, reinterpret_cast<LRESULT>(brush));
  // The object must see the message once, under the translated number, and not under the Windows
  // one as well.
  EXPECT_EQ(target->Count(WM_CTLCOLORSTATIC), 0u);
  const kit_test::Seen* colour = target->Last(kit::KM_CTLCOLOR);
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->wParam, reinterpret_cast<WPARAM>(dc));
  EXPECT_EQ(colour->lParam, reinterpret_cast<LPARAM>(child));
  // The brush stays the test's property; it is deleted only after the result has been compared
  // with it.
  DeleteObject(brush);
}

TEST_F(GlueTest, PassedColourMessageReachesTheDefaultProcedureUnchanged) {
  TestWindow w;
  // A RecordingTarget without an `answer` passes each message on.
  table[4] = std::make_shared<RecordingTarget>();
  ASSERT_TRUE(kit::Subclass(w.hWnd, 4));
  HDC dc = GetDC(w.hWnd);
  // The default procedure answers WM_CTLCOLORSTATIC with a system brush; message 25 would give 0.
  const LRESULT result = SendMessageA(w.hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(w.hWnd));
  ReleaseDC(w.hWnd, dc);
  EXPECT_NE(result, 0);
}

// An object that takes itself out of the table in the middle of its own message.
class SelfRemovingTarget : public kit::EventTarget {
 public:
  // `alive` is a reference to a flag in the test, so it can still be read after this object is
  // destroyed.
  SelfRemovingTarget(std::map<int, std::shared_ptr<kit::EventTarget>>& table, bool& alive)
      : table_(table), alive_(alive) {
    alive_ = true;
  }
  ~SelfRemovingTarget() override { alive_ = false; }
  Answer HandleEvent(UINT msg, WPARAM, LPARAM) override {
    if (msg != kPing) return Answer::Pass();
    // From here only the reference held by the caller of HandleEvent keeps the object alive.
    // Without it, reading `alive_` on the next line would touch a destroyed object.
    table_.clear();  // the table's reference goes
    return Answer::Number(alive_ ? 1 : 0);
  }

 private:
  std::map<int, std::shared_ptr<kit::EventTarget>>& table_;
  bool& alive_;
};

TEST_F(GlueTest, TheObjectStaysAliveWhileItsHandlerRuns) {
  TestWindow w;
  bool alive = false;
  // No local pointer is kept, so the table holds the only lasting reference. A second one in the
  // test would hide the case being checked.
  table[1] = std::make_shared<SelfRemovingTarget>(table, alive);
  ASSERT_TRUE(kit::Subclass(w.hWnd, 1));
  EXPECT_EQ(SendMessageA(w.hWnd, kPing, 0, 0), 1) << "the object was alive to the end of its call";
  EXPECT_FALSE(alive) << "and went with the last reference after it";
}

TEST_F(GlueTest, UnsubclassStopsTheRoutingAndDestroyRemovesTheSubclass) {
  TestWindow w;
  auto target = std::make_shared<RecordingTarget>();
  table[1] = target;
  ASSERT_TRUE(kit::Subclass(w.hWnd, 1));
  ASSERT_TRUE(kit::Unsubclass(w.hWnd));
  // The second call finds no subclass left and says so.
  EXPECT_FALSE(kit::Unsubclass(w.hWnd));
  EXPECT_EQ(kit::LinkedSlot(w.hWnd), 0);
  SendMessageA(w.hWnd, kPing, 0, 0);
  EXPECT_EQ(target->Count(kPing), 0u);

  ASSERT_TRUE(kit::Subclass(w.hWnd, 1));
  DestroyWindow(w.hWnd);
  // The object still gets both closing messages once each, so the subclass must not be taken off
  // before WM_NCDESTROY has been routed.
  EXPECT_EQ(target->Count(WM_DESTROY), 1u);
  EXPECT_EQ(target->Count(WM_NCDESTROY), 1u);
  EXPECT_EQ(kit::LinkedSlot(w.hWnd), 0) << "the destroyed window's slot is forgotten";
}

TEST_F(GlueTest, NotedSlotIsAnsweredWithoutRoutingTheMessages) {
  TestWindow w, other;
  auto target = std::make_shared<RecordingTarget>();
  table[4] = target;
  // NoteSlot records the window's slot without subclassing it, so LinkedSlot answers while the
  // messages take their usual way.
  kit::NoteSlot(w.hWnd, 4);
  EXPECT_EQ(kit::LinkedSlot(w.hWnd), 4);
  EXPECT_EQ(kit::LinkedSlot(other.hWnd), 0);
  SendMessageA(w.hWnd, kPing, 0, 0);
  EXPECT_EQ(target->Count(kPing), 0u) << "a noted window keeps its own procedure";
  kit::ForgetSlot(w.hWnd);
  EXPECT_EQ(kit::LinkedSlot(w.hWnd), 0);
  kit::NoteSlot(w.hWnd, 4);
  // False because there was no subclass to remove, though the note is erased all the same.
  EXPECT_FALSE(kit::Unsubclass(w.hWnd));
  EXPECT_EQ(kit::LinkedSlot(w.hWnd), 0) << "Unsubclass forgets a noted slot too";
}

TEST_F(GlueTest, TimerActionsRunThroughTheOwnersObject) {
  TestWindow w;
  int fired = 0;
  // Declared ahead of the action and captured by reference, because StartTimer returns the id only
  // after the action has been handed over.
  UINT_PTR id = 0;
  auto target = std::make_shared<RecordingTarget>();
  target->answer = [&](UINT msg, WPARAM wParam, LPARAM) {
    // RunTimer's result decides: true means the kit ran an action and the message is done, false
    // lets the timer message pass on.
    if (msg == WM_TIMER && kit::RunTimer(w.hWnd, wParam)) return Answer::Number(0);
    return Answer::Pass();
  };
  table[1] = target;
  ASSERT_TRUE(kit::Subclass(w.hWnd, 1));
  id = kit::StartTimer(w.hWnd, 10, [&] {
    // The action stops its own timer while it is running, on the third tick, so StopTimer must
    // cope with being called from inside RunTimer.
    if (++fired == 3) kit::StopTimer(w.hWnd, id);
  });
  ASSERT_NE(id, 0u);
  const DWORD start = GetTickCount();
  // Gives up after three seconds instead of hanging. The unsigned subtraction stays right even if
  // the tick count wraps round to zero.
  while (fired < 3 && GetTickCount() - start < 3000) {
    // Sleeps until something arrives, 50 ms at the longest, so that the loop does not spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    kit::testing::Pump();
  }
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(kit::RunTimer(w.hWnd, id)) << "a stopped timer has no action";
  EXPECT_FALSE(kit::RunTimer(w.hWnd, 12345)) << "not one of the kit's";
}

TEST(WindowClass, IsRegisteredOnceAndKnownAfterwards) {
  const kit::WindowClassSpec spec{.cClassName = "KitOnceClass"};
  // Class names last as long as the process, so the test needs a name that nobody else registers
  // and unregisters it at the end to allow a repeated run.
  ASSERT_FALSE(kit::IsWindowClassKnown("KitOnceClass"));
  EXPECT_TRUE(kit::REGISTERCLASS(spec));
  EXPECT_FALSE(kit::REGISTERCLASS(spec)) << "Windows refuses a second registration";
  // REGISTERCLASS reports whether this call registered the class, EnsureWindowClass whether the
  // class can be used.
  EXPECT_TRUE(kit::EnsureWindowClass(spec)) << "but ensuring a known class succeeds";
  EXPECT_TRUE(kit::IsWindowClassKnown("KitOnceClass"));
  EXPECT_TRUE(kit::IsWindowClassKnown("BUTTON")) << "system classes are known";
  UnregisterClassA("KitOnceClass", GetModuleHandleA(nullptr));
}

}  // namespace

namespace {

// An object whose handler fails on the ping.
class FailingTarget : public kit::EventTarget {
 public:
  // Throws on the ping only, so that creating and destroying the window work as usual.
  Answer HandleEvent(UINT msg, WPARAM, LPARAM) override {
    if (msg == kPing) throw std::runtime_error("fallo en la ventana");
    return Answer::Pass();
  }
};

// An exception must not unwind through the Windows code that calls a window procedure. The test
// checks both ways out: handed to a handler at once, or kept and thrown again by the kit's own
// loop.
TEST_F(GlueTest, AFailingHandlerNeverLeavesTheWindowProcedure) {
  TestWindow w;
  table[1] = std::make_shared<FailingTarget>();
  ASSERT_TRUE(kit::Subclass(w.hWnd, 1));

  // With a route: the route takes the error and the message gets the default answer.
  std::vector<std::string> routed;
  const kit::ProcedureErrorHandler previous =
      kit::SetProcedureErrorHandler([&routed](std::exception_ptr error) {
        // An exception_ptr cannot be read directly; throwing it again is the way to reach its
        // text.
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          routed.push_back(e.what());
        }
      });
  EXPECT_EQ(SendMessageA(w.hWnd, kPing, 0, 0), 0);
  EXPECT_EQ(routed, std::vector<std::string>{"fallo en la ventana"});

  // Without one: the error is kept and thrown where the kit's loop dispatched the message.
  kit::SetProcedureErrorHandler(nullptr);
  // Posted, not sent, so that SYSREFRESH is what dispatches it and the error can come out of that
  // call.
  ASSERT_TRUE(PostMessageA(w.hWnd, kPing, 0, 0));
  std::string caught;
  try {
    kit::SYSREFRESH();
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
  // Put back before the checks, so the next tests find the handler that was there before.
  kit::SetProcedureErrorHandler(previous);
  EXPECT_EQ(caught, "fallo en la ventana");
  // Throwing the kept error also clears it; otherwise a later, unrelated dispatch could throw it.
  EXPECT_FALSE(kit::HasPendingError());
}

}  // namespace
