// The library's own dialogs come from the programs' resources (this test program links them as
// the programs do): each one loads with the controls its code binds, and each is driven as a
// user would, through its texts and its buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/delete_record.h"
#include "base/integrity_check.h"
#include "base/lock_question.h"
#include "base/printer_warning.h"
#include "base/program_hooks.h"
#include "base/record_arrays.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "base/user_options.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"

namespace base {
namespace {

using testing::BaseTest;

// Loads the library's dialogs from the program's resources and then runs them as a user would.
// Each run follows the same path: a Script is given its steps and started, the library function
// opens its dialog, and the script reads the labels, colours and pictures before pressing a
// button. The function's result and side effects are checked once it has returned. Program hooks
// stand in for the functions the library calls back, and a watchdog limits the time.
constexpr COLORREF kDarkBlue = 8388608;
// A COLORREF holds red in its lowest byte and blue in its third, so 128 is a half-strength red and
// 8388608, which is 128 * 65536, the same strength of blue.
constexpr COLORREF kDarkRed = 128;

// The zeroed buffer makes a missing control read as "", and a text longer than 511 bytes would be
// cut.
std::string Text(HWND hDlg, int id) {
  char buffer[512] = {};
  GetDlgItemTextA(hDlg, id, buffer, sizeof buffer);
  return buffer;
}

// The text colour the dialog gives a label, as Windows asks for it before painting.
COLORREF TextColour(HWND hDlg, int id) {
  const HDC hDC = GetDC(hDlg);
  // Starts from a colour that no test expects, so a dialog that sets none is noticed and not
  // mistaken for a match.
  SetTextColor(hDC, RGB(1, 2, 3));
  // SendMessageA returns only after the dialog has handled the message, so the colour it chose is
  // already in hDC when it is read back.
  SendMessageA(hDlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
               reinterpret_cast<LPARAM>(GetDlgItem(hDlg, id)));
  const COLORREF colour = GetTextColor(hDC);
  ReleaseDC(hDlg, hDC);
  return colour;
}

// STM_GETIMAGE answers the bitmap's handle, or 0 when the control has none.
bool ShowsAPicture(HWND hDlg, int id) {
  return SendDlgItemMessageA(hDlg, id, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
}

// Presses the button, or for IDCANCEL closes the dialog with its close box.
void Answer(kit::testing::Script& script, int button) {
  if (button != IDCANCEL) {
    script.Press(button);
    return;
  }
  // Posted and not sent, so this step can finish before the dialog starts to close. The lambda
  // holds script by reference, so the script must outlive the run.
  script.Do("close box", [&script] { PostMessageA(script.Target(), WM_CLOSE, 0, 0); });
}

// Stands in for the library's own dialog procedures, so only the resource itself is tested.
// Returning FALSE for later messages leaves them to the default handling.
INT_PTR CALLBACK PlainProc(HWND, UINT nMsg, WPARAM, LPARAM) { return nMsg == WM_INITDIALOG; }

TEST(LibraryDialogResources, EachDialogLoadsWithTheControlsItsCodeBinds) {
  struct Case {
    const char* name;  // a resource name, or nullptr for a number
    int id;
    std::vector<int> controls;
  };
  const Case cases[] = {
      {nullptr, kDeleteDialog, {100, 101, 102, 103, 600, kDeleteConfirm, kDeleteCancel}},
      {nullptr, kDeleteTouchDialog, {100, 101, 102, 103, 600, kDeleteConfirm, kDeleteCancel}},
      {nullptr, kLockQuestionDialog, {100, 110, 120, 600, kLockQuestionRetry, kLockQuestionStop}},
      {nullptr, kIntegrityDialog, {90, 91, 92, 93, 94, 95, kIntegrityAccept, kIntegrityCancel}},
      {nullptr,
       kPrinterWarningDialog,
       {kPrinterWarningText, kPrinterWarningCheck, kPrinterWarningClose, kPrinterWarningLogo}},
      {kUserOptionsDialog,
       0,
       {kUserOptionsFirstCheck, kUserOptionsSecondCheck, kUserOptionsPriority, kUserOptionsAccept}},
  };
  for (const Case& c : cases) {
    // MAKEINTRESOURCEA packs a number into a pointer that must not be read as text, hence the
    // separate choice of text for the trace.
    const char* resource = c.name ? c.name : MAKEINTRESOURCEA(c.id);
    SCOPED_TRACE(c.name ? c.name : std::to_string(c.id));
    // Checked apart from the creation below, so that a resource missing from the program is told
    // from one that is there but can't be turned into a window.
    ASSERT_NE(FindResourceA(GetModuleHandleA(nullptr), resource, RT_DIALOG), nullptr);
    // Creates the dialog modeless, so it needs no message loop and is ended with DestroyWindow.
    const HWND hDlg =
        CreateDialogParamA(GetModuleHandleA(nullptr), resource, nullptr, &PlainProc, 0);
    ASSERT_NE(hDlg, nullptr);
    for (const int id : c.controls) EXPECT_NE(GetDlgItem(hDlg, id), nullptr) << "control " << id;
    DestroyWindow(hDlg);
  }
  for (const char* picture : {"BMP_STOP", "BMP_BOMBA", "BMP_LOGO_QZ_INIT_PRN"}) {
    // A width and height of 0 keep the bitmap's own size. The handle belongs to the caller, who
    // deletes it.
    const HANDLE bitmap = LoadImageA(GetModuleHandleA(nullptr), picture, IMAGE_BITMAP, 0, 0, 0);
    EXPECT_NE(bitmap, nullptr) << picture;
    if (bitmap) DeleteObject(bitmap);
  }
}

// Each case runs its dialog under a script that reads it and presses one button.
class LibraryDialogTest : public BaseTest {
 protected:
  // The library calls return only when their dialog closes, so a script that never finds its
  // window would otherwise hang the run.
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

TEST_F(LibraryDialogTest, TheDeleteConfirmationAsksAndDeletesOnlyWhenConfirmed) {
  struct Case {
    bool touch;
    int button;
    bool deleted;
  };
  const Case cases[] = {
      {false, kDeleteConfirm, true},
      {false, kDeleteCancel, false},
      {false, IDCANCEL, false},  // the close box or Escape
      {true, kDeleteConfirm, true},
  };
  MakeTable(folder_ / "Clientes.dbf", {{"CODIGO", 'C', 4}}, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.touch) + " " + std::to_string(c.button));
    ASSERT_TRUE(LNETUSE(folder_ / "Clientes.dbf", {.exclusive = true}));
    // Chooses between the normal and the touch dialog.
    ScopedHook touch("LISTACTIL", [&c](std::span<const xb::Value>) { return xb::Value(c.touch); });
    std::vector<std::string> texts;
    std::vector<COLORREF> colours;
    bool picture = false;
    int button_height = 0;
    kit::testing::Script script;
    // The steps are only queued here. They run while LDELRECORD is waiting on its dialog, so the
    // locals they fill are complete once it returns.
    script.WaitForDialog("Eliminar registro").Do("read", [&] {
      const HWND hDlg = script.Target();
      for (int id = 100; id <= 103; ++id) {
        texts.push_back(Text(hDlg, id));
        colours.push_back(TextColour(hDlg, id));
      }
      picture = ShowsAPicture(hDlg, 600);
      // Only the button's height is kept; more than 40 pixels counts as a touch button.
      RECT r{};
      GetWindowRect(GetDlgItem(hDlg, kDeleteConfirm), &r);
      button_height = r.bottom - r.top;
    });
    Answer(script, c.button);
    script.Start();
    EXPECT_EQ(LDELRECORD(), c.deleted);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Esta opción elimina el registro activo",
                         "Si confirma se perderá definitivamente",
                         "¿ Desea eliminar el registro activo ? ",
                         "Ejecute la organización de ficheros cuando disponga de tiempo"}));
    EXPECT_EQ(colours, (std::vector<COLORREF>{kDarkBlue, kDarkBlue, kDarkRed, kDarkBlue}));
    EXPECT_TRUE(picture) << "BMP_BOMBA";
    EXPECT_EQ(button_height > 40, c.touch) << "touch screens get the large buttons";
    // Goes back to the record that was current when the table was opened, wherever the call left
    // the position.
    xb::Areas().Current().GoTo(1);
    EXPECT_EQ(xb::Areas().Current().Deleted(), c.deleted);
    // Deletion only marks a record, so taking the mark off gives the next case the same table to
    // start from.
    xb::Areas().Current().Recall();
    xb::Areas().CloseAll();
  }
}

