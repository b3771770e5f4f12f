// The font dialog's request and answer through the common-dialogs seam.
#include <gtest/gtest.h>

#include "kit/common_dialogs.h"
#include "window/font_functions.h"

namespace {

using namespace window;

// Replaces the system dialogs with a scripted double, so the font dialog's request and answer can
// be checked without opening a window. Each test installs the double through a scoped override,
// calls CHOOSEFONTH, then compares the recorded request with what came back. An empty answer plays
// the user cancelling; a filled one plays a confirmed choice, and it stays in force for later
// calls in the same test.
struct ScriptedFonts final : kit::CommonDialogs {
  std::optional<kit::FontChoice> answer;
  std::vector<kit::FontDialogRequest> asked;
  std::optional<std::string> AskFile(const kit::FileDialogRequest&) override { return {}; }
  std::optional<std::string> AskFolder(const kit::FolderDialogRequest&) override { return {}; }
  std::optional<COLORREF> AskColour(HWND, COLORREF) override { return {}; }
  std::optional<kit::FontChoice> AskFont(const kit::FontDialogRequest& r) override {
    asked.push_back(r);
    return answer;
  }
  HWND OpenFind(const kit::FindDialogRequest&) override { return nullptr; }
};

const LogFontArray kTahoma{-13, 0, 0, 0, 0, false, true, false, 0, 0, 0, 0, 0, "Tahoma"};

TEST(FontDialog, CancelledAnswersWhatWasPassedAndLeavesTheColour) {
  ScriptedFonts dialogs;
  // The double is declared before the override because locals are destroyed in reverse order, so
  // it outlives its own installation.
  kit::ScopedOverride<kit::CommonDialogs> seam(dialogs);
  COLORREF colour = 0x123456;
  const ChooseFontResult result = CHOOSEFONTH(kTahoma, &colour);
  EXPECT_FALSE(result.lOk);
  // The weight of 400 goes only into the request; the caller gets back its own array, still with
  // weight 0.
  EXPECT_EQ(result.font, kTahoma);
  EXPECT_EQ(colour, 0x123456u);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  ASSERT_TRUE(dialogs.asked[0].logFont);
  EXPECT_EQ(dialogs.asked[0].logFont->lfWeight, 400);  // weight 0 taken as normal
  EXPECT_STREQ(dialogs.asked[0].logFont->lfFaceName, "Tahoma");
  EXPECT_EQ(dialogs.asked[0].nColor, 0x123456u);
  EXPECT_EQ(dialogs.asked[0].nFlags, static_cast<DWORD>(CF_SCREENFONTS));

  const ChooseFontResult none = CHOOSEFONTH(std::nullopt, nullptr);
  EXPECT_EQ(none.font, LogFontArray{});
  EXPECT_FALSE(dialogs.asked[1].logFont);
}

TEST(FontDialog, ConfirmedAnswersTheChoiceAndTheColour) {
  ScriptedFonts dialogs;
  kit::ScopedOverride<kit::CommonDialogs> seam(dialogs);
  kit::FontChoice choice;
  choice.logFont.lfHeight = -16;
  choice.logFont.lfWeight = 700;
  choice.logFont.lfItalic = TRUE;
  lstrcpyA(choice.logFont.lfFaceName, "Arial");
  choice.nColor = 0x0000FF;
  dialogs.answer = choice;
  COLORREF colour = 0;
  const ChooseFontResult result = CHOOSEFONTH(kTahoma, &colour, {.lEffects = true});
  EXPECT_TRUE(result.lOk);
  EXPECT_EQ(result.font.nHeight, -16);
  EXPECT_EQ(result.font.nWeight, 700);
  EXPECT_TRUE(result.font.lItalic);
  EXPECT_EQ(result.font.cFaceName, "Arial");
  EXPECT_EQ(colour, 0x0000FFu);
  EXPECT_EQ(dialogs.asked[0].nFlags, static_cast<DWORD>(CF_SCREENFONTS | CF_EFFECTS));

  // The double merely records requests, so any non-null handle will do as a printer.
  HDC printer = reinterpret_cast<HDC>(1);
  // The scripted answer still confirms, so a null colour pointer has to be accepted here too.
  CHOOSEFONTH(kTahoma, nullptr, {.hDC = printer});
  EXPECT_EQ(dialogs.asked[1].nFlags, static_cast<DWORD>(CF_SCREENFONTS | CF_PRINTERFONTS));
  // Explicit flags replace the computed set entirely: neither the screen nor the printer flag is
  // added, even with a printer given.
  CHOOSEFONTH(kTahoma, nullptr, {.hDC = printer, .nFlags = CF_TTONLY});
  EXPECT_EQ(dialogs.asked[2].nFlags, static_cast<DWORD>(CF_TTONLY));
}

}  // namespace
