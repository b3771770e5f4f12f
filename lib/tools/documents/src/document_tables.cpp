/*
 * Records which documents belong to an identifier in the gestdoc table, with gdoctipo for the
 * types and a temporary table that buffers edits. The view must be opened first: begin, commit,
 * delete, rename and copy answer false while it is closed. GD_BEGINTRANSACTION copies an
 * identifier's rows to the buffer, GD_COMMITTRANSACTION writes them back, and GD_CLOSETRANSACTION
 * erases the files of deleted entries. A second view, on a target company's tables, serves copies
 * between companies. Both views and the erase list live in one static struct.
 */
#include "tools/document_tables.h"

#include <algorithm>

#include "base/delete_record.h"
#include "base/index_creation.h"
#include "base/named_fields.h"
#include "base/table_access.h"
#include "base/views.h"
#include "controls/message_box.h"
#include "tools/document_files.h"
#include "tools/document_folder.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"
#include "xbase/file_path.h"

namespace tools {
namespace {

constexpr const char* kFlagAdded = "N";
constexpr const char* kFlagRenamed = "L";

struct OpenDocumentView {
  // Zero means not open, and is what ISGESTDOCOPENED and ISGESTDOCTARGETOPENED test.
  int view = 0;
  std::string rows;         // gestdoc's alias
  std::string types;        // gdoctipo's alias
  std::string transaction;  // TGD's (TGDT's) alias
};

struct DocumentTables {
  OpenDocumentView own;
  OpenDocumentView target;
  bool in_transaction = false;  // TGD is the current rows table
  // Names of files whose rows were deleted in transactional mode; GD_CLOSETRANSACTION erases them,
  // and closing the tables forgets them.
  std::vector<std::string> to_erase;
};

DocumentTables& Tables() {
  static DocumentTables tables;
  return tables;
}

// The table's area; area 1 stands in when it is not open (callers hold a reference, never null).
xb::WorkArea& DocumentArea(const std::string& alias) {
  xb::WorkArea* area = xb::AreaOf(alias);
  return area != nullptr ? *area : xb::Areas().Area(1);
}

std::string TextField(xb::WorkArea& area, const char* field) {
  return xb::RTrim(base::RequiredFieldValue(area, field).TextOr());
}

// The live rows of the identifier, in record numbers (sought through IDX_IDDOC when that order
// is the area's, else read in natural order).
std::vector<uint32_t> RowsOf(xb::WorkArea& area, const std::string& id) {
  // Callers get numbers rather than a live scan because they delete rows or change IDDOC, the key
  // the scan may follow. The area's current record is moved, so callers must go to a record again
  // before reading it.
  std::vector<uint32_t> rows;
  const std::string wanted = xb::RTrim(id);
  if (xb::OrderName(area) == "IDX_IDDOC") {
    for (area.Seek(xb::Value(wanted)); !area.Eof(); area.Skip(1)) {
      // Equal keys lie together in the order, so the first different identifier ends the run;
      // deleted rows are passed over without ending it.
      if (TextField(area, "IDDOC") != wanted) break;
      if (!area.Deleted()) rows.push_back(area.RecNo());
    }
  } else {
    for (area.GoTop(); !area.Eof(); area.Skip(1)) {
      if (!area.Deleted() && TextField(area, "IDDOC") == wanted) rows.push_back(area.RecNo());
    }
  }
  return rows;
}

bool HasRowsOf(xb::WorkArea& area, const std::string& id) { return !RowsOf(area, id).empty(); }

// Runs `change` on the record under its lock; a record that cannot be locked is skipped.
template <typename Change>
bool UnderRecordLock(xb::WorkArea& area, uint32_t recno, Change change) {
  area.GoTo(recno);
  if (!area.RLock(recno)) return false;
  change();
  area.Unlock(recno);
  return true;
}

// Appends a copy of the source's current row (field by position) and answers whether it was
// written; the new row stays current for the caller's changes, then is let go.
template <typename Change>
bool AppendCopy(xb::WorkArea& to, xb::WorkArea& from, Change change) {
  if (!to.AppendBlank()) return false;
  const bool copied = to.CopyRecordFrom(from, false);
  // Runs after the copy and before the unlock, so its writes replace copied fields while the new
  // row is still held.
  change();
  to.Unlock(to.RecNo());
  return copied;
}

void EraseDocumentFile(const std::string& name, const std::string& folder) {
  // A blank name is left alone, since the path would then be the folder itself.
  if (!xb::RTrim(name).empty()) (void)xb::EraseFile(folder + xb::RTrim(name));
}

void EmptyArea(xb::WorkArea& area) {
  // When Zap answers false the rows are marked deleted one by one. RowsOf and LCOPYDOCUMENT skip
  // deleted rows, so both ways leave the area empty to them.
  if (area.Zap()) return;
  for (area.GoTop(); !area.Eof(); area.Skip(1)) area.Delete();
}

bool CreateTableWithTags(const std::string& file, const std::vector<xb::DbfFieldSpec>& fields,
                         const std::vector<std::pair<const char*, const char*>>& tags) {
  // An existing table counts as made and its tags are not looked at. Otherwise a leftover index
  // file is removed first, since it would not belong to the new table.
  if (xb::FileExists(file + ".dbf")) return true;
  (void)xb::EraseFile(file + ".cdx");
  if (!xb::DbfTable::Create(file + ".dbf", fields)) return false;
  if (!base::LNETUSE(file, {.exclusive = true, .seconds = 0})) return false;
  xb::WorkArea& area = xb::Areas().Current();
  bool made = true;
  for (const auto& [tag, key] : tags) made = base::CREAINDICE2("", key, tag) && made;
  area.Close();
  return made;
}

bool CreateDocumentTables(const std::string& tables_folder, const std::string& document_folder) {
  bool made = CreateTableWithTags(
      tables_folder + "gestdoc", GestDocFields(),
      {{"IDX_TIPO", "TIPODOC"}, {"IDX_IDDOC", "IDDOC"}, {"IDX_DOC", "DOCNAME"}});
  made = CreateTableWithTags(tables_folder + "gdoctipo", GestDocTypeFields(),
                             {{"IDX_TIPO", "TIPODOC"}}) &&
         made;
  (void)GD_CREATEDIRECTORYIFNOTEXIST(document_folder);
  return made;
}

bool OpenDocumentViewIn(OpenDocumentView& open, const std::string& tables_folder, bool exclusive,
                        const char* transaction_name) {
  base::VIEWBEGIN();
  OpenDocumentView opening;
  base::VIEWADD("gestdoc", opening.rows,
                {.mode = exclusive ? "EXCLUSIVE" : "", .folder = tables_folder});
  base::VIEWADD("gdoctipo", opening.types,
                {.mode = exclusive ? "EXCLUSIVE" : "", .folder = tables_folder});
  base::VIEWADDTEMP(transaction_name, opening.transaction, {.source = 1});
  opening.view = base::NOPENVIEW();
  if (opening.view == 0) return false;
  xb::OrderSetFocus(DocumentArea(opening.rows), "IDX_IDDOC");
  xb::OrderSetFocus(DocumentArea(opening.types), "IDX_TIPO");
  open = opening;
  return true;
}

}  // namespace

const std::vector<xb::DbfFieldSpec>& GestDocFields() {
  // DOCNAME's 12 characters fit an eight-character name, a dot and a three-letter extension, as in
  // GD000012.pdf. Rows are copied between tables by position, so the field order matters as well
  // as the names.
  static const std::vector<xb::DbfFieldSpec> fields = {{"TIPODOC", 'C', 3, 0},
                                                       {"IDDOC", 'C', 30, 0},
                                                       {"DOCNAME", 'C', 12, 0},
                                                       {"DESCRIP", 'C', 255, 0},
                                                       {"FLAG", 'C', 1, 0}};
  return fields;
}

const std::vector<xb::DbfFieldSpec>& GestDocTypeFields() {
  static const std::vector<xb::DbfFieldSpec> fields = {{"TIPODOC", 'C', 3, 0},
                                                       {"DESCRIP", 'C', 255, 0}};
  return fields;
}

// The answer is true whatever happens, so callers learn of missing tables only from the open that
// follows.
bool CREATEGDOCFILES(std::optional<std::string> folder) {
  (void)CreateDocumentTables(xb::WithTrailingSeparator(folder ? *folder : CPATHGESTDOC_DBF()),
                             CPATHGESTDOC());
  return true;
}

bool LOPENGESTDOCFILES(bool exclusive) {
  // An already open view is kept as it is, and exclusive then has no effect.
  if (ISGESTDOCOPENED()) return true;
  CREATEGDOCFILES();
  if (!OpenDocumentViewIn(Tables().own, xb::WithTrailingSeparator(CPATHGESTDOC_DBF()), exclusive,
                          "TGD")) {
    return false;
  }
  Tables().in_transaction = false;
  return true;
}

bool LOPENGESTDOCFILES_TARGET() {
  if (ISGESTDOCTARGETOPENED()) return true;
  const std::string tables = xb::WithTrailingSeparator(CPATHGESTDOC_DBF_TARGET());
  (void)CreateDocumentTables(tables, CPATHGESTDOCTARGET());
  return OpenDocumentViewIn(Tables().target, tables, false, "TGDT");
}

bool LCLOSEGESTDOCFILES() {
  DocumentTables& tables = Tables();
  if (tables.own.view != 0) {
    // The L marks only matter between renames made while the tables are open, so they are cleared
    // before the view goes.
    xb::WorkArea& rows = GestDocArea();
    for (rows.GoTop(); !rows.Eof(); rows.Skip(1)) {
      if (TextField(rows, "FLAG") != kFlagRenamed) continue;
      const uint32_t recno = rows.RecNo();
      (void)UnderRecordLock(rows, recno,
                            [&] { base::RequiredFieldPut(rows, "FLAG", xb::Value("")); });
      rows.GoTo(recno);
    }
    base::RESTOREVIEW(tables.own.view);
  }
  tables.own = {};
  tables.in_transaction = false;
  tables.to_erase.clear();
  // Forgets the folder settings too, so the next open works them out again from the company
  // folder.
  ResetDocumentFolder();
  return true;
}

bool LCLOSEGESTDOCFILES_TARGET() {
  if (Tables().target.view != 0) base::RESTOREVIEW(Tables().target.view);
  Tables().target = {};
  return true;
}

bool ISGESTDOCOPENED() { return Tables().own.view != 0; }
bool ISGESTDOCTARGETOPENED() { return Tables().target.view != 0; }

xb::WorkArea& GestDocArea() { return DocumentArea(Tables().own.rows); }
xb::WorkArea& GestDocTypeArea() { return DocumentArea(Tables().own.types); }
xb::WorkArea& TransactionArea() { return DocumentArea(Tables().own.transaction); }
xb::WorkArea& TargetGestDocArea() { return DocumentArea(Tables().target.rows); }
xb::WorkArea& CurrentRowsArea() {
  return Tables().in_transaction ? TransactionArea() : GestDocArea();
}
const std::vector<std::string>& FilesToErase() { return Tables().to_erase; }

bool GD_BEGINTRANSACTION(const std::string& id) {
  if (!ISGESTDOCOPENED()) return false;
  xb::WorkArea& buffer = TransactionArea();
  // Rows already buffered for this identifier are kept, so a second begin does not overwrite
  // pending edits.
  if (!HasRowsOf(buffer, id)) {
    xb::WorkArea& rows = GestDocArea();
    for (uint32_t recno : RowsOf(rows, id)) {
      rows.GoTo(recno);
      (void)AppendCopy(buffer, rows, [] {});
    }
  }
  Tables().in_transaction = true;
  return true;
}

bool GD_COMMITTRANSACTION(const std::string& new_id, const std::string& old_id, bool keep) {
  if (!ISGESTDOCOPENED()) return false;
  // Rows may have been buffered under another identifier. With old 12 and new 40, the rows of 12
  // are deleted from gestdoc and the buffered rows of 12 are written there as 40. An empty old_id
  // means the identifier did not change.
  const std::string from = old_id.empty() ? new_id : old_id;
  xb::WorkArea& rows = GestDocArea();
  // With keep the permanent rows stay and the buffered ones are added beside them.
  if (!keep) {
    for (uint32_t recno : RowsOf(rows, from)) {
      (void)UnderRecordLock(rows, recno, [&] { rows.Delete(); });
    }
  }
  xb::WorkArea& buffer = TransactionArea();
  for (uint32_t recno : RowsOf(buffer, from)) {
    buffer.GoTo(recno);
    (void)AppendCopy(rows, buffer, [&] {
      base::RequiredFieldPut(rows, "IDDOC", xb::Value(new_id));
      base::RequiredFieldPut(rows, "FLAG", xb::Value(""));
    });
  }
  return true;
}

// Call it after the commit and before LCLOSEGESTDOCFILES, which would empty the list without
// erasing the files.
void GD_CLOSETRANSACTION() {
  for (const std::string& file : Tables().to_erase) EraseDocumentFile(file, CPATHGESTDOC());
  Tables().to_erase.clear();
}

bool GD_ROLLBACKTRANSACTION() {
  if (ISGESTDOCOPENED()) {
    xb::WorkArea& buffer = TransactionArea();
    for (buffer.GoTop(); !buffer.Eof(); buffer.Skip(1)) {
      // Only files of rows marked N go. The closing call then drops the erase list, so files of
      // entries deleted in transactional mode stay on disk.
      if (TextField(buffer, "FLAG") == kFlagAdded) {
        EraseDocumentFile(TextField(buffer, "DOCNAME"), CPATHGESTDOC());
      }
    }
  }
  return LCLOSEGESTDOCFILES();
}

bool LDELENTRYFROMGESTDOC(bool ask, const std::function<void()>& repaint) {
  if (!ISGESTDOCOPENED()) return false;
  xb::WorkArea& rows = CurrentRowsArea();
  if (rows.Eof() || rows.Deleted()) return false;
  const uint32_t recno = rows.RecNo();
  const std::string file = TextField(rows, "DOCNAME");
  bool deleted = false;
  // Without ask only the row goes; its file is neither erased nor queued.
  if (!ask) {
    deleted = UnderRecordLock(rows, recno, [&] { rows.Delete(); });
  } else if (base::LDELRECORD(nullptr, false)) {
    deleted = UnderRecordLock(rows, recno, [&] { rows.Delete(); });
    // Transactional mode puts the erase off until GD_CLOSETRANSACTION, so a rollback still has the
    // file.
    if (deleted && LGDTRANSACTIONAL()) {
      Tables().to_erase.push_back(file);
    } else if (deleted) {
      EraseDocumentFile(file, CPATHGESTDOC());
    }
  }
  if (repaint) repaint();
  return deleted;
}

// Works on gestdoc itself even during a transaction, and erases the files at once. With
// current_only the id is ignored and only the current live row goes.
bool LDELETEDOCUMENT(const std::string& id, bool current_only) {
  if (!ISGESTDOCOPENED()) return false;
  xb::WorkArea& rows = GestDocArea();
  const uint32_t position = rows.RecNo();
  std::vector<uint32_t> doomed;
  if (current_only) {
    if (!rows.Eof() && !rows.Deleted()) doomed.push_back(position);
  } else {
    doomed = RowsOf(rows, id);
  }
  for (uint32_t recno : doomed) {
    rows.GoTo(recno);
    const std::string file = TextField(rows, "DOCNAME");
    // A row that could not be locked keeps its file, so it is not left pointing at nothing.
    if (UnderRecordLock(rows, recno, [&] { rows.Delete(); })) {
      EraseDocumentFile(file, CPATHGESTDOC());
    }
  }
  rows.GoTo(position);
  rows.GoTop();
  return true;
}

// Rows marked L were moved to this identifier by an earlier rename and must not move again. Take A
// renamed to B and then B to C: A's row becomes B with L; the second call sends only B's original
// row to C and clears the mark on the first, which stays B.
bool LRENAMEDOCUMENT(const std::string& new_id, const std::string& old_id) {
  if (!ISGESTDOCOPENED()) return false;
  xb::WorkArea& rows = GestDocArea();
  std::vector<uint32_t> marked_before;
  std::vector<uint32_t> to_rename;
  for (uint32_t recno : RowsOf(rows, old_id)) {
    rows.GoTo(recno);
    (TextField(rows, "FLAG") == kFlagRenamed ? marked_before : to_rename).push_back(recno);
  }
  for (uint32_t recno : to_rename) {
    (void)UnderRecordLock(rows, recno, [&] {
      base::RequiredFieldPut(rows, "IDDOC", xb::Value(new_id));
      base::RequiredFieldPut(rows, "FLAG", xb::Value(kFlagRenamed));
    });
  }
  for (uint32_t recno : marked_before) {
    (void)UnderRecordLock(rows, recno,
                          [&] { base::RequiredFieldPut(rows, "FLAG", xb::Value("")); });
  }
  return true;
}

// Between companies, direction 2 copies from the target to the own folder and any other value the
// opposite way; otherwise both folders are the own one. The copy gets a newly reserved name in the
// destination, which is returned, or an empty text when none could be reserved.
std::string LCOPYDOCUMENTFILE(const std::string& doc_name, bool between_companies, int direction) {
  std::string from = CPATHGESTDOC();
  std::string to = CPATHGESTDOC();
  if (between_companies) {
    from = direction == 2 ? CPATHGESTDOCTARGET() : CPATHGESTDOC();
    to = direction == 2 ? CPATHGESTDOC() : CPATHGESTDOCTARGET();
  }
  const std::optional<std::string> name =
      ReserveGestDocFile(xb::WithTrailingSeparator(to), FileExtension(xb::RTrim(doc_name)));
  if (!name) return "";
  (void)GD_QZCOPYFILE(
      GETFULLPATHNAMEOFDOCUMENT(xb::WithTrailingSeparator(from) + xb::RTrim(doc_name)),
      GETFULLPATHNAMEOFDOCUMENT(xb::WithTrailingSeparator(to) + *name));
  return *name;
}

bool LCOPYDOCUMENT(const std::string& new_id, const std::string& old_id, bool between_companies,
                   int direction) {
  if (!ISGESTDOCOPENED()) return false;
  if (between_companies && !ISGESTDOCTARGETOPENED()) return false;
  xb::WorkArea& own = GestDocArea();
  xb::WorkArea& source = between_companies && direction == 2 ? TargetGestDocArea() : own;
  xb::WorkArea& destination = between_companies && direction != 2 ? TargetGestDocArea() : own;
  if (HasRowsOf(destination, new_id)) {
    controls::MSGSTOP(
        "Error grave, el nuevo Identificador de Documento YA existe en la base de datos. "
        "Proceso cancelado",
        "Atención, error fatal");
    return false;
  }
  xb::WorkArea& buffer = TransactionArea();
  // The buffer serves as a staging table, so rows pending in it are dropped. Staging finishes
  // reading the source before anything is added to the destination, which may be the same table.
  EmptyArea(buffer);
  for (uint32_t recno : RowsOf(source, old_id)) {
    source.GoTo(recno);
    const std::string copied =
        LCOPYDOCUMENTFILE(TextField(source, "DOCNAME"), between_companies, direction);
    (void)AppendCopy(buffer, source, [&] {
      base::RequiredFieldPut(buffer, "IDDOC", xb::Value(new_id));
      base::RequiredFieldPut(buffer, "DOCNAME", xb::Value(copied));
    });
  }
  for (buffer.GoTop(); !buffer.Eof(); buffer.Skip(1)) {
    if (!buffer.Deleted()) (void)AppendCopy(destination, buffer, [] {});
  }
  return true;
}

void ResetDocumentTables() { Tables() = {}; }

}  // namespace tools