TEST_F(LibraryDialogTest, TheLockQuestionShowsItsLinesAndAnswersStopOnlyWhenAskedTo) {
  struct Case {
    int button;
    bool stop;
  };
  const Case cases[] = {
      {kLockQuestionRetry, false},
      {kLockQuestionStop, true},
      {IDCANCEL, true},  // closing it never leaves the program waiting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::vector<std::string> texts;
    std::vector<COLORREF> colours;
    bool picture = false;
    kit::testing::Script script;
    script.WaitForDialog("Datos bloqueados").Do("read", [&] {
      // Reads every line label, including the third, which stays empty because only two lines are
      // passed but still gets its colour.
      for (const int id : kLockQuestionLines) {
        texts.push_back(Text(script.Target(), id));
        colours.push_back(TextColour(script.Target(), id));
      }
      picture = ShowsAPicture(script.Target(), 600);
    });
    Answer(script, c.button);
    script.Start();
    // True means stop waiting: only the retry button gives false.
    EXPECT_EQ(LGOQUESTION({"Registro bloqueado", "por otro usuario"}), c.stop);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(texts, (std::vector<std::string>{"Registro bloqueado", "por otro usuario", ""}));
    EXPECT_EQ(colours, (std::vector<COLORREF>{kDarkRed, kDarkRed, kDarkRed}));
    EXPECT_TRUE(picture) << "BMP_STOP";
  }
}

