/*
 * Supplies the window layer's tooltips as TC5Tooltip windows. InstallRichTooltips puts one
 * program-wide link into the kit::Seam slot; Create then ends the former tip, fills a new one from
 * the content and fits its size. The link holds one tip at a time, so a handle from Create lasts
 * until the next Create or End.
 */
#include "controls/rich_tooltip_link.h"

#include "controls/tcolors.h"
#include "kit/seam.h"

namespace controls {
namespace {

RichTooltipLink& ProgramTooltips() {
  static RichTooltipLink link;
  return link;
}

}  // namespace

HWND RichTooltipLink::Create(window::TWindow& owner, const window::TooltipContent& content) {
  End();
  // The tiny size is provisional: GetSize needs the window's DC and the texts, so the real size is
  // set further down.
  tip_ = TC5Tooltip::New({.nTop = 0,
                          .nLeft = 0,
                          .nWidth = 1,
                          .nHeight = 5,
                          .oWnd = &owner,
                          .nClrPane = 16777215,
                          .nClrPane2 = AccentPane(),
                          .nClrText = 0,
                          .nWRadio = 2,
                          .nHRadio = 2});
  if (!tip_) return nullptr;
  tip_->cHeader = content.cHeader;
  tip_->cBody = content.cBody;
  tip_->cFoot = content.cFoot;
  tip_->cBmpLeft = content.cBmpLeft;
  tip_->cBmpFoot = content.cBmpFoot;
  const auto [width, height] = tip_->GetSize();
  tip_->SetSize(width, height);
  tip_->Default();
  return tip_->hWnd;
}

void RichTooltipLink::End() {
  if (!tip_) return;
  // The window goes while tip_ still holds the object, because DestroyWindow sends its messages
  // before it returns.
  if (tip_->hWnd) DestroyWindow(tip_->hWnd);
  tip_.reset();
}

std::optional<COLORREF> RichTooltipLink::AccentPane() {
  const auto colours = OCOLOR();
  // With no colour object New falls back to nClrPane, which gives a flat white pane.
  if (!colours) return std::nullopt;
  return colours->nClrAccP1();
}

void InstallRichTooltips() { kit::Seam<window::TooltipLink>::Install(&ProgramTooltips()); }

bool RichTooltipsInstalled() {
  return &kit::Seam<window::TooltipLink>::Get() ==
         static_cast<window::TooltipLink*>(&ProgramTooltips());
}

}  // namespace controls
