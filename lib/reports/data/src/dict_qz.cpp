// TDictQZ: the report folder, its re-index and structure check, and the dictionary view.
#include "reports/dict_qz.h"

#include "base/views.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_maintenance.h"
#include "reports/dictionary_reindex.h"
#include "reports/dictionary_tables.h"
#include "reports/structure_check.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"
#include "xbase/rdd.h"
#include "xbase/file_path.h"

namespace reports {
namespace {

void DictSayExclusiveFailed() {
  kit::ShowBox(kit::BoxKind::Alert, std::string(kExclusiveOpenFailed), "Atención");
}

}  // namespace

TDictQZ::TDictQZ(std::string_view folder, bool debug) : nested_(alive_ > 0), debug_before_(lDebug) {
  xb::AreaGuard selected;
  ++alive_;
  // Made beside a living object (a tree from the dictionary window): that object's lists stay
  // known as open and its full-access mode stays in force until this one goes.
  lDebug = debug || (nested_ && lDebug);
  if (!nested_) alOpen.fill(false);
  xb::RddSetDefault("ADS");
  cPath = xb::WithTrailingSeparator(folder);
  cTempPath = cPath + "TEMP";
  (void)xb::MakeFolders(cPath);
  (void)xb::MakeFolders(cTempPath);
  cTempPath += "\\";
  const bool force = debug && CheckStruct();
  Reindex(force);
}

TDictQZ::TDictQZ(TDictQZ& host) : host_(&host) {}

TDictQZ::~TDictQZ() {
  if (host_ != nullptr) return;
  CloseOwnView();
  --alive_;
  if (nested_) lDebug = debug_before_;
}

void TDictQZ::Reindex(bool force) { (void)DICTREINDEX(cPath, force); }

void TDictQZ::Activate(bool exclusive_reltab, bool exclusive_informes) {
  if (host_ != nullptr) {
    ActivateShared(exclusive_reltab || exclusive_informes);
    if (exclusive_reltab && !lAbierto) DictSayExclusiveFailed();
    return;
  }
  xb::AreaGuard selected;
  CloseOwnView();
  base::VIEWBEGIN();
  const auto order = DictionaryViewOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    const bool exclusive =
        (i + 1 == kVRelTab && exclusive_reltab) || (i + 1 == kVInformes && exclusive_informes);
    // The index list names the first tag: the table opens on it.
    const DictTable& table = *FindDictionaryTable(order[i]);
    std::string alias;
    base::VIEWADD(table.name, alias,
                  {.indexes = {std::string(table.tags.front().name)},
                   .mode = exclusive ? "EXCLUSIVE" : "",
                   .folder = cPath});
  }
  nEntorno = base::NOPENVIEW(aDbfs.get());
  if (nEntorno != 0) {
    // Kept apart: another object opening or closing its own view later changes aDbfs.
    for (size_t i = 0; i < order.size() && i < aDbfs->size(); ++i)
      aliases_.push_back((*aDbfs)[i].IsText() ? (*aDbfs)[i].AsText() : std::string());
    if (!lAbierto) {
      lAbierto = true;
      if (lShowWindow) ShowWindow();
    }
    return;
  }
  if (exclusive_reltab) {
    DictSayExclusiveFailed();
    Activate();
  }
  lAbierto = false;
}

// The host's tables stay open shared while it lives: an exclusive opening fails as it would
// against another user, leaving the shared view in use.
void TDictQZ::ActivateShared(bool exclusive) {
  nEntorno = host_->nEntorno;
  if (nEntorno == 0 || exclusive) {
    lAbierto = false;
    return;
  }
  if (!lAbierto) {
    lAbierto = true;
    if (lShowWindow) ShowWindow();
  }
}

void TDictQZ::End() {
  CloseWindows();
  if (host_ == nullptr) CloseOwnView();
  nEntorno = 0;
  lAbierto = false;
}

void TDictQZ::CloseOwnView() {
  if (nEntorno != 0) base::RESTOREVIEW(nEntorno, aDbfs.get());
  nEntorno = 0;
  aliases_.clear();
}

bool TDictQZ::CheckStruct() { return CheckDictionaryStructures(cPath); }

std::string TDictQZ::Alias(int slot) const {
  if (host_ != nullptr) return nEntorno != 0 ? host_->Alias(slot) : std::string();
  if (nEntorno == 0 || slot < 1 || static_cast<size_t>(slot) > aliases_.size()) return {};
  return aliases_[slot - 1];
}

xb::WorkArea* TDictQZ::SlotArea(int slot) const { return xb::AreaOf(Alias(slot)); }

}  // namespace reports
