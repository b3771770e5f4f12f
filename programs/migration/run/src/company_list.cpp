#include "migration/company_list.h"

#include <vector>

#include "base/index_tags.h"
#include "base/parameter_accessors.h"
#include "kit/message_boxes.h"
#include "migration/cut_values.h"
#include "migration/disk_full.h"
#include "migration/field_types.h"
#include "migration/file_steps.h"
#include "migration/installation_paths.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/run_services.h"
#include "migration/run_tables.h"
#include "migration/index_data.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/origin_text.h"
#include "migration/origin_values.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_header_repair.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/table_check.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// Erases every compound index of the destination's DBF folder and clears the production-index
// flag of its table, so that the product opens the table without it.
void EraseInstallationIndexes(const std::string& dbf) {
  for (const std::string& cdx : FileNames(dbf + "*.cdx")) {
    const std::string table = dbf + cdx.substr(0, cdx.size() - 4) + ".dbf";
    // A table in use keeps its index: erased, the table would announce an index it has not.
    if (xb::FileExists(table) && !xb::ClearDbfIndexFlag(table)) {
      SkipStep(cdx, "la tabla está en uso: su índice no se ha podido rehacer", false);
      continue;
    }
    BORRAFICH(dbf + cdx);
  }
}

// Opens the list exclusively and creates its three tags; false when it did not open.
bool OpenAndIndex() {
  const std::string list = xb::PathJoin(State().destination_root, "DBF\\Empresa");
  CloseAlias(kCompanyListAlias);
  if (!OpenDestination(list, kCompanyListAlias)) {
    SkipStep("DBF\\Empresa.dbf", "la lista de empresas no se ha podido abrir", false);
    return false;
  }
  for (const base::IndexTag& tag : base::CompanyListTags()) INDEXDATA(tag.name, tag.key);
  xb::OrderSetFocus(xb::Areas().Current(), 1);
  return true;
}

// Whether a value of the one field type stores in the other (texts and memos mix).
bool SameKind(char a, char b) {
  const auto text = [](char t) { return t == 'C' || t == 'M'; };
  return a == b || (text(a) && text(b));
}

// Appends the origin's companies by field name; texts converted from OEM as they are read when
// the origin keeps them so.
void AppendOriginCompanies(xb::WorkArea& list) {
  const std::string file = xb::PathJoin(State().origin_root, "DBF\\Empresa.dbf");
  const int list_area = list.number();
  const OpenedTable opened = OriginTable(file, "EmpAnt");
  if (!opened) {
    SkipStep("Empresa.dbf", "la lista de empresas del origen no se ha podido abrir", false);
    xb::Areas().Select(list_area);
    return;
  }
  xb::WorkArea& origin = *opened;
  std::vector<std::pair<int, int>> fields;  // destination position, origin position
  for (int pos = 1; pos <= list.FCount(); ++pos) {
    const int from = origin.FieldPos(list.FieldName(pos));
    if (from > 0 && SameKind(list.FieldType(pos), origin.FieldType(from))) {
      fields.emplace_back(pos, from);
    }
  }
  try {
    // A field kept in another type arrives as the exact value it spells (the run checked them
    // all before it changed anything: InstallationValuesExact).
    const FieldTypeStop stop;
    std::vector<OriginRead> converted = ExactReads(origin, list);
    std::erase_if(converted, [](const OriginRead& read) { return !read.converted; });
    CutWatch cuts(origin, list, fields);  // texts cut and decimals rounded, for the closing box
    for (origin.GoTop(); !origin.Eof(); origin.Skip()) {
      if (origin.Deleted()) continue;
      cuts();
      list.AppendBlank();
      for (const auto& [to, from] : fields) {
        list.FieldPut(to, FromOrigin(origin.FieldGet(from), origin));  // texts converted as read
      }
      for (const OriginRead& read : converted) {
        list.FieldPut(read.to, FromOrigin(ExactValue(origin, list, read), origin));
      }
      LCAMBIAICO();
    }
  } catch (const FieldOfOtherType& fault) {
    SkipStep("Empresa.dbf", OtherTypeCause(&origin, list, fault), false);
  }
  list.Flush();
  xb::Areas().Select(list_area);
}

void AppendSingleCompany(xb::WorkArea& list) {
  list.AppendBlank();
  list.FieldPut(list.FieldPos("CODEMP"), xb::Value(kSingleCompanyCode));
  list.FieldPut(list.FieldPos("CNOMBRE"), xb::Value(kSingleCompanyName));
  list.Flush();
}

// Every file of origin\BCO and then of origin\BCH into destination\BCO.
void CopyBankFiles() {
  const MigrationState& state = State();
  const std::string target = FolderBelow(state.destination_root, "BCO");
  for (const char* folder : {"BCO", "BCH"}) {
    const std::string source = FolderBelow(state.origin_root, folder);
    const std::vector<std::string> files = FileNames(source + "*.*");
    if (files.empty()) continue;
    (void)xb::MakeFolders(target);
    for (const std::string& name : files) COPIAFICH(source + name, target + name);
  }
}

}  // namespace

bool DestinationWritable() {
  const std::string may_write =
      "Compruebe que no sea de sólo lectura y que tenga permiso para "
      "modificarla.";
  const std::string root = State().destination_root;
  std::vector<std::string> folders{xb::WithTrailingSeparator(root), FolderBelow(root, "DBF")};
  if (xb::FolderExists(xb::PathJoin(root, "BCO")))
    folders.push_back(FolderBelow(root, "BCO"));  // the bank files' copies
  for (const std::string& folder : folders) {
    if (!Services().CanWriteIn(folder)) {
      return RefuseRun("No se puede escribir en la carpeta " + folder +
                       " de la instalación destino.\n\r" + may_write);
    }
  }
  const std::string list = xb::PathJoin(root, "DBF\\Empresa.dbf");
  if (const xb::TableCheck check = xb::CheckTableFiles(list); !check.sound()) {
    return RefuseRun("La lista de empresas " + list + " está dañada: " + TableDamage(check) + ".");
  }
  xb::FileHandle file;
  const int code =
      file.Open(list, {.access = xb::FileAccess::kReadWrite, .share = xb::FileShare::kDenyAll})
          .code();
  if (code == xb::kOsSharingViolation || code == xb::kOsLockViolation) {
    return RefuseRun("La lista de empresas " + list +
                     " está abierta en otro programa.\n\rCierre los programas de la instalación "
                     "destino y repita el proceso.");
  }
  if (code == xb::kOsAccessDenied) {
    return RefuseRun("No se puede escribir en la lista de empresas " + list + ".\n\r" + may_write);
  }
  return true;  // a missing list is said where it is opened
}

bool PrepareCompanyList() {
  base::Parameter("LBRELKO", {true});
  try {
    CopyBankFiles();
  } catch (const DiskFull& full) {
    kit::ShowBox(kit::BoxKind::Stop, DiskFullMessage(full), "Atención");
    return false;
  }
  EraseInstallationIndexes(FolderBelow(State().destination_root, "DBF"));
  if (!OpenAndIndex()) return true;
  xb::WorkArea& list = xb::Areas().Current();
  list.Zap();
  if (State().origin_level > 7) {
    AppendOriginCompanies(list);
  } else {
    AppendSingleCompany(list);
  }
  list.GoTop();
  return true;
}

void ReindexCompanyList() {
  if (OpenAndIndex()) xb::Areas().Current().GoTop();
}

}  // namespace migration
