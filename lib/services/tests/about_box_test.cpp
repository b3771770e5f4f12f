// The About box on the screen: the product's display name and the version text, the lines and the
// name in their colours, the licence through the shell (the RTF when no program opens the PDF),
// the temporary page while the box is open and gone after; and the record's executable paths.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <utility>

#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "controls/resource_files.h"
#include "controls/tmeter.h"
#include "kit/processes.h"
#include "kit/seam.h"
#include "kit/testing/capture.h"
#include "kit/testing/recording_launcher.h"
#include "kit/testing/script.h"
#include "resources/services_resource_ids.h"
#include "services/about_box.h"
#include "services/product_record.h"
#include "stock/dialog_classes.h"

namespace {

// Text beyond 255 characters is cut, and a control that does not exist gives "".
std::string ItemText(HWND hDlg, int id) {
  char text[256] = {};
  GetDlgItemTextA(hDlg, id, text, sizeof text);
  return text;
}

// Binary mode keeps line ends as they are, so the result can be compared byte for byte with a
// resource. A file that cannot be opened gives "".
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool AboutFileExists(const std::string& path) {
  return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Registers what the box needs before each test. The product record outlives a single test, so the
// destructor clears it to keep one test's product from reaching the next.
class AboutBoxTest : public base::testing::BaseTest {
 protected:
  AboutBoxTest() {
    controls::AddControlClassHooks();
    stock::RegisterDialogClasses();
    services::InstallProductRecordLink();
    services::RegisterAboutBoxFunctions(xb::Functions());
  }
  ~AboutBoxTest() override { services::_OPRODUCTINFO(std::nullopt); }

  kit::testing::RecordingLauncher launcher_;
  // Declared after launcher_ so that it is destroyed first: the override ends while the launcher
  // it points to still exists.
  kit::ScopedOverride<kit::ProcessLauncher> launcher_scope_{launcher_};
};

TEST_F(AboutBoxTest, ShowsTheProductAndRemovesItsPageWhenClosed) {
  services::_OPRODUCTINFO(base::ProductRecord{.product_name = "Wirda Plus"});
  std::string name, version, page, pageText;
  bool pageThere = false;
  size_t productInk = 0, lineInk = 0;
  // The steps are only queued here. They run while the ACERCADE call below has the box open, so
  // whatever the checks need is copied into locals before the last step closes it.
  kit::testing::Script script;
  script.WaitForDialog("Acerca de...")
      .Do("read the box",
          [&] {
            HWND box = script.Target();
            name = ItemText(box, IDC_ACERCADE_PRODUCTO);
            version = ItemText(box, IDC_ACERCADE_VERSION);
            page = services::AboutPageFile();
            pageThere = AboutFileExists(page);
            pageText = FileText(page);
            const kit::testing::Pixels shot = kit::testing::CaptureWindow(box);
            // Only pixels of exactly this colour count, so blended edges of the letters add
            // nothing. The test asks for at least one such pixel, not a fixed number, which would
            // depend on the font.
            productInk = std::count(shot.colours.begin(), shot.colours.end(), RGB(0, 84, 147));
            lineInk = std::count(shot.colours.begin(), shot.colours.end(), RGB(0, 132, 105));
            if (productInk == 0 || lineInk == 0) kit::testing::SaveFailureShot(box, "about-box");
          })
      .Press(IDC_ACERCADE_LICENCIA)
      .Do("no program for PDF files", [&] { launcher_.shellResult = SE_ERR_NOASSOC; })
      .Press(IDC_ACERCADE_LICENCIA)
      .Press(IDC_ACERCADE_CERRAR);
  // Must come before the call: the script's last press is what closes the box and lets the call
  // return.
  script.Start();
  xb::Functions().Call("ACERCADE", {});
  ASSERT_TRUE(script.Finished());

  // The box shows a display name that differs from the record's product name, while the version
  // line keeps the record's name.
  EXPECT_EQ(name, "Wendric");
  EXPECT_EQ(version, "Wirda Plus " + base::CVERSIONEX() + ", Release 01");
  EXPECT_TRUE(pageThere) << page;
  EXPECT_TRUE(page.ends_with(".html")) << page;
  EXPECT_EQ(pageText, controls::GetRcDataEx(IDR_ACERCADE_PAGINA_WIRDA));
  EXPECT_FALSE(AboutFileExists(page)) << "the page is deleted when the box closes";
  // The path is forgotten as well as the file deleted, so the existence check above uses the copy
  // taken while the box was open.
  EXPECT_EQ(services::AboutPageFile(), "");
  EXPECT_GT(productInk, 0u) << "the product's name in its colour";
  EXPECT_GT(lineInk, 0u) << "the lines in their colour";

  const auto& shell = launcher_.shell();
  // The first press opens the PDF. The second gets SE_ERR_NOASSOC for the PDF and goes on to the
  // RTF, so two presses make 1 + 2 = 3 launches. The count is asserted before the loop because
  // files has exactly three entries to index.
  ASSERT_EQ(shell.size(), 3u);
  const std::string files[] = {".\\licencia.pdf", ".\\licencia.pdf", ".\\licencia.rtf"};
  for (size_t i = 0; i < shell.size(); ++i) {
    EXPECT_EQ(shell[i].operation, "open");
    EXPECT_EQ(shell[i].file, files[i]);
    EXPECT_EQ(shell[i].directory, ".\\");
    EXPECT_EQ(shell[i].show, SW_SHOWNORMAL);
  }
}

// "mi tpv" shares its page with "Wirda Plus", while another name or an empty one falls back to the
// general page.
TEST_F(AboutBoxTest, PageAndVersionByProduct) {
  EXPECT_EQ(services::AboutPageResource("Wirda Plus"), IDR_ACERCADE_PAGINA_WIRDA);
  EXPECT_EQ(services::AboutPageResource("mi tpv"), IDR_ACERCADE_PAGINA_WIRDA);
  EXPECT_EQ(services::AboutPageResource("Zolte"), IDR_ACERCADE_PAGINA);
  EXPECT_EQ(services::AboutPageResource(""), IDR_ACERCADE_PAGINA);
  EXPECT_EQ(services::AboutVersionText("Zolte"), "Zolte " + base::CVERSIONEX() + ", Release 01");
}

TEST_F(AboutBoxTest, ExePathsOfTheRecord) {
  // Without a record the call must neither fail nor create one.
  services::SETEXEPATHS();  // no record: nothing to set
  EXPECT_FALSE(services::_OPRODUCTINFO().has_value());

  const std::string running = kit::RunningProgramFile();
  const std::string file = running.substr(running.find_last_of('\\') + 1);
  // The first case is the running program's own name with spaces around it, which must be trimmed
  // and give the running path. The second is another name, which is expected in the running
  // program's folder.
  for (const auto& [main, expected] :
       {std::pair<std::string, std::string>{" " + file + " ", running},
        {"Wendric.exe", kit::RunningProgramFolder() + "Wendric.exe"}}) {
    // Lives for one pass of the loop, so each case sees its own main name.
    const base::ScopedHook hook(base::kHookMainExeName,
                                [main](std::span<const xb::Value>) { return xb::Value(main); });
    // The process id of 7 is a marker: finding it again below shows that SETEXEPATHS fills in the
    // paths and keeps the record's other data.
    services::_OPRODUCTINFO(base::ProductRecord{.nProcessID = 7});
    services::SETEXEPATHS();
    ASSERT_TRUE(services::_OPRODUCTINFO().has_value());
    EXPECT_EQ(services::_OPRODUCTINFO()->cFullExePath, running);
    EXPECT_EQ(services::_OPRODUCTINFO()->cMainExePath, expected) << main;
    EXPECT_EQ(services::_OPRODUCTINFO()->nProcessID, 7);
  }
}

}  // namespace
