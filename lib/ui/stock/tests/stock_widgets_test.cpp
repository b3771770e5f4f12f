// The message bar with its indicators, timers, page stacks and browse columns.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "stock/dialog_classes.h"
#include "stock/tccolumn.h"
#include "stock/tmsgbar.h"
#include "stock/tpages.h"
#include "stock/ttimer.h"
#include "stock_test_support.h"
#include "window/edit_field.h"
#include "window/testing/host_window.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace {

using Owner = window::testing::HostWindow;
using kit::testing::Pump;

// A day above 12 shows the order of day and month, and the one-digit hour, minute and second show
// the zero padding ("09:05:07").
xb::LocalTime Fixed() {
  return {.date = xb::MakeDate(2026, 12, 14), .hour = 9, .minute = 5, .second = 7};
}

// Sets the date format for one scope: the constructor keeps the format that SetDateFormat hands
// back and the destructor puts it back, so a test that fails early does not change the format for
// the next.
class DateFormat {
 public:
  explicit DateFormat(const char* format) : previous_(xb::settings::SetDateFormat(format)) {}
  ~DateFormat() { xb::settings::SetDateFormat(previous_); }

 private:
  std::string previous_;
};

TEST(StockMsgBar, FieldsShowTheKeyboardTheDateAndTheClock) {
  xb::ScopedClock clock(Fixed);
  DateFormat format("dd-mm-yyyy");
  struct Case {
    bool kbd, date, clock;
    stock::KeyboardState keys;
    // The keyboard part gives three fields in the order capitals, number lock, insert, and a key
    // that is off gives three blanks, so the others keep their places. The date and then the clock
    // follow: keyboard and date with only lNum set make four fields.
    std::vector<std::string> fields;
  } cases[] = {
      {false, false, false, {}, {}},
      {false, false, true, {}, {"09:05:07"}},
      {false, true, true, {}, {"14-12-2026", "09:05:07"}},
      {true, false, false, {.lCaps = true, .lInsert = true}, {"MAY", "   ", "INS"}},
      {true, true, false, {.lNum = true}, {"   ", "NUM", "   ", "14-12-2026"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stock::MsgBarFields(c.kbd, c.date, c.clock, c.keys), c.fields);
  }
}

TEST(StockMsgBar, TheInsertIndicatorFollowsTheEditFieldsInsertMode) {
  Owner owner;
  auto bar = stock::TMsgBar::New({.oWnd = owner.get(), .lKbd = true});
  // The insert mode is shared by the whole process, so it is kept here and restored at the end.
  const bool previous = window::GetInsertMode();
  for (bool on : {true, false}) {
    window::SetInsertMode(on);
    EXPECT_EQ(stock::CurrentKeyboard().lInsert, on);
    // The last field is the insert indicator only because this bar shows neither date nor clock,
    // which would come after it.
    EXPECT_EQ(bar->Fields().back(), on ? "INS" : "   ");
  }
  window::SetInsertMode(previous);
}

TEST(StockMsgBar, LiesAlongTheBottomAndShowsTheWindowsMessages) {
  Owner owner;
  auto bar = stock::TMsgBar::New({.oWnd = owner.get(), .cMsg = "Listo", .lClock = true});
  ASSERT_NE(bar->hWnd, nullptr);
  EXPECT_EQ(owner->oMsgBar.get(), static_cast<window::MessageBar*>(bar.get()));
  // Checks the bar's place in the owner's client coordinates. GetWindowRect answers in screen
  // coordinates, so both corners of the RECT are mapped as two points; the client area starts at
  // 0, so its right edge is also its width.
  const auto placed = [&] {
    RECT bar_rect, client;
    GetWindowRect(bar->hWnd, &bar_rect);
    MapWindowPoints(nullptr, owner->hWnd, reinterpret_cast<POINT*>(&bar_rect), 2);
    GetClientRect(owner->hWnd, &client);
    EXPECT_EQ(bar_rect.bottom, client.bottom);
    EXPECT_EQ(bar_rect.right - bar_rect.left, client.right);
    EXPECT_EQ(bar_rect.bottom - bar_rect.top, stock::TMsgBar::kHeight);
  };
  placed();

  owner->SetMsg("Copiando empresa 01");
  EXPECT_EQ(bar->Fields().front(), "Copiando empresa 01");
  // An empty message brings back the bar's own cMsg.
  owner->SetMsg("");
  EXPECT_EQ(bar->Fields().front(), "Listo");
  EXPECT_EQ(bar->Fields().size(), 2u);  // the message and the clock

  // The new size must be followed by Adjust before the bar is measured against the new client
  // area.
  SetWindowPos(owner->hWnd, nullptr, 0, 0, 500, 260, SWP_NOMOVE | SWP_NOZORDER);
  bar->Adjust();
  placed();
  UpdateWindow(bar->hWnd);
  Pump();
}

TEST(StockTimer, RunsItsActionOnTheOwnersWindowUntilStopped) {
  Owner owner;
  kit::testing::Watchdog watchdog(std::chrono::seconds(10));
  int ticks = 0;
  auto timer = stock::TTimer::New(
      10, [&] { ++ticks; }, owner.get());
  EXPECT_FALSE(timer->lActive());
  ASSERT_TRUE(timer->Activate());
  EXPECT_TRUE(timer->lActive());
  const DWORD start = GetTickCount();
  // Timer messages arrive only while the queue is pumped. The wait sleeps at most 50 ms a turn and
  // ends early when input comes; the unsigned difference stays right when the tick count wraps,
  // and 5000 ms bounds the loop.
  while (ticks < 3 && GetTickCount() - start < 5000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  EXPECT_GE(ticks, 3);
  timer->DeActivate();
  EXPECT_FALSE(timer->lActive());
  const int stopped = ticks;
  // Several 10 ms periods pass here, so a timer still running would add ticks when the queue is
  // pumped.
  Sleep(60);
  Pump();
  EXPECT_EQ(ticks, stopped);
}

TEST(StockTimer, AnActionMayEndItsTimerAndLetTheObjectGo) {
  // As a box that closes itself after some seconds: the action ends the timer and drops it.
  Owner owner;
  kit::testing::Watchdog watchdog(std::chrono::seconds(10));
  int ticks = 0;
  std::string seen;
  std::shared_ptr<stock::TTimer> timer = stock::TTimer::New(10, nullptr, owner.get());
  // Watches the timer's lifetime without prolonging it.
  std::weak_ptr<stock::TTimer> watch = timer;
  // Long enough to be held on the heap by the usual string implementations, so the copy in the
  // action depends on the action's own lifetime.
  const std::string label(64, 'x');  // state held by the action itself
  timer->bAction = [&timer, &ticks, &seen, label] {
    timer->End();
    // The test gives up its only shared pointer while the action is still running. The lines after
    // it still read the captures, so the closure must outlive this call even though it was stored
    // in the timer.
    timer.reset();
    ++ticks;
    seen = label;
  };
  ASSERT_TRUE(timer->Activate());
  const DWORD start = GetTickCount();
  while (ticks == 0 && GetTickCount() - start < 5000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  Sleep(60);
  Pump();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(seen, label);
  // Nothing else may still hold the timer once its action has returned.
  EXPECT_TRUE(watch.expired());
}

TEST(StockTimer, CannotStartWithoutAnOwnerWindow) {
  auto timer = stock::TTimer::New(
      10, [] {}, nullptr);
  EXPECT_FALSE(timer->Activate());
  EXPECT_FALSE(timer->lActive());
}

TEST(StockPages, ShowsOnePageAtATime) {
  ASSERT_TRUE(stock::RegisterDialogClasses());
  Owner owner;
  // Each entry is the new page and the one before it, in the order bChange was called.
  std::vector<std::pair<int, int>> changes;
  auto pages =
      stock::TPages::New({.nTop = 10,
                          .nLeft = 10,
                          .nBottom = 200,
                          .nRight = 300,
                          .oWnd = owner.get(),
                          .aDialogs = {std::string("ESPERAR"), std::string("DLGINS")},
                          .bChange = [&](int n, int old) { changes.emplace_back(n, old); }});
  ASSERT_EQ(pages->Len(), 2);
  ASSERT_NE(pages->Page(1)->hWnd, nullptr);
  ASSERT_NE(pages->Page(2)->hWnd, nullptr);
  // Pages count from 1, and the first is shown without being asked for.
  EXPECT_EQ(pages->nOption, 1);
  EXPECT_TRUE(IsWindowVisible(pages->Page(1)->hWnd));
  EXPECT_FALSE(IsWindowVisible(pages->Page(2)->hWnd));

  pages->GoNext();
  EXPECT_EQ(pages->nOption, 2);
  EXPECT_FALSE(IsWindowVisible(pages->Page(1)->hWnd));
  EXPECT_TRUE(IsWindowVisible(pages->Page(2)->hWnd));
  pages->GoNext();  // past the last page: nothing happens
  // 0 lies below the first page, so it is ignored like the step past the last one.
  pages->SetOption(0);
  EXPECT_EQ(pages->nOption, 2);
  pages->GoPrev();
  EXPECT_EQ(pages->nOption, 1);
  // The opening selection is reported too, with 0 as the old page; the two ignored requests leave
  // no entry.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {1, 2}}));
  pages->Destroy();
  Pump();
}

TEST(StockColumn, GivesTheCellTextAlignmentAndColours) {
  double amount = 12.5;
  auto number = stock::TCColumn::New({.cHeading = "Importe",
                                      .bData = [&] { return xb::Value(amount); },
                                      .cPicture = "999.99",
                                      .bClrFore = [] { return RGB(255, 0, 0); }});
  // The picture is six characters wide, so 12.5 becomes 12.50 with one blank in front.
  EXPECT_EQ(number->Text(), " 12.50");
  // No alignment was given: a numeric value goes to the right, and the text column below goes to
  // the left until nAlign is set.
  EXPECT_EQ(number->Align(), stock::kColumnRight);
  EXPECT_EQ(number->ClrFore(), RGB(255, 0, 0));
  EXPECT_FALSE(number->ClrBack().has_value());
  // The data block reads the variable by reference, so the next Text shows the new value without
  // touching the column.
  amount = 3;
  EXPECT_EQ(number->Text(), "  3.00");
  // A picture for the current row wins over the column's own.
  number->bPicture = [] { return std::string("9999"); };
  EXPECT_EQ(number->Text(), "   3");

  auto name =
      stock::TCColumn::New({.cHeading = "Nombre", .bData = [] { return xb::Value("Ana"); }});
  EXPECT_EQ(name->Text(), "Ana");
  EXPECT_EQ(name->Align(), stock::kColumnLeft);
  name->nAlign = stock::kColumnCenter;
  EXPECT_EQ(name->Align(), stock::kColumnCenter);
  // A column without a data block gives a nil value instead of failing.
  EXPECT_TRUE(stock::TCColumn::New({})->Value().IsNil());
}

}  // namespace
