// The context menus and hot letters of bars over fake bars (and an array of stock buttons): the
// letters text, the key mapping of ACTKEYS, what POPUPMENU lists and how, and a chosen entry's
// action.
#include <gtest/gtest.h>

#include "menus/bar_menus.h"
#include "menus_test_support.h"
#include "stock/tbutton.h"
#include "window/testing/host_window.h"

namespace {

using namespace menus;
using menus_test::MenusTest;
using menus_test::ScriptedTracker;

// Feeds the bar functions in-memory entries whose whole state is plain fields, so each case
// changes only the field it is about. Clicks made by ACTKEYS are counted per caption in a map
// shared by all entries, which tests clear before pressing a key. Menu choices are seen through
// bAction instead: a ScriptedTracker plays the user, inspects the menu handle and returns the id
// of the chosen item. The last test repeats both paths with stock buttons in a host window.
struct FakeEntry final : BarEntry {
  std::string cCaption;
  bool lWindow = true, lVisible = true, lHiddenForRoom = false, lEnabled = true, lGroup = false;
  std::function<bool()> bWhen;
  std::function<void()> bAction;
  int* clicks = nullptr;
  std::string cResName;

  bool HasWindow() const override { return lWindow; }
  bool IsVisible() const override { return lVisible; }
  bool IsHiddenForRoom() const override { return lHiddenForRoom; }
  bool IsEnabled() const override { return lEnabled; }
  std::function<bool()> When() const override { return bWhen; }
  std::function<void()> Action() const override { return bAction; }
  std::string Caption() const override { return cCaption; }
  std::string Message() const override { return "Mensaje de " + cCaption; }
  std::string ResBitmap() const override { return cResName; }
  bool StartsGroup() const override { return lGroup; }
  void Click() override { ++clicked[cCaption]; }

