// The document management's tables: gestdoc (one row an attached file: TIPODOC C3, IDDOC C30,
// DOCNAME C12, DESCRIP C255, FLAG C1; tags IDX_TIPO, IDX_IDDOC, IDX_DOC) and gdoctipo (TIPODOC
// C3, DESCRIP C255; tag IDX_TIPO) in the tables folder, opened with the transaction buffer TGD
// (the same structure as gestdoc) in one view; the target company's in another with TGDT.
// FLAG: "" committed, "N" file added in the open transaction, "L" given a new identifier in
// the current run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "xbase/dbf_structure.h"

namespace xb {
class WorkArea;
}

namespace tools {

const std::vector<xb::DbfFieldSpec>& GestDocFields();
const std::vector<xb::DbfFieldSpec>& GestDocTypeFields();

// Creates the tables when missing (a stale compound index erased first) with their tags, and the
// document folder when missing; default folder: the tables folder. True.
bool CREATEGDOCFILES(std::optional<std::string> folder = {});

// Opens gestdoc (order IDX_IDDOC), gdoctipo (IDX_TIPO) and TGD in one view (tables created
// when needed); gestdoc becomes the current rows table. False when the view did not open.
bool LOPENGESTDOCFILES(bool exclusive = false);
// The target company's tables (shared) and TGDT.
bool LOPENGESTDOCFILES_TARGET();
// When open: every gestdoc row flagged "L" gets "" (a row that cannot be locked is skipped), the
// view closes and the module state returns to its defaults. True.
bool LCLOSEGESTDOCFILES();
bool LCLOSEGESTDOCFILES_TARGET();
bool ISGESTDOCOPENED();
bool ISGESTDOCTARGETOPENED();

// The open work areas (the tables must be open).
xb::WorkArea& GestDocArea();
xb::WorkArea& GestDocTypeArea();
xb::WorkArea& TransactionArea();
xb::WorkArea& TargetGestDocArea();
// The current rows table: gestdoc, or TGD while a transaction is open.
xb::WorkArea& CurrentRowsArea();
// The files waiting to be erased at the commit.
const std::vector<std::string>& FilesToErase();

// Copies every gestdoc row of the identifier into TGD (unless TGD already holds it) and makes TGD
// the current rows table. True.
bool GD_BEGINTRANSACTION(const std::string& id);
// Unless `keep`, deletes every gestdoc row of the old identifier; then appends to gestdoc a copy
// of every TGD row of the old identifier with the new identifier and FLAG "". True when open.
bool GD_COMMITTRANSACTION(const std::string& new_id, const std::string& old_id = "",
                          bool keep = false);
// Erases every file waiting to be erased and empties that list.
void GD_CLOSETRANSACTION();
// Erases the file of every TGD row flagged "N", then closes the tables. True.
bool GD_ROLLBACKTRANSACTION();

// Deletes the current row of the current rows table: without asking (under a lock; the file
// stays), or asking the record-delete confirmation and then erasing the file at once (not
// transactional) or queueing it for the commit (transactional). `repaint` (the browse) runs after.
bool LDELENTRYFROMGESTDOC(bool ask, const std::function<void()>& repaint = {});
// Deletes the current gestdoc row and its file, or every row of the identifier and their files;
// the position is restored and the table goes to its top. True.
bool LDELETEDOCUMENT(const std::string& id, bool current_only = false);
// Gives every gestdoc row of the old identifier the new one, flagging each "L"; rows of the old
// identifier flagged "L" before the call are left and get "" afterwards. True.
bool LRENAMEDOCUMENT(const std::string& new_id, const std::string& old_id);
// Copies the rows of the old identifier to the new one with copies of their files (between
// companies: direction 2 from the target company into the own one, 1 the other way). False after
// the fatal message when the destination already holds the new identifier.
bool LCOPYDOCUMENT(const std::string& new_id, const std::string& old_id,
                   bool between_companies = false, int direction = 2);
// The new name of a copied file in the destination folder (its extension kept), the file copied
// there; "" when no name could be had.
std::string LCOPYDOCUMENTFILE(const std::string& doc_name, bool between_companies = false,
                              int direction = 2);

// Tests: forgets the open views (after the work areas were closed).
void ResetDocumentTables();

}  // namespace tools
