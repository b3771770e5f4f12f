// The rich tooltip's dialog pieces and window helpers: the transparent dialog and label that
// show what lies beneath them, bold unnamed labels, lines, child lists, images by name, and the
// region wrappers that give windows their shapes.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/tsay.h"
#include "window/tdialog.h"
#include "xbase/value.h"

namespace controls {

// A dialog whose background is not erased and whose labels ("STATIC", "TSAY") are drawn
// transparent. bInitEx runs after bInit; a false answer from either keeps the focus unset.
class TDialogTransp : public window::TDialog {
 public:
  static std::shared_ptr<TDialogTransp> New(const window::DialogArgs& args);
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  window::Answer CtlColor(HWND hWndCtl, HDC hDC) override;
  window::Answer Initiate(HWND hWndFocus, HWND hDlg) override;

  std::function<bool(window::TDialog&)> bInitEx;
};

// A label whose background is not erased.
class TSayTransp : public TSay {
 public:
  window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
};

// Gives every unnamed label (id 65535) of the dialog the bold default GUI font; answers an empty
// array.
xb::Value STATICSTOBOLD(window::TDialog& oDlg);
// Ends a shown design dialog (its valid clause set to accept first).
void EndDesignDialog(const std::shared_ptr<window::TDialog>& oDlg);
// Makes a modeless dialog drawn as a pop-up a plain child of hParent at (nTop, nLeft).
void AdoptChildDialog(HWND hDlg, HWND hParent, int nTop, int nLeft);

// A horizontal line at y = nTop from nLeft to nRight.
void LINE(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, COLORREF nColour = 0,
          int nWidth = 1);
// The window's child windows, all or those of that class (ignoring case); none without window.
std::vector<HWND> AGETCHILDS(const window::TWindow* oWnd, const std::string& cClass = "");
// hImage: the bitmap of that name, else the icon of that name (resource, else extracted from
// the file). True only when an icon was found.
bool LOADIMAGEEX2(const std::string& cName, HANDLE& hImage);

HRGN CREATEROUNDRECTRGN(int nLeft, int nTop, int nRight, int nBottom, int nWidth, int nHeight);
bool SETWINDOWRGN(HWND hWnd, HRGN hRgn, bool lRedraw);
bool FRAMERGN(HDC hDC, HRGN hRgn, HBRUSH hBrush, int nWidth, int nHeight);
int GETDLGCTRLID(HWND hWnd);
HRGN CREATERECTRGN(int nLeft, int nTop, int nRight, int nBottom);
HRGN CREATEELLIPTICRGN(int nLeft, int nTop, int nRight, int nBottom);
// A polygon from an array of {x, y} pairs; nullptr when an entry is not a pair of numbers.
HRGN CREATEPOLYGONRGN(const xb::Value& aPoints, int nFillMode = ALTERNATE);
// A new region combining the two with the mode (RGN_AND, RGN_OR ...); nullptr on failure.
HRGN COMBINERGN(HRGN hRgn1, HRGN hRgn2, int nMode);
// user32's SetLayeredWindowAttributes looked up by name; false when missing or refused.
bool SETLAYEREDWINDOWATTRIBUTES(HWND hWnd, COLORREF nKey, BYTE nAlpha, DWORD nFlags);

}  // namespace controls
