// The explorer bar's design mode (panels and items added and edited by hand through English
// menus), its resource form and its vertical scroll bar.
#include "base/file_dialogs.h"
#include "controls/message_box.h"
#include "desktop/explorer_bar.h"
#include "kit/common_dialogs.h"
#include "menus/date_picker.h"
#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "window/tcontrol.h"

namespace desktop {
namespace {

// Asks a new text with MSGGET; the text when confirmed.
std::optional<std::string> AskDesignText(const std::string& cTitle, const std::string& cText) {
  xb::Value value(cText);
  // Cancelling and a value that is not text both give nullopt; a confirmed empty text is still
  // returned as a text.
  if (!menus::MSGGET(cTitle, "Text:", value) || !value.IsText()) return std::nullopt;
  return value.AsText();
}

}  // namespace

std::shared_ptr<TExplorerBar> TExplorerBar::Redefine(int nId, window::TWindow* oWnd) {
  auto o = std::make_shared<TExplorerBar>();
  o->nClrPane = 15051147;
  o->cToolTip = [] { return std::string(" "); };
  // Default is not called here: the panels are loaded in Initiate, when the dialog's own control
  // is there to hold them.
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TExplorerBar::Initiate(HWND hDlg) {
  // The base class goes first because Default loads the panels and makes their windows children of
  // hWnd.
  TControl::Initiate(hDlg);
  Default();
}

// ---- Design mode ----

void TExplorerBar::SelImage() {
  const std::string file = base::CGETFILEEX({.filter = "*.bmp", .title = "Select a image"});
  // An empty name keeps the present picture. Storing the name is enough, since Paint loads the
  // bitmap from it.
  if (!file.empty()) cWaterMark = file;
  Refresh(false);
}

void TExplorerBar::SelBackColor1() {
  // Without a chosen colour the present one stays; it is also the colour the dialog starts from.
  if (const auto colour = kit::Seam<kit::CommonDialogs>::Get().AskColour(hWnd, nClrPane)) {
    nClrPane = *colour;
  }
  Refresh(false);
}

void TExplorerBar::SelBackColor2() {
  if (const auto colour = kit::Seam<kit::CommonDialogs>::Get().AskColour(hWnd, nClrPane2)) {
    nClrPane2 = *colour;
  }
  Refresh(false);
}

std::shared_ptr<menus::TMenu> TExplorerBar::DesignMenu(int nRow, int nCol) {
  // The null answer sends RButtonDown on to the base class outside design mode.
  if (!lDesignMode) return nullptr;
  int panelAt = 0;
  for (size_t i = 0; i < aItems.size(); ++i) {
    // The panel number counts from 1, so 0 means the click fell beside the panels and gets the
    // bar's own menu. Otherwise the menu is that of the item hit or, failing that, of the panel.
    if (aItems[i]->aRect.Contains(nRow, nCol)) panelAt = static_cast<int>(i) + 1;
  }
  const auto menu = menus::MENUBEGIN(true);
  if (panelAt == 0) {
    // The actions run when an entry is chosen, so they capture the bar and the panel or item
    // pointers by value and hold nothing local to this method. Those objects must still exist at
    // that moment.
    menus::MENUADDITEM({.cPrompt = "Add Panel", .bAction = [this](menus::TMenuItem&) {
                          AddPanel("New panel");
                          // AddPanel only appends and numbers the panel; it gets its place on
                          // screen from this layout.
                          LayOut();
                          Refresh(false);
                        }});
    menus::MENUADDITEM(
        {.cPrompt = "Backcolor 1", .bAction = [this](menus::TMenuItem&) { SelBackColor1(); }});
    menus::MENUADDITEM(
        {.cPrompt = "Backcolor 2", .bAction = [this](menus::TMenuItem&) { SelBackColor2(); }});
    menus::MENUADDITEM(
        {.cPrompt = "Select Back Image", .bAction = [this](menus::TMenuItem&) { SelImage(); }});
  } else if (TPanelBar* panel = aItems[panelAt - 1].get();
             const int itemAt = panel->ItemAt(nRow, nCol)) {
    TItemPanelBar* item = panel->aItems[itemAt - 1].get();
    menus::MENUADDITEM(
        {.cPrompt = "Select Image", .bAction = [item](menus::TMenuItem&) { item->SelImage(); }});
    menus::MENUADDITEM({.cPrompt = "Modify Text", .bAction = [this, item](menus::TMenuItem&) {
                          if (auto text = AskDesignText("Text item", item->cText)) {
                            item->SetText(*text);
                          }
                          Refresh(false);
                        }});
    menus::MENUADDITEM();
    menus::MENUADDITEM({.cPrompt = "Delete", .bAction = [this, panel, item](menus::TMenuItem&) {
                          // The item is found by its address, not its position, and is destroyed
                          // here, so the pointer must not be used afterwards.
                          std::erase_if(panel->aItems,
                                        [item](const auto& held) { return held.get() == item; });
                          // The rectangle is unchanged; the move is made to arrange the panel
                          // again without the deleted item.
                          panel->Move(panel->aRect);
                          Refresh(false);
                        }});
  } else {
    menus::MENUADDITEM(
        {.cPrompt = "Select Image", .bAction = [panel](menus::TMenuItem&) { panel->SelImage(); }});
    menus::MENUADDITEM({.cPrompt = "Modify Title", .bAction = [this, panel](menus::TMenuItem&) {
                          if (auto text = AskDesignText("Title text", panel->cTitle)) {
                            panel->SetText(*text);
                          }
                          Refresh(false);
                        }});
    menus::MENUADDITEM({.cPrompt = "Add Item", .bAction = [this, panel](menus::TMenuItem&) {
                          panel->AddItem("New item");
                          // The same move onto its own rectangle as after deleting an item, here
                          // to give the new item its place.
                          panel->Move(panel->aRect);
                          Refresh(false);
                        }});
    menus::MENUADDITEM();
    menus::MENUADDITEM(
        {.cPrompt = "Delete Panel", .bAction = [this, panel](menus::TMenuItem&) {
           if (!controls::MSGYESNO("Are you sure to delete the panel?", "Attention")) {
             return;
           }
           // The number is looked up at the time of the choice, because deletions renumber the
           // panels. DelPanel takes it counted from 1 and does the layout and repaint itself.
           for (size_t i = 0; i < aItems.size(); ++i) {
             if (aItems[i].get() == panel) {
               DelPanel(static_cast<int>(i) + 1);
               // The loop must end here: the panel is gone and the later ones have moved down.
               break;
             }
           }
         }});
  }
  menus::MENUEND();
  return menu;
}

window::Answer TExplorerBar::RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (const auto menu = DesignMenu(nRow, nCol)) {
    // The shared pointer in the condition keeps the menu alive while it is active.
    menu->Activate(nRow, nCol, this);
    return window::Answer::Number(0);
  }
  return TControl::RButtonDown(nRow, nCol, nKeyFlags);
}

window::Answer TExplorerBar::VScroll(WPARAM nWParam, LPARAM) {
  switch (LOWORD(nWParam)) {
    case SB_LINEUP:
      // The offset is zero at the top and negative further down. From -10 a step up would give 10,
      // which is cut back to 0.
      nOffsetY = std::min(nOffsetY + 20, 0);
      break;
    case SB_LINEDOWN:
      nOffsetY -= 20;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The thumb position sits in the high word and counts 19 pixels a unit: position 3 gives
      // -57.
      nOffsetY = -19 * static_cast<int>(HIWORD(nWParam));
      break;
    default:
      // Other scroll codes leave the offset alone and need no repaint.
      return window::Answer::Number(0);
  }
  Refresh(false);
  return window::Answer::Number(0);
}

}  // namespace desktop
