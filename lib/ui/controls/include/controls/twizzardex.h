// TWizzardEx: a page wizard on a dialog: a picture band on top with each page's title and
// description, the kit's TPages below it, and the buttons "&Anterior", "&Siguiente" (which reads
// "&Terminar" on the last page and then finishes the wizard) and "&Cancelar". TSepSay is the
// sunken separator label it draws under the band and over the buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/tsay.h"
#include "kit/dialogs.h"
#include "kit/font.h"
#include "stock/tbutton.h"
#include "stock/tpages.h"
#include "window/tdialog.h"

namespace controls {

class TBitmap;

// A sunken label (SS_SUNKEN) on its owner's pane: the button-face colour unless the owner is a
// plain window (not a dialog), whose pane it takes.
class TSepSay : public TSay {
 public:
  std::string ClassName() const override { return "TSEPSAY"; }
  bool IsKindOf(std::string_view cClass) const override;
  static std::shared_ptr<TSepSay> New(const SayNewArgs& args = {});
};

class TWizzardEx;

// The closures of a page: bShow after it is shown, bNext / bPrevious before leaving it (false
// keeps it), bWhenNext whether "&Siguiente" is enabled on it, bHide whether it is left out.
using WizardAction = std::function<void(TWizzardEx&)>;
using WizardTest = std::function<bool(TWizzardEx&)>;

struct WizardArgs {
  std::string cTitle;
  int nWidth = 500, nHeight = 400;  // pixels at 96 logical pixels per inch
  COLORREF nClrText = 16777215;
  std::string cNameTitle = "BARRASUPERIORWIZZARD";  // the band picture's resource
  std::shared_ptr<kit::TFont> oFont;
  std::vector<kit::ResourceName> aDialogs;  // pages without closures
};

struct WizardPageArgs {
  kit::ResourceName cResName = std::string();
  WizardAction bShow;
  WizardTest bNext, bWhenNext;
  WizardTest bHide;  // unset: never hidden
  WizardTest bPrevious;
};

class TWizzardEx {
 public:
  // The dialog (title, size scaled by ALOGPIXELS / 96, font) with its pages control.
  static std::shared_ptr<TWizzardEx> New(const WizardArgs& args = {});

  // Runs the dialog modal and centred; on initialisation CreaCtrls, then bInit. bAceptar is what
  // OnOk runs.
  void Activate(WizardAction bInit = {}, WizardAction bAceptar = {});
  // The band, the separators, the pages' place and the three buttons (sizes scaled).
  void CreaCtrls();
  // The current page's title, description and "(n/m)" on the band.
  void PaintTitle(HDC hDC);
  void Add(const kit::ResourceName& cResName) { AddPage({.cResName = cResName}); }
  void AddPage(const WizardPageArgs& page);
  // The current page's bNext answering false keeps it; else the next page not hidden is shown
  // and its bShow runs. GoPrev mirrors it with bPrevious.
  void GoNext();
  void GoPrev();
  // Button n of aBtns (1 "&Anterior", 2 "&Siguiente", 3 "&Cancelar").
  void EnableBtn(int n);
  void DisableBtn(int n);
  // Pages whose bHide answers false (or that have none).
  int nVisibles();
  // Runs bAceptar with the wizard.
  void OnOk();

  // The texts the band shows for page n (empty past the known pages).
  static std::pair<std::string, std::string> PageTexts(int n);
  // The band's height and the button size before scaling.
  static constexpr int kBandHeight = 64;
  static constexpr int kButtonWidth = 90, kButtonHeight = 24;

  std::shared_ptr<window::TDialog> oDlg;
  std::shared_ptr<TBitmap> oTopImg, oLeftImg;
  std::shared_ptr<TSepSay> oSay1, oSay2;
  std::string cTitle;
  COLORREF nColorTexto = 16777215;
  std::shared_ptr<stock::TPages> oPages;
  std::vector<kit::ResourceName> aDialogs;
  int nOption = 1;
  WizardAction bInit, bAceptar;
  std::vector<WizardAction> abShows;
  std::vector<WizardTest> abNexts, abPrevious, abWhenNexts, aHide;
  std::vector<std::shared_ptr<stock::TButton>> aBtns;
  std::string cNameTitle;
  double nDeltaX = 1, nDeltaY = 1;
  // Whether all is filled in: unset, it is; answering false disables "&Terminar".
  std::function<bool()> cargo;

 private:
  // GoNext (step 1) and GoPrev (step -1): `leave` holds the pages' closures asked first.
  void MoveFromPage(int step, const std::vector<WizardTest>& leave);
  // Shows page n: the band, the buttons' captions and states, the page's help id.
  void ShowPage(int n);
  // The buttons' captions and enabling for the current page.
  void UpdateButtons();
  bool Hidden(int n);
  int ScaleX(int n) const;
  int ScaleY(int n) const;
};

}  // namespace controls
