// Key ranges of the browse over a work area.
#include "controls/browse_range.h"

#include <cstdlib>
#include <optional>

#include "xbase/area_guard.h"
#include "xbase/expression.h"

namespace controls {

RangeKey::RangeKey(std::string cAlias, std::string_view cField) : cAlias_(std::move(cAlias)) {
  // A compile error stays in this local and is not reported. An empty field compiles nothing, and
  // Value then answers NIL.
  std::optional<xb::CompileError> error;
  if (!cField.empty()) {
    block_ = xb::TryCompile(cField, xb::Binding{.areas = &xb::Areas()}, error);
  }
}

xb::Value RangeKey::Value() const {
  if (!block_) return {};
  const int area = xb::Areas().AreaOfAlias(cAlias_);
  if (area == 0) return {};
  const xb::AreaGuard in(area);
  return block_->Eval({});
}

bool RangeKey::InRange(const xb::Value& uValue1, const xb::Value& uValue2) const {
  return KeyBetween(Value(), uValue1, uValue2);
}

bool KeyBetween(const xb::Value& key, const xb::Value& uValue1, const xb::Value& uValue2) {
  // A key whose type differs from a bound's is outside the range, unless both are text; a NIL key
  // therefore fails against any real bound. Both ends belong to the range: 5 lies in 3 to 5.
  if (key.type() != uValue1.type() && !(key.IsText() && uValue1.IsText())) return false;
  if (key.type() != uValue2.type() && !(key.IsText() && uValue2.IsText())) return false;
  return xb::Compare(key, uValue1, false) >= 0 && xb::Compare(key, uValue2, false) <= 0;
}

int64_t BRWGOTO(xb::WorkArea& area, int64_t n, const std::function<bool()>& bWhile) {
  if (n == 0) {
    area.GoTo(area.RecNo());
    return 0;
  }
  const int64_t direction = n > 0 ? 1 : -1;
  int64_t moved = 0;
  // The loop may take one step too many, which is undone below and not counted. With three range
  // rows left and n = 10, it takes four steps, steps back and answers 3.
  while (moved != n && bWhile() && !area.Eof() && !area.Bof()) {
    area.Skip(direction);
    moved += direction;
  }
  if (area.Eof()) {
    area.Skip(-1);
    moved -= direction;
  } else if (area.Bof()) {
    // The area already stands on its first record; going to it again clears the Bof state.
    area.GoTo(area.RecNo());
    moved -= direction;
  } else if (!bWhile()) {
    area.Skip(-direction);
    moved -= direction;
  }
  return moved;
}

void BRWGOBOTTOM(xb::WorkArea& area, const xb::Value& uValue2) {
  // Seek-last lands on the last key equal to the bound (texts: the last beginning with it) for
  // every key type; without one, the soft seek stops past the range and one row back is its end.
  if (area.Seek(uValue2, true, true)) return;
  area.Skip(-1);
}

std::function<int64_t(int64_t)> BUILDSKIP(const std::string& cAlias, const std::string& cField,
                                          const xb::Value& uValue1, const xb::Value& uValue2) {
  // The key is compiled once here and shared by all copies of the returned function. The bounds
  // are copied, so a new range needs a new skip function.
  auto key = std::make_shared<RangeKey>(cAlias, cField);
  return [key, uValue1, uValue2](int64_t n) -> int64_t {
    xb::WorkArea* area = xb::AreaOf(key->alias());
    if (area == nullptr) return 0;
    const xb::AreaGuard in(area->number());
    return BRWGOTO(*area, n, [&] { return key->InRange(uValue1, uValue2); });
  };
}

int64_t RangeCount(xb::WorkArea& area, const RangeKey& key, const xb::Value& uValue1,
                   const xb::Value& uValue2, const std::function<int64_t(int64_t)>& bSkip,
                   std::optional<int64_t> nMax) {
  const uint32_t recno = area.RecNo();
  // Starts at 1 for the row the seek lands on; each successful skip adds one. bSkip must be built
  // for the same bounds, since it decides where the range ends.
  int64_t count = 1;
  const bool found = area.Seek(uValue1, true);
  // A soft seek that misses may land past the upper bound or at the end of the area, and then the
  // range is empty.
  if (!found && (area.Eof() || !key.InRange(uValue1, uValue2))) count = 0;
  if (count > 0) {
    while ((!nMax || count < *nMax) && bSkip(1) == 1) ++count;
  }
  area.GoTo(recno);
  return count;
}

}  // namespace controls
