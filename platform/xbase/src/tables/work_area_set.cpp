// AreaSet: the process's numbered work areas, aliases, the current area, and the binding of
// compiled expressions to fields; NETERR.
#include <algorithm>

#include "xbase/collation.h"
#include "dbf_error.h"
#include "xbase/work_area.h"

namespace xb {
namespace {

// One flag for the whole process, not one per area; AreaSet::Use clears it before each attempt to
// open a table.
bool g_net_err = false;

}  // namespace

bool NetErr() { return g_net_err; }
// Answers the earlier value, so a caller can put it back afterwards.
bool SetNetErr(bool on) { return std::exchange(g_net_err, on); }

AreaSet& Areas() {
  static AreaSet areas;
  return areas;
}

// Only the slots are made here, all empty; Area() builds a WorkArea the first time its number is
// asked for.
AreaSet::AreaSet() { areas_.resize(kMaxAreas); }

AreaSet::~AreaSet() = default;

// A number outside 1..kMaxAreas, 0 included, means the current area. This relies on current_
// staying in range, which every assignment to it below keeps.
WorkArea& AreaSet::Area(int number) {
  if (number < 1 || number > kMaxAreas) number = current_;
  auto& slot = areas_[static_cast<size_t>(number - 1)];
  if (!slot) slot = std::make_unique<WorkArea>(number);
  return *slot;
}

// An area that was built but has no table open counts as free; 0 means that all are taken.
int AreaSet::FirstFree() const {
  for (int i = 0; i < kMaxAreas; ++i) {
    if (!areas_[static_cast<size_t>(i)] || !areas_[static_cast<size_t>(i)]->Used()) return i + 1;
  }
  return 0;
}

// 0 asks for the first free area. When none is free, number stays 0, the range check fails and the
// selection does not move; the answer is the previous area either way.
int AreaSet::Select(int number) {
  const int previous = current_;
  if (number == 0) number = FirstFree();
  if (number >= 1 && number <= kMaxAreas) current_ = number;
  return previous;
}

int AreaSet::SelectArea(int area) { return Select(area); }

bool AreaSet::SelectAlias(std::string_view alias) {
  const int area = AreaOfAlias(alias);
  if (area == 0) return false;
  current_ = area;
  return true;
}

// Areas without an open table are skipped, and the lowest number wins.
int AreaSet::AreaOfAlias(std::string_view alias) const {
  for (int i = 0; i < kMaxAreas; ++i) {
    const auto& a = areas_[static_cast<size_t>(i)];
    if (a && a->Used() && EqualIgnoringAsciiCase(a->alias(), alias)) return i + 1;
  }
  return 0;
}

std::string AreaSet::AliasOf(int number) const {
  if (number == 0) number = current_;
  if (number < 1 || number > kMaxAreas) return "";
  const auto& a = areas_[static_cast<size_t>(number - 1)];
  return a && a->Used() ? a->alias() : "";
}

// `except_area` lets an area keep the alias it already holds; 0 exempts no area. The empty test
// must come first, since alias[0] is read next.
bool AreaSet::AliasFree(std::string_view alias, int except_area) const {
  if (alias.empty() || alias.size() > kMaxAliasLength) return false;
  if (IsAsciiDigit(alias[0])) return false;
  for (char c : alias) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return false;
  }
  const int holder = AreaOfAlias(alias);
  return holder == 0 || holder == except_area;
}

bool AreaSet::Use(std::string_view path, bool new_area, const UseOptions& options) {
  SetNetErr(false);
  if (new_area) {
    // Looked up before current_ changes, so a full set leaves the selection where it was.
    const int free = FirstFree();
    if (free == 0) {
      RaiseTableError(GenCode::Limit, path, "no free work area", 0, "DBUSEAREA");
      return false;
    }
    current_ = free;
  }
  return Current().Use(path, options);
}

// The WorkArea objects are closed but not destroyed, so references handed out by Area() stay
// valid.
void AreaSet::CloseAll() {
  for (auto& a : areas_) {
    if (a) a->Close();
  }
  current_ = 1;
}

// Slots are 0-based while field positions are 1-based: position 3 becomes slot 2, and GetField and
// PutField add the 1 back. A bad area number gives -1 here instead of falling back to the current
// area.
int AreaSet::FieldSlot(int area, std::string_view name) const {
  if (area < 1 || area > kMaxAreas) return -1;
  const auto& a = areas_[static_cast<size_t>(area - 1)];
  return a && a->Used() ? a->FieldPos(name) - 1 : -1;
}

Value AreaSet::GetField(int area, int slot) { return Area(area).FieldGet(slot + 1); }

void AreaSet::PutField(int area, int slot, const Value& value) {
  Area(area).FieldPut(slot + 1, value);
}

}  // namespace xb
