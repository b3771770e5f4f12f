// A view of tables of the start folder (or of another named folder), opened together and closed
// together (RESTOREVIEW) when the object goes; a table that fails to open shows the view's
// message (none in a silent view) and opens nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "base/views.h"
#include "xbase/area_guard.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace users {

class StartFolderView {
 public:
  struct Table {
    std::string name;
    bool exclusive = false;
    std::string folder;  // "" is the start folder
  };

  StartFolderView(std::initializer_list<Table> tables)
      : StartFolderView(std::vector<Table>(tables)) {}
  explicit StartFolderView(const std::vector<Table>& tables, bool silent = false) {
    base::VIEWBEGIN(silent);
    for (const Table& table : tables) {
      std::string alias;
      const std::string folder = table.folder.empty() ? base::CPATHSTART() : table.folder;
      base::VIEWADD(table.name, alias,
                    {.mode = table.exclusive ? "EXCLUSIVE" : "", .folder = folder});
      aliases_.push_back(alias);
    }
    view_ = base::NOPENVIEW();
  }
  ~StartFolderView() {
    if (view_ != 0) base::RESTOREVIEW(view_);
  }
  StartFolderView(const StartFolderView&) = delete;
  StartFolderView& operator=(const StartFolderView&) = delete;

  bool open() const { return view_ != 0; }
  // The alias of the n-th table (from 0); "" when there is none.
  std::string alias(size_t n) const { return n < aliases_.size() ? aliases_[n] : std::string(); }
  // The work area of the n-th table (from 0) of an open view; an area not in use when the view
  // is not open or has no such table.
  xb::WorkArea& area(size_t n) {
    if (view_ == 0 || n >= aliases_.size()) return spare_;
    return xb::OpenAreaOf(aliases_[n]);
  }

 private:
  std::vector<std::string> aliases_;
  int view_ = 0;
  xb::WorkArea spare_{0};
};

}  // namespace users
