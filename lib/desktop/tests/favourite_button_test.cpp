// The child's "Favoritos" button: its text and icon file, the button on the child's bar and the
// text sent to a recording desktop; the bitmap helpers behind the icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/testing/scratch_folder.h"
#include "desktop/favourite_button.h"
#include "desktop/menu_rights.h"
#include "mdi_test_support.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "xbase/file_services.h"

namespace desktop::testing {
namespace {

// Accepts any window as hosted and keeps each text it is given in order, so a test can read back
// exactly what a button press sent.
class FavouriteHost final : public MdiDesktopHost {
 public:
  bool Hosted(window::TWindow&) override { return true; }
  void AddFavourite(const std::string& cText) override { sent.push_back(cText); }
  std::vector<std::string> sent;
};

TEST(FavouriteButton, IconPathAndText) {
  struct Case {
    const char* image;
    std::set<std::string> files;
    const char* expected;
  };
  // With "clientes" the expected path is the same whether or not the file exists, so a missing
  // icon does not by itself bring in sysfavor.bmp.
  const Case cases[] = {
      {"clientes", {}, "C:\\Prog\\Dashboard\\Iconos\\clientes.bmp"},
      {"clientes",
       {"C:\\Prog\\Dashboard\\Iconos\\clientes.bmp"},
       "C:\\Prog\\Dashboard\\Iconos\\clientes.bmp"},
      {"", {}, "C:\\Prog\\Dashboard\\Iconos\\sysfavor.bmp"},
      {"", {"C:\\Prog\\Dashboard\\Iconos\\.bmp"}, "C:\\Prog\\Dashboard\\Iconos\\.bmp"},
  };
  for (const Case& c : cases) {
    const auto exists = [&](const std::string& path) { return c.files.count(path) > 0; };
    EXPECT_EQ(FavouriteIconPath("C:\\Prog\\", c.image, exists), c.expected) << c.image;
  }
  // The caption loses its outer spaces, and the double quotes in the action become single ones;
  // the three parts are joined with "|".
  EXPECT_EQ(FavouriteText("  Clientes ", "C:\\i.bmp", "Abrir(\"Clientes\", 'x')"),
            "Clientes|C:\\i.bmp|Abrir('Clientes', 'x')");
}

TEST(FavouriteButton, BitmapsFromTheGlyphAndOnMagenta) {
  const HBITMAP star = SYSFAVOUR();
  ASSERT_NE(star, nullptr);
  BITMAP info{};
  GetObjectA(star, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 32);
  EXPECT_EQ(info.bmHeight, 32);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // bmBits is filled in only for a DIB section, so the null check comes before any pixel is read.
  // Each pixel is 32 bits with alpha in the top byte; index 16 * 32 + 16 = 528 is column 16 of the
  // stored row 16.
  const auto* pixels = static_cast<const uint32_t*>(info.bmBits);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0] >> 24, 0u);               // a clear corner
  EXPECT_EQ(pixels[16 * 32 + 16] >> 24, 255u);  // an opaque centre

  const std::string file = (std::filesystem::temp_directory_path() / "favour_test.bmp").string();
  EXPECT_TRUE(WriteBitmapFile(star, file));
  // 32 * 32 * 3 = 3072 bytes is the pixel data alone at 24 bits per pixel; the headers take the
  // file above that.
  EXPECT_GT(std::filesystem::file_size(file), 32u * 32u * 3u);
  std::filesystem::remove(file);

  // Every use of star and of its pixel memory has to come before this call, and only the returned
  // bitmap is deleted below.
  const HBITMAP small = GETBITMAPSIZE(star);  // the source goes
  ASSERT_NE(small, nullptr);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, small);
  EXPECT_EQ(GetPixel(dc, 0, 0), 16711935u);  // the star's clear corner stays magenta
  EXPECT_NE(GetPixel(dc, 15, 15), 16711935u);
  // GDI will not delete a bitmap still selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(small);
  EXPECT_EQ(GETBITMAPSIZE(nullptr), nullptr);
}

TEST_F(MdiFrameTest, TheFavouritesButtonSendsTheWindowToTheDesktop) {
  FavouriteHost favourites;
  kit::ScopedOverride<MdiDesktopHost> seam(favourites);
  ResetMenuRights();
  ASSERT_TRUE(EnsureSlot(3));
  MenuSlots()[2].name = "Clientes";
  MenuSlots()[2].action = "Abrir(\"Clientes\")";
  // The title differs from the slot's name, so the "2Clientes" expected at the end shows that the
  // text comes from the trimmed title and only the action from the slot.
  auto child = TMdiChild::New({.cTitle = " 2Clientes "});
  ASSERT_TRUE(child);
  menus::TBar::New({.oWnd = child.get()});
  ASSERT_TRUE(child->oBar);
  auto* bar = dynamic_cast<menus::TBar*>(child->oBar->Window());
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(AddFavouriteButton(*child));  // no current option
  // A program folder without "Dashboard\Iconos": the icon is saved into the folder made for it.
  base::testing::ScratchFolder program;
  // The program folder is process-wide; it is put back only after the pump, once the icon path has
  // been worked out.
  const std::string previousFolder = base::CPATHEXE();
  base::CPATHEXE(program.Folder());
  std::vector<std::string> saved;
  bool folderThere = false;
  // Stands in for the real save: it records the target path and checks the folder at the moment of
  // the call, which proves that the folder is made before the save.
  const base::ScopedHook save("SAVEBMPTOFILE", [&](std::span<const xb::Value> args) {
    saved.push_back(args[1].AsText());
    folderThere = xb::FolderExists(program.Folder() + "Dashboard\\Iconos");
    return xb::Value(true);
  });
  // Option 3 is the slot at index 2. It must be current before activation, which adds the button
  // without a direct call here.
  SetCurrentMenuOption(3);
  child->Activate();
  kit::testing::Pump();
  base::CPATHEXE(previousFolder);
  EXPECT_EQ(saved, std::vector<std::string>{program.Folder() + "Dashboard\\Iconos\\sysfavor.bmp"});
  EXPECT_TRUE(folderThere);
  // Adding the button uses up the current option, leaving 0.
  EXPECT_EQ(NGETCURRENTMNUOPTION(), 0);
  const auto buttons = bar->Buttons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->cResName1, "FAVORITO");
  // The program folder is already restored, yet the text names the scratch one, so the icon path
  // was fixed when the button was built.
  buttons[0]->bAction(*buttons[0]);
  ASSERT_EQ(favourites.sent.size(), 1u);
  EXPECT_EQ(favourites.sent[0],
            "2Clientes|" + program.Folder() + "Dashboard\\Iconos\\sysfavor.bmp|Abrir('Clientes')");
  ResetMenuRights();
}

}  // namespace
}  // namespace desktop::testing
