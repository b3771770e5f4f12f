// TControl outside the validation chain: design mode on the snapping grid, drag-and-drop,
// alignment to the owner, folder pages, the colours a dialog gives its children, the template
// item and the end of a control.
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "kit/messages.h"

namespace {

using namespace dialog_test;
using window::TDialog;

// A modeless dialog with two fields, placed in pixels once the dialog exists.
struct Board {
  std::shared_ptr<TDialog> dlg;
  std::shared_ptr<TField> a, b;
};

// The fields are added before Activate, so their windows come into being with the dialog; only
// then can Move place them in pixels.
Board OpenBoard() {
  window::DialogArgs args;
  args.lPixels = true;
  args.nTop = 30, args.nLeft = 30, args.nBottom = 330, args.nRight = 430;
  args.cCaption = "Tablero";
  Board board{TDialog::New(args), nullptr, nullptr};
  board.a = TField::At(*board.dlg, 101, 4, 4);
  board.b = TField::At(*board.dlg, 102, 30, 4);
  // Without a border the client area starts at the window's corner: mouse points read plainly.
  board.a->nStyle &= ~WS_BORDER;
  board.b->nStyle &= ~WS_BORDER;
  window::DialogActivateArgs run;
  // A modal dialog would hold the test inside Activate until it closed; a modeless one returns and
  // lets the test call the controls directly.
  run.lModal = false;
  board.dlg->Activate(run);
  // Move takes top, left, width and height: a covers rows 16 to 36 and columns 24 to 64, b rows
  // 120 to 140 and columns 200 to 260. The expected numbers in the tests below start from these.
  board.a->Move(16, 24, 40, 20, true);
  board.b->Move(120, 200, 60, 20, true);
  return board;
}

// Gives a window's rectangle in its parent's client coordinates. The RECT is passed as two POINTs,
// so both corners are converted from the screen in one call.
RECT InParent(HWND hWnd) {
  RECT r{};
  GetWindowRect(hWnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hWnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(DialogTest, DraggingTheBottomRightHandleSnapsTheSizeToTheGrid) {
  const Board board = OpenBoard();
  // The expected sizes hold for a grid of 8 by 8 only, so the test stops here if another grid is
  // in force.
  ASSERT_EQ(window::GETGRIDSIZE(), (std::pair<int, int>{8, 8}));
  board.a->lDrag = true;
  board.a->MResize(5, 53, 75, board.dlg->hWnd);  // the handle pressed at (53, 75) of the owner
  // Mouse methods take points relative to the control, so its corner (16, 24) is subtracted from
  // the owner's point (53, 75).
  board.a->LButtonUp(53 - 16, 75 - 24, 0);       // released there, in the control's coordinates
  const RECT r = InParent(board.a->hWnd);
  EXPECT_EQ(r.top, 16);
  EXPECT_EQ(r.left, 24);
  // Column 75 falls to 72 on the grid, and 72 - 24 gives a width of 48; row 53 falls to 48, and 48
  // - 16 gives a height of 32. The top left corner stays where it was.
  EXPECT_EQ(r.right - r.left, 48);
  EXPECT_EQ(r.bottom - r.top, 32);
  // Releasing the button must end the resize and give up the capture, or later mouse moves would
  // still count as part of the drag.
  EXPECT_EQ(board.a->nMResize, 0);
  EXPECT_FALSE(board.a->lCaptured);
}

TEST_F(DialogTest, DraggingInDesignModeMovesByWholeGridSteps) {
  const Board board = OpenBoard();
  board.a->lDrag = true;
  EXPECT_EQ(board.a->LButtonDown(5, 5, MK_LBUTTON), Answer::Number(0));
  EXPECT_TRUE(board.a->lCaptured);
  board.a->MouseMove(5 + 20, 5 + 17, MK_LBUTTON);  // owner (46, 46): snapped to (40, 40)
  board.a->LButtonUp(5 + 20, 5 + 17, 0);
  const RECT r = InParent(board.a->hWnd);
  // The pointer ends 25 rows and 22 columns into the control: row 16 + 25 = 41 and column 24 + 22
  // = 46 of the owner, and both fall to 40 on a grid of 8.
  EXPECT_EQ(r.top, 16 + 24);
  EXPECT_EQ(r.left, 24 + 16);
  EXPECT_EQ(r.right - r.left, 40);
  // Default takes the control out of design mode again.
  board.a->Default();
  EXPECT_FALSE(board.a->lDrag);
}

TEST_F(DialogTest, SnappingUsesTheGridSetByTheProgram) {
  // The first number is the step across and the second the step down: 10 for columns, 5 for rows.
  window::SETGRIDSIZE(10, 5);
  EXPECT_EQ(window::GETGRIDSIZE(), (std::pair<int, int>{10, 5}));
  const Board board = OpenBoard();
  board.a->Move(20, 30, 40, 20, true);
  board.a->lDrag = true;
  board.a->MResize(5, 56, 84, board.dlg->hWnd);
  board.a->LButtonUp(56 - 20, 84 - 30, 0);  // snapped to (55, 80)
  // The grid belongs to the whole program and not to the dialog, so it goes back to 8 by 8 for the
  // tests that follow.
  window::SETGRIDSIZE(8, 8);
  const RECT r = InParent(board.a->hWnd);
  // Column 84 falls to 80 in steps of 10 and row 56 to 55 in steps of 5; subtracting the corner
  // (20, 30) leaves a width of 50 and a height of 35.
  EXPECT_EQ(r.right - r.left, 80 - 30);
  EXPECT_EQ(r.bottom - r.top, 55 - 20);
}

TEST_F(DialogTest, DropDeliversTheDropMessageToTheWindowUnderThePoint) {
  const Board board = OpenBoard();
  // This control is dragged with a drag cursor and without lDrag, so the mouse starts a
  // drag-and-drop and leaves the control in its place.
  board.a->oDragCursor = kit::TCursor::New("HAND");
  int begun = 0;
  board.a->bDragBegin = [&](int, int, WPARAM, window::TControl&) { ++begun; };
  std::vector<std::pair<int, int>> drops;
  board.b->bDropOver = [&](int row, int col, WPARAM, std::any) {
    // The casts to short bring back the sign of a coordinate that travelled as a 16-bit word.
    drops.push_back({static_cast<short>(row), static_cast<short>(col)});
  };
  // The middle of b in a's coordinates.
  const RECT rb = InParent(board.b->hWnd), ra = InParent(board.a->hWnd);
  // With the board's places this is row 130 - 16 = 114 and column 230 - 24 = 206, well outside a
  // but still measured from its corner.
  const int row = (rb.top + rb.bottom) / 2 - ra.top, col = (rb.left + rb.right) / 2 - ra.left;
  board.a->LButtonDown(5, 5, MK_LBUTTON);
  board.a->MouseMove(5, 8, MK_LBUTTON);  // within 5 pixels: no drag yet
  EXPECT_EQ(begun, 0);
  board.a->MouseMove(row, col, MK_LBUTTON);
  // A further move during the same drag must not call bDragBegin again, so the count stays at 1.
  board.a->MouseMove(row, col + 1, MK_LBUTTON);
  EXPECT_EQ(begun, 1);
  board.a->LButtonUp(row, col, 0);
  ASSERT_EQ(drops.size(), 1u);
  // The drop arrives at b with the point as it was released, still in the coordinates of a, the
  // control the drag came from.
  EXPECT_EQ(drops[0], (std::pair<int, int>{row, col}));
}

TEST_F(DialogTest, AlignmentMovesTheControlBetweenTheOwnersSlots) {
  const Board board = OpenBoard();
  EXPECT_EQ(board.a->nAlign(), window::kAlignNone);
  board.a->SetAlign(window::kAlignTop);
  EXPECT_EQ(board.a->nAlign(), window::kAlignTop);
  // The owner keeps the aligned control in a weak slot, and nAlign has to agree with that slot.
  EXPECT_EQ(board.dlg->oTop.lock(), board.a);
  RECT client{};
  GetClientRect(board.dlg->hWnd, &client);
  RECT r = InParent(board.a->hWnd);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
  // Top alignment stretches the control over the client width and keeps its height of 20.
  EXPECT_EQ(r.right, client.right);
  EXPECT_EQ(r.bottom - r.top, 20);

  board.b->SetAlign(window::kAlignClient);
  r = InParent(board.b->hWnd);
  EXPECT_EQ(r.top, 20);  // below the top control
  EXPECT_EQ(r.bottom, client.bottom);
  EXPECT_EQ(r.right - r.left, client.right);

  board.a->SetAlign(window::kAlignBottom);
  // The test still holds a, so an expired slot shows that the move to the bottom emptied it;
  // otherwise a would sit in two slots at once.
  EXPECT_TRUE(board.dlg->oTop.expired());
  EXPECT_EQ(board.a->nAlign(), window::kAlignBottom);
  r = InParent(board.a->hWnd);
  EXPECT_EQ(r.bottom, client.bottom);
  // The list of names starts with the alignment whose value is 1, so a value's name is found at
  // the value minus one.
  EXPECT_EQ(board.a->Inspect("nAlign").at(window::kAlignBottom - 1), "Bottom");

  // Without an owner there are no slots to look in, and the answer is 0.
  window::TControl orphan;
  EXPECT_EQ(orphan.nAlign(), 0);
}

// A folder of tabs whose second tab has the hot letter "b".
class TFolderDouble : public window::TControl, public window::FolderHotKeys {
 public:
  std::string ClassName() const override { return "TFOLDER"; }
  // The position found here is what SetOption later receives; 0 stands for a letter that no tab
  // has.
  int TabHotPos(int nChar) override { return nChar == 'b' ? 2 : 0; }
  void SetOption(int nOption) override { chosen = nOption; }
  int chosen = 0;
};

TEST_F(DialogTest, ControlsOnAFolderPageWantAllKeysAndAnswerTabHotLetters) {
  auto folder = std::make_shared<TFolderDouble>();
  auto page = TDialog::New({});
  // The page gets only a raw pointer to the folder. The folder is declared first and so destroyed
  // last, which keeps the pointer good for the page's whole life.
  page->oWnd = folder.get();
  auto onPage = TField::Redefine(101, page.get());
  EXPECT_EQ(onPage->GetDlgCode(VK_TAB), Answer::Number(DLGC_WANTALLKEYS));
  // The letter "b" belongs to tab 2, so the menu key is answered here with 0 and the folder is
  // told to choose that tab.
  EXPECT_EQ(onPage->SysCommand(SC_KEYMENU, 'b', 0), Answer::Number(0));
  EXPECT_EQ(folder->chosen, 2);

  auto plainDialog = TDialog::New({});
  auto elsewhere = TField::Redefine(101, plainDialog.get());
  // Off a folder page, and with no nDlgCode set, the control leaves the question to the window's
  // default handling.
  EXPECT_TRUE(elsewhere->GetDlgCode(VK_TAB).IsPass());
  elsewhere->nDlgCode = DLGC_WANTCHARS;
  EXPECT_EQ(elsewhere->GetDlgCode(VK_TAB), Answer::Number(DLGC_WANTCHARS));
  // Asking for the dialog code also notes the key in the owning dialog, which is how the dialog
  // knows later which key left a field.
  EXPECT_EQ(plainDialog->nLastKey, VK_TAB);
}

TEST_F(DialogTest, DialogColoursItsChildrenByKind) {
  const Board board = OpenBoard();
  const HWND hDlg = board.dlg->hWnd;
  // The two labels differ in their id: 0xFFFF marks a static that nobody addresses, 300 one that
  // has an id of its own. The dialog answers them with different brushes.
  const HWND loneLabel = CreateWindowExA(0, "STATIC", "x", WS_CHILD | WS_VISIBLE, 0, 200, 20, 10,
                                         hDlg, reinterpret_cast<HMENU>(0xFFFF), nullptr, nullptr);
  const HWND namedLabel = CreateWindowExA(0, "STATIC", "y", WS_CHILD | WS_VISIBLE, 30, 200, 20, 10,
                                          hDlg, reinterpret_cast<HMENU>(300), nullptr, nullptr);
  HDC hDC = GetDC(hDlg);
  // Sends the colour request by hand with a DC of the test's own, so that the colours and
  // background mode set by the dialog can be read from that DC afterwards.
  auto colour = [&](HWND child) {
    return static_cast<intptr_t>(SendMessageA(
        hDlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(child)));
  };
  const intptr_t hollow = reinterpret_cast<intptr_t>(GetStockObject(NULL_BRUSH));
  const intptr_t dialogBrush = reinterpret_cast<intptr_t>(board.dlg->oBrush->hBrush());
  EXPECT_EQ(colour(loneLabel), hollow);
  EXPECT_EQ(colour(namedLabel), dialogBrush);
  EXPECT_EQ(GetBkMode(hDC), TRANSPARENT);
  board.a->nClrText = RGB(10, 20, 30);
  board.a->SetColor(RGB(10, 20, 30), RGB(200, 210, 220));
  // A control with colours of its own is painted with its own brush, and its text and background
  // colours are put into the DC in place of the dialog's.
  EXPECT_EQ(colour(board.a->hWnd), reinterpret_cast<intptr_t>(board.a->oBrush->hBrush()));
  EXPECT_EQ(GetBkColor(hDC), RGB(200, 210, 220));
  EXPECT_EQ(GetTextColor(hDC), RGB(10, 20, 30));
  // Transparency wins over the control's own brush: the hollow brush is returned although SetColor
  // has just given it one.
  board.a->lTransparente = true;
  EXPECT_EQ(colour(board.a->hWnd), hollow);
  ReleaseDC(hDlg, hDC);
}

TEST_F(DialogTest, TemplateItemCarriesTheControlsClassIdStyleAndRectangle) {
  auto dlg = TDialog::New({});
  auto field = TField::At(*dlg, 130, 10, 20, 50, 12);
  kit::DialogItem item;
  item.cClass = "EDIT";
  item.nId = 130;
  item.nStyle = field->nStyle;
  // The order is top, left, bottom, right: the field at (10, 20), 50 wide and 12 high, ends at row
  // 22 and column 70.
  item.rect = {10, 20, 22, 70};
  EXPECT_EQ(field->cToChar(), kit::CCTRL2CHR(item));

  window::TControl bare;
  bare.cCaption = "Hola";
  const kit::DialogTemplate t = bare.cToChar("STATIC");
  EXPECT_GT(bare.nId, 100);
  kit::DialogItem expected;
  expected.cClass = "STATIC";
  expected.cCaption = "Hola";
  // No id was set on this control, so the expected item takes the one it was given; the test fixes
  // only that it lies above 100.
  expected.nId = bare.nId;
  EXPECT_EQ(t, kit::CCTRL2CHR(expected));
}

TEST_F(DialogTest, EndingAControlTakesItOutOfItsOwner) {
  const Board board = OpenBoard();
  board.dlg->oCtlFocus = board.a;
  // The handle is noted first, because the control need not hold it any longer once it has ended.
  const HWND hA = board.a->hWnd;
  EXPECT_TRUE(board.a->End());
  // Queued messages run before the checks, so these do not depend on how much of the ending
  // happens inside End itself.
  kit::SYSREFRESH();
  EXPECT_EQ(board.dlg->aControls.size(), 1u);
  EXPECT_EQ(board.dlg->aControls[0], board.b);
  // The test keeps a alive through board, so the weak pointer would not expire by itself; the
  // owner has to let go of it.
  EXPECT_NE(board.dlg->oCtlFocus.lock(), board.a);
  EXPECT_FALSE(IsWindow(hA));
}

TEST_F(DialogTest, SetFocusPassesOverAControlWhoseWhenRefuses) {
  const Board board = OpenBoard();
  // With the focus nowhere at the start, finding it in b can only come from the refused call.
  SetFocus(nullptr);
  board.a->bWhen = [](window::TWindow&) { return false; };
  board.a->SetFocus();
  EXPECT_EQ(GetFocus(), board.b->hWnd);  // the window after it
  board.a->bWhen = nullptr;
  board.a->SetFocus();
  EXPECT_EQ(GetFocus(), board.a->hWnd);
}

TEST_F(DialogTest, ControlMadeOnAnOpenDialogIsCreatedAndLinkedAtOnce) {
  const Board board = OpenBoard();
  auto made = std::make_shared<TField>();
  // The bottom and right edges count as part of the control: 109 - 10 + 1 gives a width of 100 and
  // 219 - 200 + 1 a height of 20.
  made->nTop = 200, made->nLeft = 10, made->nBottom = 219, made->nRight = 109;
  made->CreateOnOwner(board.dlg.get(), "EDIT");
  ASSERT_TRUE(made->hWnd);
  EXPECT_EQ(GetParent(made->hWnd), board.dlg->hWnd);
  EXPECT_GT(made->nId, 100);
  EXPECT_EQ(GetDlgCtrlID(made->hWnd), made->nId);
  // The new window must be known by its handle and listed in the dialog straight away, since no
  // later Activate will do it for a dialog that is already open.
  EXPECT_EQ(window::OWNDFROMHWND(made->hWnd), made);
  EXPECT_EQ(board.dlg->aControls.back(), made);
  const RECT r = InParent(made->hWnd);
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 20);

  // On a dialog that does not exist yet the control waits for the dialog's template.
  auto later = TDialog::New({});
  auto waiting = std::make_shared<TField>();
  waiting->CreateOnOwner(later.get(), "EDIT");
  EXPECT_EQ(waiting->hWnd, nullptr);
  EXPECT_EQ(later->aControls.back(), waiting);
}

TEST_F(DialogTest, PositionReadsTheWindowAndMovesIt) {
  const Board board = OpenBoard();
  EXPECT_EQ(board.a->GetTop(), 16);
  EXPECT_EQ(board.a->GetLeft(), 24);
  board.a->SetTop(40);
  board.a->SetLeft(50);
  const RECT r = InParent(board.a->hWnd);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.left, 50);
  // Changing the top and then the left moves the window and leaves its width of 40 alone.
  EXPECT_EQ(r.right - r.left, 40);
}

TEST_F(DialogTest, SetFocusOnTheLastControlWhoseWhenRefusesGoesToTheFirst) {
  const Board board = OpenBoard();
  // The test means something only if no window follows b, so that the search has to start again
  // from the first child.
  ASSERT_EQ(GetWindow(board.b->hWnd, GW_HWNDNEXT), nullptr);  // b is the last child
  SetFocus(nullptr);
  board.b->bWhen = [](window::TWindow&) { return false; };
  board.b->SetFocus();
  EXPECT_EQ(GetFocus(), board.a->hWnd);
}

// A button bar whose window is a control of the board.
class BarDouble : public window::ButtonBar {
 public:
  // The window is only borrowed and must outlive the bar. In the tests below, mode 1 lies along
  // the top, 2 at the left edge and 3 at the right.
  explicit BarDouble(window::TWindow* w, int nMode = 1) : w_(w), mode_(nMode) {}
  window::TWindow* Window() override { return w_; }
  int BarMode() const override { return mode_; }
  void Adjust() override {}

