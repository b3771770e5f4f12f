// The programs' resources as the programs load them: the update dialog "DLGINS" and the wait
// dialog "ESPERAR" with every control id, class and text, the registration of our own control
// classes they need, the bitmaps, the icons and the manifest.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/testing/find_windows.h"
#include "kit/window_glue.h"
#include "resources/program_resource_ids.h"
#include "stock/dialog_classes.h"
#include "stock/timage_list.h"

namespace {

// FALSE for every message leaves all the work to the dialog manager, so the tests see the resource
// as it is.
INT_PTR CALLBACK QuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A modeless instance of a resource dialog, destroyed at the end of the test.
class ResourceDialog {
 public:
  // The handle is null if Windows cannot create the dialog. The constructor does not report this,
  // so each test checks hWnd before using it, and one test expects the null.
  explicit ResourceDialog(const char* name)
      : hWnd(CreateDialogParamA(GetModuleHandleA(nullptr), name, nullptr, QuietProc, 0)) {}
  ~ResourceDialog() {
    if (hWnd) DestroyWindow(hWnd);
  }
  // A copy would destroy the same window a second time.
  ResourceDialog(const ResourceDialog&) = delete;
  ResourceDialog& operator=(const ResourceDialog&) = delete;
  HWND hWnd;
};

struct ControlCase {
  int id;
  const char* cls;  // upper case
  const char* text;
};

// Wrong classes and texts are all reported, but a missing control ends the check, because nothing
// more can be asked of a null handle. The trace names the id in either case.
void ExpectControls(HWND hDlg, const std::vector<ControlCase>& cases) {
  for (const ControlCase& c : cases) {
    SCOPED_TRACE("control " + std::to_string(c.id));
    HWND hCtl = GetDlgItem(hDlg, c.id);
    ASSERT_NE(hCtl, nullptr);
    EXPECT_EQ(kit::testing::WindowClass(hCtl), c.cls);
    EXPECT_EQ(kit::testing::WindowText(hCtl), c.text);
  }
}

class ProgramResources : public ::testing::Test {
 protected:
  // Hooks and window classes outlive a single test, so each test clears the hooks before
  // registering and again at the end. A hook left behind would change the registration in the next
  // test.
  void SetUp() override {
    stock::ClearDialogClassHooks();
    ASSERT_TRUE(stock::RegisterDialogClasses());
  }
  void TearDown() override { stock::ClearDialogClassHooks(); }
};

TEST_F(ProgramResources, UpdateDialogHoldsEveryControlWithItsClassAndText) {
  ResourceDialog dlg("DLGINS");
  ASSERT_NE(dlg.hWnd, nullptr) << GetLastError();
  EXPECT_EQ(kit::testing::WindowText(dlg.hWnd), "Proceso de actualización");
  // Window texts keep the ampersand that marks the shortcut letter, so it is part of each expected
  // button text. Empty texts belong to controls whose resource gives them none.
  ExpectControls(dlg.hWnd, {
                               {IDC_INS_DESTINO, "STATIC", ""},
                               {IDC_INS_ORIGEN, "STATIC", ""},
                               {IDC_INS_EMPRESAS, "TWBROWSE", ""},
                               {IDC_INS_LBL_DESTINO, "STATIC", "Destino:"},
                               {IDC_INS_LBL_ORIGEN, "STATIC", "Origen:"},
                               {IDC_INS_MTR_EMPRESAS, "TMETER", ""},
                               {IDC_INS_MTR_TABLAS, "TMETER", ""},
                               {IDC_INS_ESTADO, "STATIC", ""},
                               {IDC_INS_TITULO, "STATIC", "Proceso de actualización"},
                               {IDC_INS_PRODUCTO, "STATIC", ""},
                               {IDC_INS_BOTON1, "BUTTON", "< &Anterior"},
                               {IDC_INS_BOTON2, "BUTTON", "&Siguiente >"},
                               {IDC_INS_BOTON3, "BUTTON", "&Cancelar"},
                               {IDC_INS_BOTON4, "BUTTON", "A&yuda"},
                               {IDC_INS_BOTON5, "BUTTON", "&Terminar"},
                           });
  // The browse takes the keyboard and scrolls; the meters do not.
  const LONG_PTR browse = GetWindowLongPtrA(GetDlgItem(dlg.hWnd, IDC_INS_EMPRESAS), GWL_STYLE);
  // Style bits are tested as flags here, so any nonzero result counts as true.
  EXPECT_TRUE(browse & WS_TABSTOP);
  EXPECT_TRUE(browse & WS_VSCROLL);
  EXPECT_FALSE(GetWindowLongPtrA(GetDlgItem(dlg.hWnd, IDC_INS_MTR_TABLAS), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ProgramResources, UpdateDialogShowsItsBackgroundPicture) {
  ResourceDialog dlg("DLGINS");
  ASSERT_NE(dlg.hWnd, nullptr);
  // The background is a picture label without id (-1) in the top-left corner.
  HWND hPicture = nullptr;
  // Walks the direct children, since the picture has no useful id to look it up by. If several
  // children had no id, the last one in the order would be taken.
  for (HWND h = GetWindow(dlg.hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    // An id of -1 may come back as the 16-bit 0xFFFF or as a full -1, so both forms are accepted.
    if (GetDlgCtrlID(h) == 0xFFFF || GetDlgCtrlID(h) == -1) hPicture = h;
  }
  ASSERT_NE(hPicture, nullptr);
  // The kind of a static control is a number in the low bits, so the masked value is compared as a
  // whole.
  EXPECT_EQ(GetWindowLongPtrA(hPicture, GWL_STYLE) & SS_TYPEMASK, SS_BITMAP);
  // The label goes on using this bitmap, so the test only looks at it and does not delete it.
  auto hBitmap = reinterpret_cast<HBITMAP>(SendMessageA(hPicture, STM_GETIMAGE, IMAGE_BITMAP, 0));
  ASSERT_NE(hBitmap, nullptr);
  BITMAP info{};
  ASSERT_TRUE(GetObjectA(hBitmap, sizeof info, &info));
  // The same size as "BMPFONDOINS" in the bitmap table further down.
  EXPECT_EQ(info.bmWidth, 96);
  EXPECT_EQ(info.bmHeight, 352);
}

TEST_F(ProgramResources, WaitDialogHoldsItsPictureLabelsAndMeter) {
  ResourceDialog dlg("ESPERAR");
  ASSERT_NE(dlg.hWnd, nullptr) << GetLastError();
  ExpectControls(dlg.hWnd, {
                               {IDC_ESP_BITMAP, "TBITMAP", ""},
                               {IDC_ESP_TEXTO1, "STATIC", "Recalculando totales"},
                               {IDC_ESP_TEXTO2, "STATIC", "de documentos"},
                               {IDC_ESP_METER, "TMETER", ""},
                           });
}

// SetUp has already registered the classes, so the test removes them first, shows that the dialog
// is refused, and then registers them again to show that nothing else was in the way.
TEST_F(ProgramResources, DialogsNeedOurControlClassesRegisteredFirst) {
  const HINSTANCE hInst = GetModuleHandleA(nullptr);
  for (const std::string& name : stock::ResourceControlClasses()) {
    // Windows refuses to unregister a class that still has windows. This works because the dialogs
    // of earlier tests were destroyed by their ResourceDialog.
    UnregisterClassA(name.c_str(), hInst);
    EXPECT_FALSE(kit::IsWindowClassKnown(name)) << name;
  }
  {
    ResourceDialog refused("DLGINS");
    // One control of an unknown class is enough for Windows to give up the whole dialog.
    EXPECT_EQ(refused.hWnd, nullptr);
  }
  ASSERT_TRUE(stock::RegisterDialogClasses());
  ResourceDialog dlg("DLGINS");
  EXPECT_NE(dlg.hWnd, nullptr);
}

// Its address is what matters: finding it in the class later proves that the hook's registration
// won over the default one.
LRESULT CALLBACK MeterProc(HWND hWnd, UINT nMsg, WPARAM w, LPARAM l) {
  if (nMsg == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProcA(hWnd, nMsg, w, l);
}

TEST_F(ProgramResources, HooksRegisterTheOwnersClassesBeforeTheDefaults) {
  const HINSTANCE hInst = GetModuleHandleA(nullptr);
  // SetUp registered the default TMETER. While that name is taken the hook could not put its own
  // window procedure in place.
  UnregisterClassA("TMETER", hInst);
  std::vector<std::string> order;
  // The hooks keep a reference to the local vector, so they may run only while this test does.
  // TearDown drops them.
  stock::AddDialogClassHook("TMETER", [&] {
    order.push_back("meter");
    kit::WindowClassSpec spec;
    spec.cClassName = "TMETER";
    spec.nStyle = CS_GLOBALCLASS | CS_DBLCLKS;
    spec.pWndProc = MeterProc;
    return kit::EnsureWindowClass(spec);
  });
  // Reports success without registering anything, which is enough here because TWBROWSE is still
  // registered from SetUp.
  stock::AddDialogClassHook("TWBROWSE", [&] {
    order.push_back("browse");
    return true;
  });
  ASSERT_TRUE(stock::RegisterDialogClasses());
  // Each hook ran exactly once, in the order in which they were added.
  EXPECT_EQ(order, (std::vector<std::string>{"meter", "browse"}));
  WNDCLASSA info{};
  ASSERT_TRUE(GetClassInfoA(hInst, "TMETER", &info));
  EXPECT_EQ(info.lpfnWndProc, MeterProc);

  // A hook that fails is reported, and a second hook for a class replaces the first.
  stock::AddDialogClassHook("TWBROWSE", [&] {
    order.push_back("browse again");
    return false;
  });
  EXPECT_FALSE(stock::RegisterDialogClasses());
  EXPECT_EQ(order.back(), "browse again");
  // The replaced hook did not run in the second registration, so its mark is still there just
  // once, from the first.
  EXPECT_EQ(std::count(order.begin(), order.end(), "browse"), 1);
}

struct BitmapCase {
  const char* name;
  int width, height;
};

TEST(ProgramPictures, BitmapsLoadAtTheirSizes) {
  const BitmapCase cases[] = {{"BMPNOACT", 16, 16},
                              {"BMPSIACT", 16, 16},
                              {"BMP_INFORMACION", 32, 32},
                              {"BMPFONDOINS", 96, 352}};
  for (const BitmapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each LoadBitmap call gives the caller a bitmap of its own, which must be deleted after the
    // check.
    HBITMAP hBitmap = LoadBitmapA(GetModuleHandleA(nullptr), c.name);
    ASSERT_NE(hBitmap, nullptr);
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(hBitmap, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    DeleteObject(hBitmap);
  }
}

// Counts the pixels of a bitmap for which the test holds.
template <typename Test>
int CountPixels(const char* name, Test test) {
  // The name must exist in the program: a failed load is not reported here and would simply count
  // no pixels.
  HBITMAP hBitmap = LoadBitmapA(GetModuleHandleA(nullptr), name);
  HDC hdc = CreateCompatibleDC(nullptr);
  // GetPixel reads from a device context, so the bitmap is selected into one in memory. The old
  // object is kept because it has to go back before the cleanup.
  HGDIOBJ old = SelectObject(hdc, hBitmap);
  BITMAP info{};
  GetObjectA(hBitmap, sizeof info, &info);
  int count = 0;
  for (int y = 0; y < info.bmHeight; ++y) {
    for (int x = 0; x < info.bmWidth; ++x) {
      if (test(GetPixel(hdc, x, y))) ++count;
    }
  }
  // Order matters: a bitmap still selected into a device context cannot be deleted, so the old one
  // is put back first.
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(hBitmap);
  return count;
}

TEST(ProgramPictures, RowPicturesTellDoneFromPendingCompanies) {
  // Green must lead red by more than 60, which leaves out grey and white, where the two are equal.
  // A pixel with red 40 and green 160 counts, since 160 > 100. The sum is an int, so a red of 255
  // does not wrap round.
  const auto green = [](COLORREF c) { return GetGValue(c) > GetRValue(c) + 60; };
  const auto white = [](COLORREF c) { return c == RGB(255, 255, 255); };
  // Done: a green disc with a white tick; pending: a grey ring on the white pane.
  EXPECT_GT(CountPixels("BMPSIACT", green), 60);
  EXPECT_EQ(CountPixels("BMPNOACT", green), 0);
  // The disc covers much of the pane and the tick gives back only part of that white, so the
  // pending picture must have more white pixels.
  EXPECT_GT(CountPixels("BMPNOACT", white), CountPixels("BMPSIACT", white));
}

TEST(ProgramPictures, BothProgramIconsLoadInBothSizes) {
  for (const char* name : {"BRELKO", "TAMBLOR"}) {
    for (int size : {16, 32}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(size));
      // Without LR_SHARED the icon belongs to the caller and is destroyed at the end of the loop.
      HANDLE hIcon = LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, size, size, 0);
      ASSERT_NE(hIcon, nullptr);
      ICONINFO info{};
      // GetIconInfo makes new copies of the colour and mask bitmaps, so both are deleted here
      // apart from the icon itself.
      ASSERT_TRUE(GetIconInfo(static_cast<HICON>(hIcon), &info));
      BITMAP colour{};
      GetObjectA(info.hbmColor, sizeof colour, &colour);
      EXPECT_EQ(colour.bmWidth, size);
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
      DestroyIcon(static_cast<HICON>(hIcon));
    }
  }
}

TEST(ProgramManifest, AsksForVersionSixOfTheCommonControls) {
  // A null module means the running program, and 1 is the id under which Windows looks for an
  // executable's manifest.
  HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  ASSERT_NE(hRes, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, hRes)));
  // Resource data has no closing zero, so the length must come from SizeofResource.
  const std::string manifest(bytes, SizeofResource(nullptr, hRes));
  const size_t dependency = manifest.find("name=\"Microsoft.Windows.Common-Controls\"");
  ASSERT_NE(dependency, std::string::npos);
  // Cuts out the rest of this one element, so that a version belonging to another element cannot
  // satisfy the check. It relies on the name standing before the version and the token.
  const size_t identityEnd = manifest.find("/>", dependency);
  const std::string identity = manifest.substr(dependency, identityEnd - dependency);
  EXPECT_NE(identity.find("version=\"6.0.0.0\""), std::string::npos) << identity;
  EXPECT_NE(identity.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
}

TEST(StockImageList, ResourceBitmapsAreAddedByName) {
  const auto images = stock::TImageList::New(16, 16);
  ASSERT_TRUE(images && images->hImageList);
  // The result is the zero-based index of the new image, so two successful calls give 0 and 1.
  EXPECT_EQ(images->AddMaskedResource("BMPNOACT", RGB(255, 255, 255)), 0);
  EXPECT_EQ(images->AddMaskedResource("BMPSIACT", RGB(255, 255, 255)), 1);
  // A name that is not in the resources gives -1 and adds nothing, which is why the count below
  // stays at 2.
  EXPECT_EQ(images->AddMaskedResource("NO_EXISTE", RGB(255, 255, 255)), -1);
  EXPECT_EQ(images->Count(), 2);
}

}  // namespace
