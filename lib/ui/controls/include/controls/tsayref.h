// TSayRef: a label that opens a reference (a page, a file, a mail address) when clicked: the
// hand cursor over it, and on the button's release the reference opened by the shell ("open";
// "mailto:" in front for an address), never through a command line.
#pragma once

#include <memory>
#include <string>

#include "controls/tsay.h"

namespace controls {

struct SayRefArgs {
  std::string cHRef;
  bool lMailTo = false;
};

class TSayRef : public TSay {
 public:
  std::string ClassName() const override { return "TSAYREF"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TSayRef> New(const SayNewArgs& args, const SayRefArgs& ref = {});
  static std::shared_ptr<TSayRef> ReDefine(int nId, window::TWindow* oWnd,
                                           const SayRedefineArgs& args = {},
                                           const SayRefArgs& ref = {});

  Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override;
  Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;

  // What the release opens: "mailto:" + cHRef for an address, else cHRef.
  std::string Reference() const;

  std::string cHRef;
  bool lMailTo = false;
};

}  // namespace controls
