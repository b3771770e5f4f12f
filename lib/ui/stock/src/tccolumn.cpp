/*
 * Holds what a browse column shows and how: its value comes from the bData closure, and text,
 * alignment and colours are worked out on each call, so nothing is cached. Closures that are not
 * set fall back to a fixed field, a wider closure or an empty result.
 */
#include "stock/tccolumn.h"

#include "stock/column_persistence.h"
#include "xbase/picture.h"

namespace stock {

std::shared_ptr<TCColumn> TCColumn::New(const ColumnArgs& a) {
  RegisterColumnClassForPersistence();
  auto o = std::make_shared<TCColumn>();
  o->cHeading = a.cHeading;
  o->bData = a.bData;
  o->cPicture = a.cPicture;
  o->bClrFore = a.bClrFore;
  o->bClrBack = a.bClrBack;
  o->nAlign = a.nAlign;
  o->nWidth = a.nWidth;
  o->lBitmap = a.lBitmap;
  o->lEdit = a.lEdit;
  o->cMsg = a.cMsg;
  o->bValid = a.bValid;
  o->cError = a.cError;
  o->cOrder = a.cOrder;
  return o;
}

xb::Value TCColumn::Value() const { return bData ? bData() : xb::Value(); }

std::string TCColumn::Text() const {
  const xb::Value value = Value();
  // bPicture wins over cPicture whenever it is set, even if it returns an empty picture.
  const std::string picture = bPicture ? bPicture() : cPicture;
  return xb::TransformValue(value, picture);
}

int TCColumn::Align() const {
  if (nAlign) return *nAlign;
  // Without nAlign the current value decides: 12.5 goes right, text or NIL goes left. This runs
  // bData again.
  return Value().IsNumber() ? kColumnRight : kColumnLeft;
}

std::optional<COLORREF> TCColumn::ClrFore() const {
  if (!bClrFore) return std::nullopt;
  return bClrFore();
}

std::optional<COLORREF> TCColumn::ClrBack() const {
  if (!bClrBack) return std::nullopt;
  return bClrBack();
}

std::optional<COLORREF> TCColumn::ClrForeAt(int nRow, int nCol) const {
  if (bClrForeCell) return bClrForeCell(nRow, nCol);
  return ClrFore();
}

std::optional<COLORREF> TCColumn::ClrBackAt(int nRow, int nCol) const {
  if (bClrBackCell) return bClrBackCell(nRow, nCol);
  return ClrBack();
}

// False means the column has no bAssign and nothing was written.
bool TCColumn::Assign(const xb::Value& value) const {
  if (!bAssign) return false;
  bAssign(value);
  return true;
}

}  // namespace stock
