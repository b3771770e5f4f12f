// A view (base::VIEWBEGIN ... RESTOREVIEW) of the screens' tables.
#pragma once

#include <string>
#include <vector>

#include "base/views.h"
#include "xbase/work_area.h"

namespace users_ui {

// A view of tables of named folders, opened together and closed together when it goes.
class TablesView {
 public:
  struct Entry {
    std::string name;
    std::string folder;
  };
  explicit TablesView(const std::vector<Entry>& entries) {
    base::VIEWBEGIN();
    for (const Entry& entry : entries) {
      std::string alias;
      base::VIEWADD(entry.name, alias, {.folder = entry.folder});
      aliases_.push_back(alias);
    }
    view_ = base::NOPENVIEW();
  }
  ~TablesView() {
    if (view_ != 0) base::RESTOREVIEW(view_);
  }
  TablesView(const TablesView&) = delete;
  TablesView& operator=(const TablesView&) = delete;
  bool open() const { return view_ != 0; }
  // The alias of entry n ("" when there is none).
  std::string alias(size_t n) const { return n < aliases_.size() ? aliases_[n] : std::string(); }
  // The area of entry n, or an area not in use when there is no such entry.
  xb::WorkArea& area(size_t n) {
    if (n >= aliases_.size() || view_ == 0) return spare_;
    return xb::Areas().Area(xb::Areas().AreaOfAlias(aliases_[n]));
  }

 private:
  std::vector<std::string> aliases_;
  int view_ = 0;
  xb::WorkArea spare_{0};
};

}  // namespace users_ui