 private:
  window::TWindow* w_;
  int mode_;
};

// A message bar that is a window of its own.
class MsgBarDouble : public TField, public window::MessageBar {
 public:
  void SetMsg(const std::string&) override {}
  void Adjust() override {}
  window::TWindow* Window() override { return this; }
};

TEST_F(DialogTest, SideAndClientAlignmentLeaveRoomForTheButtonAndMessageBars) {
  const Board board = OpenBoard();
  RECT client{};
  GetClientRect(board.dlg->hWnd, &client);
  // Move puts b at the top edge, 30 high; the message bar below gets the last 24 rows, so an
  // aligned control has the rows from 30 to client.bottom - 24.
  board.b->Move(0, 0, client.right, 30, true);  // stands for the button bar
  auto msgBar = std::make_shared<MsgBarDouble>();
  msgBar->CreateOnOwner(board.dlg.get(), "EDIT");
  ASSERT_TRUE(msgBar->hWnd);
  msgBar->Move(client.bottom - 24, 0, client.right, 24, true);
  board.dlg->oBar = std::make_shared<BarDouble>(board.b.get());
  board.dlg->oMsgBar = msgBar;

  // The Adj methods are called directly, without SetAlign, so only the two bars limit the room and
  // no other aligned control does.
  board.a->AdjLeft();
  RECT r = InParent(board.a->hWnd);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, client.bottom - 24);