  // Static because entries are copied into a bar's vector, and a count kept in one copy would not
  // be seen in another.
  inline static std::map<std::string, int> clicked;
};

struct FakeBar final : BarEntries {
  std::vector<FakeEntry> entries;
  // The pointers lead into the vector, so they hold only until an entry is added or the bar goes
  // away; each call builds them afresh.
  std::vector<BarEntry*> Entries() override {
    std::vector<BarEntry*> out;
    for (auto& e : entries) out.push_back(&e);
    return out;
  }
};

FakeEntry Button(const std::string& caption) {
  FakeEntry e;
  e.cCaption = caption;
  return e;
}

// The letter is the one after the ampersand, in upper case, wherever it stands: "b&uscar" gives U.
// A caption without an ampersand adds nothing, so three captions can give just "AS".
TEST_F(MenusTest, TheLettersTextHoldsTheHotLettersInButtonOrder) {
  const struct {
    std::vector<std::string> captions;
    std::string letters;
  } cases[] = {
      {{"&Añadir", "&Modificar", "&Eliminar"}, "AME"},
      {{"&Añadir", "Sin letra", "&Salir"}, "AS"},
      {{"b&uscar", "&imprimir"}, "UI"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    FakeBar bar;
    for (const auto& caption : c.captions) bar.entries.push_back(Button(caption));
    EXPECT_EQ(CGETCLETRAS(bar), c.letters);
  }
  EXPECT_EQ(GETHOTLETTER(Button("&zoom")), "Z");
  EXPECT_EQ(GETHOTLETTER(Button("zoom")), "");
}

// '+' and '-' reach the A and E buttons, and Return reaches the button named by cDefault in either
// case, so "s" finds "&Salir". Letters match in either case too; 'z' and '1' belong to no button
// and click nothing.
TEST_F(MenusTest, KeysClickTheButtonOfTheirHotLetter) {
  const struct {
    int nKey;
    std::string cDefault;
    std::string clicked;  // "" when nothing is clicked
  } cases[] = {
      {'+', "M", "&Añadir"},
      {VK_RETURN, "M", "&Modificar"},
      {VK_RETURN, "s", "&Salir"},
      {'-', "M", "&Eliminar"},
      {'a', "M", "&Añadir"},
      {'M', "M", "&Modificar"},
      {'s', "M", "&Salir"},
      {'z', "M", ""},
      {'1', "M", ""},
  };
  for (const auto& c : cases) {
    FakeBar bar;
    for (const char* caption : {"&Añadir", "&Modificar", "&Eliminar", "&Salir"}) {
      bar.entries.push_back(Button(caption));
    }
    FakeEntry::clicked.clear();
    // The third argument is deliberately unlike the bar's letters "AMES"; the keys must still find
    // their buttons by caption.
    ACTKEYS(c.nKey, bar, "ignorado", c.cDefault);
    if (c.clicked.empty()) {
      EXPECT_TRUE(FakeEntry::clicked.empty()) << c.nKey;
    } else {
      // Comparing the whole map also proves that no second button was clicked and that the right
      // one was clicked once.
      EXPECT_EQ(FakeEntry::clicked, (std::map<std::string, int>{{c.clicked, 1}})) << c.nKey;
    }
  }
}

// An entry with a window must be visible and not refused by bWhen. One without a window is judged
// by lEnabled instead: the enabled panel entry is clicked although lVisible is false.
TEST_F(MenusTest, KeysLeaveHiddenRefusedAndDisabledPanelEntriesAlone) {
  const struct {
    const char* what;
    std::function<void(FakeEntry&)> change;
    bool clicked;
  } cases[] = {
      {"visible", [](FakeEntry&) {}, true},
      {"hidden", [](FakeEntry& e) { e.lVisible = false; }, false},
      {"hidden for room",
       [](FakeEntry& e) {
         e.lVisible = false;
         e.lHiddenForRoom = true;
       },
       false},
      {"refused by bWhen", [](FakeEntry& e) { e.bWhen = [] { return false; }; }, false},
      {"allowed by bWhen", [](FakeEntry& e) { e.bWhen = [] { return true; }; }, true},
      {"panel entry enabled",
       [](FakeEntry& e) {
         e.lWindow = false;
         e.lVisible = false;
       },
       true},
      {"panel entry disabled",
       [](FakeEntry& e) {
         e.lWindow = false;
         e.lEnabled = false;
       },
       false},
  };
  for (const auto& c : cases) {
    FakeBar bar;
    bar.entries.push_back(Button("&Añadir"));
    c.change(bar.entries[0]);
    FakeEntry::clicked.clear();
    ACTKEYS('+', bar);
    // Indexing the map adds a zero for a caption never clicked, so "not clicked" compares as 0.
    EXPECT_EQ(FakeEntry::clicked["&Añadir"], c.clicked ? 1 : 0) << c.what;
  }
}

// Of the invisible buttons only "&Oculto" is left out: "&Sin sitio" is hidden for room and
// "&Panel" has no window. Disabled entries stay in the list, grayed, and lGroup puts a separator
// before its entry.
TEST_F(MenusTest, TheContextMenuListsDisabledAndHiddenForRoomButtons) {
  window::testing::HostWindow host({.cTitle = "Barra"});
  std::vector<std::string> ran;
  FakeBar bar;
  bar.entries.push_back(Button("&Añadir"));
  bar.entries.back().bAction = [&] { ran.push_back("Añadir"); };
  bar.entries.push_back(Button("&Modificar"));
  bar.entries.back().lEnabled = false;
  bar.entries.push_back(Button("&Oculto"));
  bar.entries.back().lVisible = false;
  bar.entries.push_back(Button("&Sin sitio"));
  bar.entries.back().lVisible = false;
  bar.entries.back().lHiddenForRoom = true;
  bar.entries.back().lGroup = true;
  bar.entries.back().bAction = [&] { ran.push_back("Sin sitio"); };
  bar.entries.push_back(Button("&Panel"));
  bar.entries.back().lWindow = false;
  bar.entries.back().lVisible = false;
  bar.entries.back().lEnabled = false;

  ScriptedTracker tracker;
  std::vector<std::string> listed;
  tracker.choose = [&](HMENU h) -> std::optional<int> {
    for (int i = 0; i < GetMenuItemCount(h); ++i) {
      // The text comes from the registered item and the grayed state from the Windows menu itself.
      // An id with no registered item is listed as "?", which makes the comparison below fail.
      const auto item = RegisteredItem(0, GetMenuItemID(h, i));
      const bool grayed = GetMenuState(h, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED;
      listed.push_back(!item ? "?" : item->lSeparator ? "-" : item->cPrompt + (grayed ? " x" : ""));
    }
    // Position 3, not 2, because the separator counts as an item: 0 "&Añadir", 1 "&Modificar", 2
    // separator, 3 "&Sin sitio".
    return static_cast<int>(GetMenuItemID(h, 3));  // "&Sin sitio"
  };
  kit::ScopedOverride<MenuTracker> scripted(tracker);
  POPUPMENU(10, 20, host.get(), bar, "AMOSP");
  EXPECT_EQ(listed,
            (std::vector<std::string>{"&Añadir", "&Modificar x", "-", "&Sin sitio", "&Panel x"}));
  // The chosen action has already run when POPUPMENU returns, and the window no longer holds the
  // popup.
  EXPECT_EQ(ran, (std::vector<std::string>{"Sin sitio"}));
  EXPECT_EQ(host->oPopup, nullptr);
}

TEST_F(MenusTest, AnArrayOfPushButtonsServesTheMenuAndTheKeys) {
  window::testing::HostWindow host({.cTitle = "Botones"});
  std::vector<std::string> ran;
  // The caption is captured by value because the block runs long after make has returned; ran is
  // shared by reference.
  const auto make = [&](const std::string& caption, int row) {
    return stock::TButton::New(
        {.nRow = row,
         .nCol = 10,
         .cCaption = caption,
         .oWnd = host.get(),
         .bAction = [&ran, caption](stock::TButton&) { ran.push_back(caption); },
         .nWidth = 80,
         .nHeight = 24,
         .lPixel = true});
  };
  ButtonArray buttons({make("&Añadir", 10), make("&Modificar", 40), make("&Eliminar", 70)});
  EXPECT_EQ(CGETCLETRAS(buttons), "AME");
  // No default letter is passed here, and Return still clicks "&Modificar".
  ACTKEYS(VK_RETURN, buttons);
  EXPECT_EQ(ran, (std::vector<std::string>{"&Modificar"}));

  ScriptedTracker tracker;
  int count = 0;
  tracker.choose = [&](HMENU h) -> std::optional<int> {
    count = GetMenuItemCount(h);
    // No button starts a group, so there is no separator and position 2 is the third button.
    return static_cast<int>(GetMenuItemID(h, 2));
  };
  kit::ScopedOverride<MenuTracker> scripted(tracker);
  POPUPMENU(5, 5, host.get(), buttons);
  EXPECT_EQ(count, 3);
  // The list still holds the click made by the key above, so the menu's choice is its second item.
  EXPECT_EQ(ran, (std::vector<std::string>{"&Modificar", "&Eliminar"}));
}

}  // namespace
