// A table a conversion step opened, held by the work area its opening answered and closed when
// the handle ends: the step passes the table on as an argument instead of finding it again as
// "the current work area".
#pragma once

#include <string>
#include <string_view>

#include "xbase/work_area.h"

namespace migration {

class OpenedTable {
 public:
  OpenedTable() = default;  // no table
  explicit OpenedTable(xb::WorkArea& area);
  ~OpenedTable() { Close(); }
  OpenedTable(OpenedTable&& other) noexcept;
  OpenedTable& operator=(OpenedTable&& other) noexcept;
  OpenedTable(const OpenedTable&) = delete;
  OpenedTable& operator=(const OpenedTable&) = delete;

  explicit operator bool() const { return area_ != nullptr; }
  xb::WorkArea& operator*() const { return *area_; }
  xb::WorkArea* operator->() const { return area_; }
  xb::WorkArea* get() const { return area_; }

  // Closes the table now. A table closed meanwhile by someone else, or another table opened
  // since in its work area, is left alone.
  void Close();

 private:
  xb::WorkArea* area_ = nullptr;
  std::string alias_;  // the alias it was opened under, to know it is still there
};

// OpenOrigin and OpenDestination answering the opened table; an empty handle when it did not
// open (the user has been told, as those say). The current work area is the opened one.
OpenedTable OriginTable(std::string_view file, std::string_view alias);
OpenedTable DestinationTable(std::string_view file, std::string_view alias = {});

}  // namespace migration
