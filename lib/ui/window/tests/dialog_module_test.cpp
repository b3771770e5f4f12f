// The dialogs' module functions and the colours a dialog takes from the look: the screen class,
// the shared hollow brush, the resource renaming of the products, and the pane colour rule.
#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "dialog_test_support.h"
#include "kit/testing/fixed_screen.h"
#include "kit/testing/script.h"
#include "users/user_look.h"
#include "window/links.h"

namespace {

using namespace dialog_test;
using kit::testing::Script;
using window::TDialog;

struct WidthCase {
  int width;
  int nres;
};

class ScreenClassTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ScreenClassTest, ScreenClassFollowsTheScreenWidth) {
  kit::testing::FixedScreenMetrics metrics({8, 16});
  metrics.Set(SM_CXSCREEN, GetParam().width);
  // Declared after the metrics it points to, so the override is undone before they are destroyed.
  kit::ScopedOverride<kit::ScreenMetrics> use(metrics);
  EXPECT_EQ(window::NRES(), GetParam().nres);
}

// The cases sit on both sides of each limit: 1001 and wider is class 1, 701 to 1000 is class 2,
// and 700 or narrower is class 3.
INSTANTIATE_TEST_SUITE_P(Widths, ScreenClassTest,
                         ::testing::Values(WidthCase{1280, 1}, WidthCase{1001, 1},
                                           WidthCase{1000, 2}, WidthCase{701, 2}, WidthCase{700, 3},
                                           WidthCase{640, 3}));

