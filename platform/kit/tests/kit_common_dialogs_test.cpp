// Common dialogs: the filter form, the seam, and the real dialogs answered by a script.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "kit/common_dialogs.h"
#include "kit/font.h"
#include "kit/message_loop.h"
#include "kit/testing/input.h"
#include "kit/testing/script.h"
#include "kit/testing/scripted_dialogs.h"
#include "kit/testing/watchdog.h"
#include "kit_test_support.h"

namespace {

using namespace std::chrono_literals;
using kit::testing::Script;
using kit::testing::Watchdog;

TEST(FileDialogFilter, TurnsTheBarFormIntoWindowsPairs) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Formato PDF|*.PDF", "Formato PDF\0*.PDF\0\0"s},
      {"Imágenes | *.bmp;*.jpg | Todos | *.*", "Imágenes\0*.bmp;*.jpg\0Todos\0*.*\0\0"s},
      {"*.dbf", "*.dbf\0*.dbf\0\0"s},
      {"Ficheros ( *.txt ) | *.txt", "Ficheros ( *.txt )\0*.txt\0\0"s},
      {"", "\0"s},
  };
  for (const auto& [filter, expected] : cases)
    EXPECT_EQ(kit::FileDialogFilter(filter), expected) << filter;
}

TEST(CommonDialogSeam, RequestsReachTheInstalledDialogs) {
  kit::testing::ScriptedDialogs dialogs;
  dialogs.file = "C:\\Datos\\informe.pdf";
  dialogs.colour = RGB(1, 2, 3);
  kit::ScopedOverride<kit::CommonDialogs> use(dialogs);
  EXPECT_EQ(kit::AskFile(
                {.cFilter = "Formato PDF|*.PDF", .cTitle = "Guardar fichero PDF", .lSave = true}),
            "C:\\Datos\\informe.pdf");
  EXPECT_EQ(kit::AskFolder({.cTitle = "Seleccione directorio", .cInitialDir = "C:\\"}),
            std::nullopt);
  EXPECT_EQ(kit::AskColour(nullptr, RGB(9, 9, 9)), RGB(1, 2, 3));
  EXPECT_EQ(kit::AskFont({}), std::nullopt);
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].cTitle, "Guardar fichero PDF");
  EXPECT_TRUE(dialogs.fileRequests[0].lSave);
  ASSERT_EQ(dialogs.folderRequests.size(), 1u);
  EXPECT_EQ(dialogs.folderRequests[0].cInitialDir, "C:\\");
  EXPECT_EQ(dialogs.colourRequests, std::vector<COLORREF>{RGB(9, 9, 9)});
}

TEST(CommonDialogs, TheColourDialogAnswersTheColourItWasGivenWhenAccepted) {
  Script script;
  script.AnswerBox(IDOK);
  script.Start();
  Watchdog dog(10s);
  EXPECT_EQ(kit::AskColour(nullptr, RGB(0, 128, 0)), RGB(0, 128, 0));
}

TEST(CommonDialogs, CancellingTheColourDialogAnswersNothing) {
  Script script;
  script.AnswerBox(IDCANCEL);
  script.Start();
  Watchdog dog(10s);
  EXPECT_EQ(kit::AskColour(nullptr, RGB(0, 128, 0)), std::nullopt);
}

TEST(CommonDialogs, TheOpenDialogAnswersTheFileTyped) {
  kit_test::TempFolder folder;
  const std::string file = folder.path + "empresa.dbf";
  std::ofstream(file) << "x";
  Script script;
  // The name field has the focus when the dialog opens: type the path as a person would.
  script.WaitForDialog("Abrir tabla").Chars(file).Press(IDOK);
  script.Start();
  Watchdog dog(10s);
  const std::optional<std::string> chosen =
      kit::AskFile({.cFilter = "Tablas | *.dbf",
                    .cTitle = "Abrir tabla",
                    .cInitialDir = folder.path,
                    .nFlags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(
      CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, chosen->c_str(), -1, file.c_str(), -1),
      CSTR_EQUAL)
      << *chosen;
}

TEST(CommonDialogs, TheFontDialogAnswersTheFontShownWhenAccepted) {
  LOGFONTA start{};
  start.lfHeight = -16;
  lstrcpyA(start.lfFaceName, "Tahoma");
  std::string shown;
  Script script;
  script.WaitForDialog()
      .Do("read the face shown", [&] { shown = kit::testing::ControlText(script.Target(), 0x470); })
      .Press(IDOK);
  script.Start();
  Watchdog dog(10s);
  const std::optional<kit::FontChoice> choice = kit::AskFont(
      {.logFont = start, .nColor = RGB(128, 0, 0), .nFlags = CF_SCREENFONTS | CF_EFFECTS});
  ASSERT_TRUE(choice);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(choice->logFont.lfFaceName, shown);
  EXPECT_EQ(choice->nColor, RGB(128, 0, 0)) << "the colour it was given";
}

TEST(CommonDialogs, TheFolderBrowserStartsAtAnExistingFolder) {
  kit_test::TempFolder folder("C:\\");  // the browser does not show the hidden AppData
  Script script;
  script.WaitForDialog().Press(IDOK);
  script.Start();
  Watchdog dog(10s);
  const std::optional<std::string> chosen = kit::AskFolder(
      {.cTitle = "Seleccione directorio", .cInitialDir = folder.path, .nFlags = 0x53});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, (*chosen + "\\").c_str(), -1,
                           folder.path.c_str(), -1),
            CSTR_EQUAL)
      << *chosen;
}

TEST(CommonDialogs, TheFindDialogTellsItsOwnerWhatToFind) {
  kit_test::TestWindow owner;
  std::string findWhat;
  DWORD flags = 0;
  auto target = std::make_shared<kit_test::RecordingTarget>();
  target->answer = [&](UINT msg, WPARAM, LPARAM lParam) {
    if (msg == kit::FindDialogMessage()) {
      const auto* request = reinterpret_cast<const FINDREPLACEA*>(lParam);
      findWhat = request->lpstrFindWhat;
      flags = request->Flags;
      PostQuitMessage(0);
    }
    return kit::Answer::Pass();
  };
  kit::SetEventEntry([&](int) -> std::shared_ptr<kit::EventTarget> { return target; });
  ASSERT_TRUE(kit::Subclass(owner.hWnd, 1));
  HWND find = kit::OpenFind({.hOwner = owner.hWnd, .cFindWhat = "Almacén"});
  ASSERT_NE(find, nullptr);
  Script script;
  script.WaitForDialog().Press(IDOK);  // "Find next"
  script.Start();
  Watchdog dog(10s);
  kit::WINRUN();
  kit::SetEventEntry(nullptr);
  EXPECT_EQ(findWhat, "Almacén");
  EXPECT_TRUE(flags & FR_FINDNEXT);
  EXPECT_TRUE(flags & FR_DOWN);
  DestroyWindow(find);
}

}  // namespace
