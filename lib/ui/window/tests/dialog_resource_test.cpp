// TDialog from a dialog resource: controls redefined from the resource's children, our own
// window classes registered before the dialog exists, the widening of resource dialogs, the
// font handed to the children and the hot letters.
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "kit/testing/dialog_steps.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/script.h"

namespace {

using namespace dialog_test;
using kit::testing::Script;
using window::TDialog;

// The existence check in SetUp and FromResource both go by this name, so the resource that is
// verified is the one the dialogs are built from.
constexpr char kDialog[] = "DLGPRUEBA";

// A child of our own window class inside the resource.
class TPane : public window::TControl {
 public:
  std::string ClassName() const override { return "TPANEPRUEBA"; }
};

class ResourceDialogTest : public DialogTest {
 protected:
  // The base SetUp comes first because it installs the recording error handler that the base
  // TearDown undoes. A failed assertion here keeps the test body from running, so an unlinked
  // resource shows up as this message and not as a string of geometry or focus failures.
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_NE(FindResourceA(nullptr, kDialog, MAKEINTRESOURCEA(5)), nullptr)
        << "the test dialog resource is not linked into this executable";
  }

  static std::shared_ptr<TDialog> FromResource() {
    window::DialogArgs a;
    a.cResName = std::string(kDialog);
    return TDialog::New(a);
  }

  struct Geometry {
    int dialogWidth = 0, dialogHeight = 0;
    RECT field{}, pane{};
    bool ok = false;
  };

  // Runs the dialog and reads its geometry from inside.
  Geometry Measure(bool lResize16) {
    const auto dlg = FromResource();
    // Both controls are tied to the dialog before Activate, while no window exists yet. The
    // resource supplies their position and size, so none is given here.
    auto field = TField::Redefine(201, dlg.get());
    auto pane = std::make_shared<TPane>();
    pane->Redefine(203, dlg.get());
    dlg->lResize16 = lResize16;
    Geometry g;
    Script script;
    script.WaitForDialog("Diálogo de prueba").Do("measure", [&] {
      RECT r{};
      GetWindowRect(dlg->hWnd, &r);
      g.dialogWidth = r.right - r.left;
      g.dialogHeight = r.bottom - r.top;
      GetWindowRect(field->hWnd, &g.field);
      // A RECT is handed over as two POINTs, which turns screen coordinates into client
      // coordinates of the dialog. The plain and the wide run can then be compared wherever each
      // dialog appeared on the screen.
      MapWindowPoints(HWND_DESKTOP, dlg->hWnd, reinterpret_cast<POINT*>(&g.field), 2);
      GetWindowRect(pane->hWnd, &g.pane);
      MapWindowPoints(HWND_DESKTOP, dlg->hWnd, reinterpret_cast<POINT*>(&g.pane), 2);
      // Set last, as proof that the step ran. Without it two untouched geometries would agree,
      // since widening 0 gives 0.
      g.ok = true;
    });
    kit::testing::SendCommand(script, IDCANCEL);
    script.Start();
    dlg->Activate();
    return g;
  }
};

TEST_F(ResourceDialogTest, RedefinedControlsBindToTheResourcesChildren) {
  const auto dlg = FromResource();
  auto name = TField::Redefine(201, dlg.get());
  auto other = TField::Redefine(202, dlg.get());
  auto pane = std::make_shared<TPane>();
  pane->Redefine(203, dlg.get());
  EXPECT_EQ(name->hWnd, nullptr);  // the handle comes with the dialog
  std::string typed;
  bool paneLinked = false, fontShared = false;
  Script script;
  script.WaitForDialog("Diálogo de prueba")
      .Do("bound",
          [&] {
            // Looks the control up from its window handle and expects the very same object back,
            // which shows that the resource's child was bound to this TPane.
            paneLinked = window::OWNDFROMHWND(pane->hWnd) == pane;
            fontShared = name->oFont && dlg->oFont &&
                         name->oFont->hFont() ==
                             reinterpret_cast<HFONT>(SendMessageA(dlg->hWnd, WM_GETFONT, 0, 0));
          })
      .SetText(201, "Ñandú")
      .Do("read", [&] { typed = name->GetText(); });
  kit::testing::SendCommand(script, IDCANCEL);
  script.Start();
  dlg->Activate();
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(kitErrors.empty());
  // The pane 203 is missing from the list because TPane does not record its Initiate; the two
  // fields appear in the order they were redefined.
  EXPECT_EQ(TField::initiated, (std::vector<int>{201, 202}));
  EXPECT_TRUE(paneLinked);
  EXPECT_TRUE(fontShared);
  EXPECT_EQ(typed, "Ñandú");
}

TEST_F(ResourceDialogTest, ResourceDialogsAreWidenedUnlessResize16IsOff) {
  const Geometry plain = Measure(false);
  const Geometry wide = Measure(true);
  ASSERT_TRUE(plain.ok && wide.ok);
  // The product is cut down to a whole pixel, not rounded: 100 gives 116.46 and so 116.
  const auto widen = [](int n) { return static_cast<int>(n * 1.164609); };
  EXPECT_EQ(wide.dialogWidth, widen(plain.dialogWidth));
  EXPECT_EQ(wide.dialogHeight, plain.dialogHeight);
  EXPECT_EQ(wide.field.left, widen(plain.field.left));
  // Left edge and width are widened separately, each with its own truncation, so the right edge
  // must not be compared directly. A left of 5 and a width of 5 stay 5 and 5, ending at 10, while
  // widening the edge 10 would give 11.
  EXPECT_EQ(wide.field.right - wide.field.left, widen(plain.field.right - plain.field.left));
  EXPECT_EQ(wide.field.top, plain.field.top);
  EXPECT_EQ(wide.field.bottom, plain.field.bottom);
  EXPECT_EQ(wide.pane.left, widen(plain.pane.left));
}

TEST_F(ResourceDialogTest, HotLetterOfALabelLeadsToTheControlAfterIt) {
  const auto dlg = FromResource();
  auto name = TField::Redefine(201, dlg.get());
  int byLabel = 0;
  HWND byButton = nullptr, excepted = nullptr, button = nullptr;
  Script script;
  script.WaitForDialog("Diálogo de prueba").Do("search", [&] {
    byLabel = GetDlgCtrlID(dlg->GetHotPos('N'));
    byButton = dlg->GetHotPos('c');
    button = dlg->GetItem(210);
    // The second argument leaves one control out of the search. With the button itself excluded,
    // the letter that found it just before finds nothing.
    excepted = dlg->GetHotPos('c', button);
  });
  kit::testing::SendCommand(script, IDCANCEL);
  script.Start();
  dlg->Activate();
  EXPECT_EQ(byLabel, 201);
  EXPECT_EQ(byButton, button);
  EXPECT_EQ(excepted, nullptr);
}

TEST_F(DialogTest, UnknownResourceRaisesTheDialogCreationError) {
  window::DialogArgs a;
  a.cResName = std::string("NOEXISTE");
  const auto dlg = TDialog::New(a);
  // The fixture's handler records the error and returns instead of throwing, so Activate comes
  // back and the code and text can be checked afterwards.
  dlg->Activate();
  ASSERT_EQ(kitErrors.size(), 1u);
  EXPECT_EQ(kitErrors[0].code, 3);
  EXPECT_EQ(kitErrors[0].text, "\r\nResource: NOEXISTE");
}

}  // namespace