  board.a->AdjRight();
  r = InParent(board.a->hWnd);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, client.right);
  EXPECT_EQ(r.bottom, client.bottom - 24);

  board.a->AdjClient();
  r = InParent(board.a->hWnd);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.bottom, client.bottom - 24);
  EXPECT_EQ(r.right - r.left, client.right);
  // The bars are taken off the dialog while the control that the button bar points to is still
  // alive.
  board.dlg->oBar.reset();
  board.dlg->oMsgBar.reset();
}

// A bar at the left or right edge takes its width at that edge and none of the room at the top.
TEST_F(DialogTest, ASideBarTakesRoomAtItsSideOnly) {
  const Board board = OpenBoard();
  RECT client{};
  GetClientRect(board.dlg->hWnd, &client);
  for (const int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    // The bar is 40 wide, so for mode 3 it begins 40 columns before the right edge of the client
    // area.
    const int barLeft = mode == 2 ? 0 : client.right - 40;
    board.b->Move(0, barLeft, 40, client.bottom, true);  // stands for the bar
    board.dlg->oBar = std::make_shared<BarDouble>(board.b.get(), mode);
    board.a->AdjClient();
    RECT r = InParent(board.a->hWnd);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, client.bottom);
    // Beside a left bar the room starts at column 40; beside a right bar it starts at 0 and ends
    // 40 columns early. The full height stays free in both cases.
    EXPECT_EQ(r.left, mode == 2 ? 40 : 0);
    EXPECT_EQ(r.right, mode == 2 ? client.right : client.right - 40);
    board.a->AdjLeft();
    r = InParent(board.a->hWnd);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, mode == 2 ? 40 : 0);
    EXPECT_EQ(r.bottom, client.bottom);
  }
  board.dlg->oBar.reset();
}