TEST_F(DialogTest, NonClassicDialogCreatesTheSharedHollowBrushOnce) {
  // The brush is shared by the whole module, so the test first drops one that an earlier dialog
  // may have left.
  window::RELEASEFONDO();
  EXPECT_EQ(window::GETTRANSP(), nullptr);
  const auto dlg = PixelDialog("Fondo");
  ASSERT_FALSE(dlg->lClassic);
  window::GETFONDO(*dlg);
  const HBRUSH first = window::GETTRANSP();
  ASSERT_NE(first, nullptr);
  LOGBRUSH lb{};
  GetObjectA(first, sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
  // A second call has to keep the existing handle; a new brush each time would leave the earlier
  // one without an owner.
  window::GETFONDO(*dlg);
  EXPECT_EQ(window::GETTRANSP(), first);
  window::RELEASEFONDO();
  EXPECT_EQ(window::GETTRANSP(), nullptr);
  EXPECT_EQ(window::HFONDO(), nullptr);
  EXPECT_FALSE(window::LFONDO());
}

TEST_F(DialogTest, NewDialogBecomesTheDefaultWindowUntilItGoes) {
  // Not const, unlike in the other tests, because the last reference is dropped below. The
  // script's closure captures it by reference and does not keep the dialog alive.
  auto dlg = PixelDialog("Por defecto");
  EXPECT_EQ(window::GETWNDDEFAULT(), dlg.get());
  Script script;
  script.WaitForDialog("Por defecto").Do("end", [&] { dlg->End(IDOK); });
  script.Start();
  dlg->Activate();
  EXPECT_EQ(window::GETWNDDEFAULT(), dlg.get());  // ended, not gone
  dlg.reset();
  EXPECT_EQ(window::GETWNDDEFAULT(), nullptr);
}

struct RenameCase {
  const char* product;
  const char* expectedResource;
};

class RenameTest : public DialogTest, public ::testing::WithParamInterface<RenameCase> {};

// The renamed resource does not exist either: the creation error names the one looked for.
TEST_P(RenameTest, ProductsRenameTheirDialogResources) {
  const RenameCase c = GetParam();
  const std::string product = c.product;
  base::ScopedHook hook(base::kHookProduct,
                        [product](std::span<const xb::Value>) { return xb::Value(product); });
  // The key is in lower case while the dialog asks for DlgViejo, so the match has to ignore case.
  // The first entry is for a different resource and must not be picked.
  window::SetDialogNames({{"otro", "OTRO2"}, {"dlgviejo", "DLGNUEVO"}});
  window::DialogArgs a;
  a.cResName = std::string("DlgViejo");
  const auto dlg = TDialog::New(a);
  dlg->Activate();
  // The table is global and is emptied before the checks, since a failed ASSERT would leave it set
  // for later tests.
  window::SetDialogNames({});
  ASSERT_EQ(kitErrors.size(), 1u);
  EXPECT_EQ(kitErrors[0].code, 3);
  EXPECT_EQ(kitErrors[0].text, std::string("\r\nResource: ") + c.expectedResource);
  // The name the dialog was given stays in cOResName; the new name shows up in the lookup and its
  // error.
  EXPECT_EQ(std::get<std::string>(dlg->cOResName), "DlgViejo");
}

// The first three products get the renamed resource, while the last one keeps the name it was
// given although the table is filled.
INSTANTIATE_TEST_SUITE_P(Products, RenameTest,
                         ::testing::Values(RenameCase{"WENDRIC", "DLGNUEVO"},
                                           RenameCase{"Jorvel", "DLGNUEVO"},
                                           RenameCase{"VER_2012", "DLGNUEVO"},
                                           RenameCase{"OTRO", "DlgViejo"}));

TEST_F(DialogTest, InMemoryDialogThatCannotBeCreatedNamesItsTitle) {
  const auto dlg = PixelDialog("Roto");
  // Four bytes cannot hold even the 18-byte DLGTEMPLATE header, so the creation fails and Activate
  // returns without a script. With no resource name to give, the error shows the title.
  dlg->cResData = "no es una plantilla";
  dlg->cResData.resize(4);  // too short for any template
  dlg->Activate();
  ASSERT_EQ(kitErrors.size(), 1u);
  EXPECT_EQ(kitErrors[0].code, 3);
  EXPECT_EQ(kitErrors[0].text, "\r\nTitle: Roto");
}

TEST_F(DialogTest, MissingVbxSupportIsReportedAndTheDialogGoesOn) {
  window::DialogArgs a;
  a.lVbx = true;
  a.cCaption = "Vbx";
  const auto dlg = TDialog::New(a);
  ASSERT_EQ(boxes.shown().size(), 2u);
  // A search from the end limited to position 0 is a test for a prefix; the number after it is
  // left open here.
  EXPECT_EQ(boxes.shown()[0].text.rfind("Error code: ", 0), 0u);
  EXPECT_NE(boxes.shown()[0].text.find(" loading BIVBX30.DLL"), std::string::npos);
  EXPECT_EQ(boxes.shown()[1].text, "VBX support not available");
  EXPECT_TRUE(dlg->lVbx);
}

// VbxTerm serves both VBX libraries: each failure names the library that did not load.
TEST_F(DialogTest, VbxTermNamesTheLibraryThatDidNotLoad) {
  struct Case {
    std::function<bool()> call;
    const char* dll;
  };
  const Case cases[] = {
      {[] { return window::VBXTERM(); }, "BIVBX30.DLL"},
      {[] { return window::VBXTERM(window::kVbxWindowsDll); }, "BIVBX10.DLL"},
  };
  for (const Case& c : cases) {
    // The recorded boxes add up over the cases, so each one is measured against the count before
    // its own call.
    const size_t before = boxes.shown().size();
    EXPECT_FALSE(c.call()) << c.dll;
    ASSERT_EQ(boxes.shown().size(), before + 1) << c.dll;
    // 126: ERROR_MOD_NOT_FOUND, what the loader leaves for a library that is not there.
    EXPECT_EQ(boxes.shown().back().text, std::string("Error code: 126 loading ") + c.dll);
  }
}

// Help requests: the control asked about answers with its topic, else the dialog.
class RecordingHelp : public window::HelpLink {
 public:
  void HelpTopic(int nHelpId) override { topics.push_back(nHelpId); }
  std::vector<int> topics;
};

TEST_F(DialogTest, ContextHelpGoesToTheControlAskedAbout) {
  RecordingHelp help;
  // Help requests go to the recorder until the end of the test, so no real help is opened.
  kit::ScopedOverride<window::HelpLink> use(help);
  const auto dlg = PixelDialog("Ayuda");
  dlg->nHelpId = 55;
  auto field = TField::At(*dlg, 101, 10, 10);
  field->nHelpId = 77;
  bool helpMode = false, afterHelp = true;
  Script script;
  script.WaitForDialog("Ayuda").Do("ask", [&] {
    EXPECT_EQ(dlg->SysCommand(SC_CONTEXTHELP, 0, 0), Answer::Logical(false));
    // The fallback is false here and true after the help request, so in both places an unset value
    // fails the check.
    helpMode = dlg->lHelpIcon.value_or(false);
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.hItemHandle = field->hWnd;
    dlg->Help(0, reinterpret_cast<LPARAM>(&info));
    afterHelp = dlg->lHelpIcon.value_or(true);
    // The dialog's own handle matches no control, so the second request falls back to the dialog's
    // topic, 55, after the field's 77.
    info.hItemHandle = dlg->hWnd;
    dlg->Help(0, reinterpret_cast<LPARAM>(&info));
    dlg->End(IDOK);
  });
  script.Start();
  dlg->Activate();
  EXPECT_TRUE(helpMode);
  EXPECT_FALSE(afterHelp);
  EXPECT_EQ(help.topics, (std::vector<int>{77, 55}));
}

// A folder for the pane colour rule.
class TFolderStub : public window::TControl {
 public:
  // The class name is all that the stub changes, so it is what marks the owner as a folder.
  std::string ClassName() const override { return "TFOLDER"; }
};

struct PaneCase {
  const char* name;
  bool paneGiven;
  bool styled;
  bool inFolder;
  COLORREF expected;  // CLR_INVALID: the system's button face
};

class PaneColourTest : public DialogTest, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(PaneColourTest, PaneFollowsTheLook) {
  const PaneCase c = GetParam();
  kit::testing::FixedVisualStyles styles(c.styled, c.styled);
  kit::ScopedOverride<kit::VisualStyles> use(styles);
  // Declared before the dialog, which is given its address, so the folder is still there when the
  // dialog goes.
  TFolderStub folder;
  window::DialogArgs a;
  a.nClrText = RGB(1, 2, 3);
  if (c.paneGiven) a.nClrPane = RGB(40, 50, 60);
  if (c.inFolder) a.oWnd = &folder;
  const auto dlg = TDialog::New(a);
  // The system colour is looked up at run time because it depends on the user's settings;
  // CLR_INVALID merely stands for it in the table.
  const COLORREF expected = c.expected == CLR_INVALID ? GetSysColor(COLOR_BTNFACE) : c.expected;
  EXPECT_EQ(dlg->nClrPane, expected);
  EXPECT_EQ(dlg->nClrText, RGB(1, 2, 3));
  ASSERT_TRUE(dlg->oBrush);
  EXPECT_TRUE(dlg->lResize16);
  EXPECT_TRUE(dlg->lModify);
}

// A given colour holds except in a folder without visual styles, where the button face replaces
// it. Without one the pane is the button face, except in a styled folder, where it is white.
INSTANTIATE_TEST_SUITE_P(
    Looks, PaneColourTest,
    ::testing::Values(PaneCase{"GivenPlain", true, true, false, RGB(40, 50, 60)},
                      PaneCase{"GivenInFolderStyled", true, true, true, RGB(40, 50, 60)},
                      PaneCase{"GivenInFolderUnstyled", true, false, true, CLR_INVALID},
                      PaneCase{"DefaultPlain", false, true, false, CLR_INVALID},
                      PaneCase{"DefaultInFolderStyled", false, true, true, RGB(255, 255, 255)},
                      PaneCase{"DefaultInFolderUnstyled", false, false, true, CLR_INVALID}),
    [](const auto& info) { return std::string(info.param.name); });

// The classic look without a pane colour: the dialog paints with the given brush (or the kit's
// default one), and labels and buttons get a background of that colour, not black.
TEST_F(DialogTest, ClassicPaneFollowsTheBrush) {
  users::LCLASSIC(true);
  const auto plain = TDialog::New({});
  window::DialogArgs a;
  const auto solid = kit::TBrush::Solid(RGB(9, 8, 7));
  a.oBrush = solid;
  const auto brushed = TDialog::New(a);
  // The arguments now hold the hatched brush, while the solid one survives in its own variable for
  // the comparison below.
  a.oBrush = kit::TBrush::New("CROSS", RGB(200, 0, 0));
  const auto hatched = TDialog::New(a);
  // The look is a global setting, so it is put back as soon as the three dialogs exist and before
  // any ASSERT can leave the test.
  users::LCLASSIC(false);
  EXPECT_TRUE(plain->lClassic);
  ASSERT_TRUE(plain->oBrush);
  EXPECT_EQ(plain->nClrPane, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(brushed->oBrush, solid);
  EXPECT_EQ(brushed->nClrPane, RGB(9, 8, 7));
  EXPECT_EQ(hatched->oBrush, a.oBrush);
  // A hatched brush gives the pane no colour of its own, so nClrPane takes the button face, while
  // the solid brush passes on its RGB(9, 8, 7).
  EXPECT_EQ(hatched->nClrPane, GetSysColor(COLOR_BTNFACE));
}

}  // namespace