TEST_F(LibraryDialogTest, TheIntegrityCheckRunsOnlyAfterAccept) {
  MakeTable(folder_ / "Clientes.dbf", {{"CODIGO", 'C', 4}}, 1);
  ASSERT_TRUE(xb::WriteWholeFile(folder_ / "Vacia.dbf", ""));  // a file of 0 bytes
  struct Case {
    int button;
    bool ran;
  };
  const Case cases[] = {{kIntegrityCancel, false}, {IDCANCEL, false}, {kIntegrityAccept, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::vector<std::string> rewritten;
    // Records which table would be rewritten instead of doing it. The check on args comes first
    // because indexing an empty span is undefined.
    ScopedHook rewrite("REWRITETABLEINFO", [&](std::span<const xb::Value> args) {
      rewritten.emplace_back(args.empty() ? "" : args[0].TextOr());
      return xb::Value();
    });
    std::vector<std::string> texts;
    std::vector<COLORREF> colours;
    kit::testing::Script script;
    script.WaitForDialog("Comprobación de integridad de tablas").Do("read", [&] {
      for (int id = 90; id <= 95; ++id) {
        texts.push_back(Text(script.Target(), id));
        colours.push_back(TextColour(script.Target(), id));
      }
    });
    Answer(script, c.button);
    script.Start();
    // The result says whether the check ran, so both ways of declining give false and leave
    // rewritten empty.
    EXPECT_EQ(CHECKINTEGRITYDATA(folder_.path()), c.ran);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Ha seleccionado la opción de Comprobación de Integridad de Tablas.",
                  "Este es un proceso que comprueba la integridad física de las tablas de su "
                  "empresa.",
                  "Es un proceso irreversible que puede derivar en pérdida de información.",
                  "Por ello, Qelb QZ le recomienda encarecidamente realizar copias de seguridad "
                  "antes de continuar con el proceso. ",
                  "Si aún no ha hecho copias, cancele este proceso para continuar con la "
                  "organización de ficheros sin comprobar la integridad de las tablas.",
                  "Una vez realizadas las copias de seguridad ya puede realizar el proceso de "
                  "comprobación de tablas."}));
    // The parentheses matter: they make six copies of kDarkRed, while braces would make a list of
    // the two values 6 and kDarkRed.
    EXPECT_EQ(colours, std::vector<COLORREF>(6, kDarkRed));
    if (c.ran) {
      EXPECT_EQ(rewritten, (std::vector<std::string>{folder_.Folder() + "Clientes.dbf"}))
          << "the file of 0 bytes is left alone";
    } else {
      EXPECT_TRUE(rewritten.empty());
    }
  }
}

}  // namespace
}  // namespace base