// Dragged from a control onto a window above and left of it: the points are negative in the
// control's coordinates and come through the mouse messages with their sign.
TEST_F(DialogTest, DropAboveAndLeftOfTheControlKeepsTheNegativePoint) {
  const Board board = OpenBoard();
  board.b->oDragCursor = kit::TCursor::New("HAND");
  std::vector<std::pair<int, int>> drops;
  board.a->bDropOver = [&](int row, int col, WPARAM, std::any) {
    drops.push_back({static_cast<short>(row), static_cast<short>(col)});
  };
  const RECT ra = InParent(board.a->hWnd), rb = InParent(board.b->hWnd);
  // The middle of a is row 26 and column 44 of the dialog; from b's corner at (120, 200) that is
  // row -94 and column -156.
  const int row = (ra.top + ra.bottom) / 2 - rb.top, col = (ra.left + ra.right) / 2 - rb.left;
  ASSERT_LT(row, 0);
  ASSERT_LT(col, 0);
  // Packs a point as mouse messages carry it, the column in the low word and the row in the high
  // one. Row -94 travels as 65442 and has to be read back as a signed 16-bit number.
  auto point = [](int r, int c) {
    return static_cast<LPARAM>(MAKELPARAM(static_cast<WORD>(c), static_cast<WORD>(r)));
  };
  // Real messages are sent here and the methods are not called directly, because the unpacking of
  // the point is part of what is tested.
  SendMessageA(board.b->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, point(5, 5));
  SendMessageA(board.b->hWnd, WM_MOUSEMOVE, MK_LBUTTON, point(row, col));
  SendMessageA(board.b->hWnd, WM_LBUTTONUP, 0, point(row, col));
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], (std::pair<int, int>{row, col}));
}

}  // namespace
