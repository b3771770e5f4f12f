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

namespace reports {

TDictQZ::TDictQZ(std::string_view folder, bool debug) {
  xb::AreaGuard selected;
  lDebug = debug;
  alOpen.fill(false);
  xb::RddSetDefault("ADS");
  cPath = WithBackslash(folder);
  cTempPath = cPath + "TEMP";
  (void)xb::MakeFolders(cPath);
  (void)xb::MakeFolders(cTempPath);
  cTempPath += "\\";
  const bool force = lDebug && CheckStruct();
  Reindex(force);
}

TDictQZ::~TDictQZ() = default;

void TDictQZ::Reindex(bool force) { (void)DICTREINDEX(cPath, force); }

void TDictQZ::Activate(bool exclusive_reltab, bool exclusive_informes) {
  xb::AreaGuard selected;
  if (nEntorno != 0) {
    base::RESTOREVIEW(nEntorno, aDbfs.get());
    nEntorno = 0;
  }
  base::VIEWBEGIN();
  const auto order = DictionaryViewOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    const bool exclusive = (i + 1 == kVRelTab && exclusive_reltab) ||
                           (i + 1 == kVInformes && exclusive_informes);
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
    if (!lAbierto) {
      lAbierto = true;
      if (lShowWindow) ShowWindow();
    }
    return;
  }
  if (exclusive_reltab) {
    kit::ShowBox(kit::BoxKind::Alert, std::string(kExclusiveOpenFailed), "Atención");
    Activate();
  }
  lAbierto = false;
}

void TDictQZ::End() {
  CloseWindows();
  if (nEntorno != 0) base::RESTOREVIEW(nEntorno, aDbfs.get());
  nEntorno = 0;
  lAbierto = false;
}

bool TDictQZ::CheckStruct() { return CheckDictionaryStructures(cPath); }

std::string TDictQZ::Alias(int slot) const {
  if (slot < 1 || static_cast<size_t>(slot) > aDbfs->size()) return {};
  const xb::Value& alias = (*aDbfs)[slot - 1];
  return nEntorno != 0 && alias.IsText() ? alias.AsText() : std::string();
}

}  // namespace reports
