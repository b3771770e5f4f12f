// The document tables' re-index under its progress dialog.
#include <memory>

#include "base/table_access.h"
#include "controls/tmeter.h"
#include "kit/message_loop.h"
#include "tools/document_folder.h"
#include "tools/document_picking.h"
#include "tools/document_tables.h"
#include "window/tdialog.h"
#include "xbase/cdx_orders.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace tools {
namespace {

// The modeless progress dialog, its meter from 0 to 2.
class ReindexProgress {
 public:
  ReindexProgress() : dialog_(window::TDialog::New({.cResName = kReindexDialog})) {
    // The meter is bound before Activate shows the dialog, and the refresh lets the window paint
    // before the long table work starts.
    meter_ = controls::TMeter::ReDefine(kReindexMeter, controls::HeldValue(xb::Value(0)),
                                        dialog_.get(), {.nTotal = 2});
    dialog_->Activate({.lCentered = true, .lModal = false});
    kit::SYSREFRESH();
  }
  ~ReindexProgress() {
    // The dialog may have been closed already; a null window handle means there is nothing left to
    // end.
    if (dialog_->hWnd) dialog_->End(IDOK);
    kit::SYSREFRESH();
  }
  ReindexProgress(const ReindexProgress&) = delete;
  ReindexProgress& operator=(const ReindexProgress&) = delete;
  void Step(int step) {
    meter_->Set(step);
    kit::SYSREFRESH();
  }

 private:
  std::shared_ptr<window::TDialog> dialog_;
  std::shared_ptr<controls::TMeter> meter_;
};

// Opens the table alone, exclusively; its area, or nullptr after the open's message.
xb::WorkArea* OpenAlone(const std::string& table) {
  if (!base::LNETUSE(CPATHGESTDOC_DBF() + table, {.exclusive = true, .seconds = 0})) {
    return nullptr;
  }
  return &xb::Areas().Current();
}

bool PackAndReindex(xb::WorkArea& area) {
  // A failed pack skips the re-index, but the area is closed either way.
  const bool done = area.Pack() && xb::OrderReindex(area);
  area.Close();
  return done;
}

}  // namespace

// Answers true only when both tables were opened, packed and re-indexed; a failed open ends the
// work at once.
bool GD_REINDEX() {
  CREATEGDOCFILES();
  ReindexProgress progress;
  xb::WorkArea* rows = OpenAlone("gestdoc");
  if (!rows) return false;
  // Must be the folder these rows describe: a row whose file is not found there is marked deleted,
  // and the pack then removes it for good.
  const std::string folder = CPATHGESTDOC();
  const int name = rows->FieldPos("DOCNAME");
  // Walks record numbers from 1, so each record is reached whatever order is active. Deleting only
  // marks a row, which keeps RecCount steady.
  for (uint32_t recno = 1; recno <= rows->RecCount(); ++recno) {
    rows->GoTo(recno);
    if (rows->Deleted()) continue;
    if (!xb::FileExists(folder + xb::RTrim(rows->FieldGet(name).TextOr()))) rows->Delete();
  }
  bool done = PackAndReindex(*rows);
  progress.Step(1);
  xb::WorkArea* types = OpenAlone("gdoctipo");
  if (!types) return false;
  // The call stands before done so that the types are packed even when gestdoc failed.
  done = PackAndReindex(*types) && done;
  progress.Step(2);
  return done;
}

}  // namespace tools
