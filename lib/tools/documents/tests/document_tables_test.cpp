/*
 * Checks the attached-document tables against real files, comparing both the rows and the folder
 * after each operation. Rows are edited directly in gestdoc or, within a transaction, in a
 * separate buffer that a commit writes back and a rollback abandons; files removed in a
 * transaction wait in a queue until the commit. Copies go within one company or between the own
 * and the target tables. The folders are process-wide state that closing the own tables returns to
 * defaults, so SetFolders has to run before they are opened again.
 */
#include "tools/document_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data_paths.h"
#include "base/delete_record.h"
#include "base/testing/base_test.h"
#include "base/views.h"
#include "tools/document_folder.h"
#include "xbase/cdx_orders.h"
#include "xbase/text_functions.h"

namespace {

// Stands in for the user's reply to the deletion question: the answer is fixed and `asked` counts
// the questions, so a test can tell a confirmed deletion from one that never asked.
class AnsweredDeletion final : public base::DeleteConfirmation {
 public:
  explicit AnsweredDeletion(bool answer) : answer_(answer) {}
  bool Confirm() override {
    ++asked;
    return answer_;
  }
  int asked = 0;

 private:
  bool answer_;
};

// Two companies, each with its tables folder and document folder.
class DocumentTablesTest : public base::testing::BaseTest {
 protected:
  // Uses EXPECT because the fatal ASSERT macros return from the function, which a constructor does
  // not allow.
  DocumentTablesTest() {
    EXPECT_TRUE(xb::MakeFolder(folder_ / "own"));
    EXPECT_TRUE(xb::MakeFolder(folder_ / "other"));
    base::CPATHTMP(folder_.Folder());
    SetFolders();
  }
  // The tables are closed before the state they depend on is reset. This also runs after tests
  // that have already closed them, so closing twice has to be harmless.
  ~DocumentTablesTest() override {
    tools::LCLOSEGESTDOCFILES_TARGET();
    tools::LCLOSEGESTDOCFILES();
    tools::ResetDocumentTables();
    tools::ResetDocumentFolder();
    base::ResetViews();
    base::ResetDataPaths();
  }

  // The target's document folder is not set here because it follows the target tables folder:
  // "other\" gives "other\Images\".
  void SetFolders() {
    tools::CPATHGESTDOC_DBF(Own());
    tools::CPATHGESTDOC(Docs());
    tools::CPATHGESTDOC_DBF_TARGET(Other());
  }
  // The folders end in a backslash because file names are appended to them directly.
  std::string Own() const { return folder_ / "own\\"; }
  std::string Other() const { return folder_ / "other\\"; }
  std::string Docs() const { return Own() + "Images\\"; }
  std::string OtherDocs() const { return Other() + "Images\\"; }

  // A row and its file in the folder.
  static void AddRow(xb::WorkArea& rows, const std::string& folder, const std::string& id,
                     const std::string& name, const std::string& description,
                     const std::string& flag = "") {
    // A failed ASSERT leaves only this helper, so the calling test would go on without the row.
    ASSERT_TRUE(rows.AppendBlank());
    rows.FieldPut(rows.FieldPos("TIPODOC"), xb::Value("FAC"));
    rows.FieldPut(rows.FieldPos("IDDOC"), xb::Value(id));
    rows.FieldPut(rows.FieldPos("DOCNAME"), xb::Value(name));
    rows.FieldPut(rows.FieldPos("DESCRIP"), xb::Value(description));
    rows.FieldPut(rows.FieldPos("FLAG"), xb::Value(flag));
    rows.Unlock();
    // The text carries the original name, so a copy stored under a new name can still be traced to
    // its source.
    ASSERT_TRUE(xb::WriteWholeFile(folder + name, "contenido de " + name));
  }

  // The live rows in natural order, "IDDOC|DOCNAME|DESCRIP|FLAG".
  static std::vector<std::string> Rows(xb::WorkArea& rows) {
    std::vector<std::string> lines;
    // The count includes deleted records, which are skipped below. The walk leaves the area on its
    // last record, so a test must position it again before acting on the current row.
    for (uint32_t recno = 1; recno <= rows.RecCount(); ++recno) {
      rows.GoTo(recno);
      if (rows.Deleted()) continue;
      std::string line;
      for (const char* field : {"IDDOC", "DOCNAME", "DESCRIP", "FLAG"}) {
        // The separator depends on the text gathered so far, so an empty FLAG still leaves a
        // closing "|", as in "B|GD000003.doc|Contrato|".
        if (!line.empty()) line += "|";
        line += xb::RTrim(rows.FieldGet(rows.FieldPos(field)).TextOr());
      }
      lines.push_back(line);
    }
    return lines;
  }

  static std::string Contents(const std::string& file) {
    std::string text;
    // A marker distinct from "" tells a missing file from an empty one.
    if (!xb::ReadWholeFile(file, &text)) return "(falta)";
    return text;
  }

  // gestdoc with two attachments of A and one of B.
  void OpenWithRows() {
    // Opening also creates the tables and the Images folder, which AddRow needs for its files. The
    // rows become records 1 to 3, numbers the tests use with GoTo.
    ASSERT_TRUE(tools::LOPENGESTDOCFILES());
    xb::WorkArea& rows = tools::GestDocArea();
    AddRow(rows, Docs(), "A", "GD000001.pdf", "Factura firmada");
    AddRow(rows, Docs(), "A", "GD000002.jpg", "Foto del albarán");
    AddRow(rows, Docs(), "B", "GD000003.doc", "Contrato");
  }
};

TEST_F(DocumentTablesTest, StateHasItsDefaultsAndReturnsToThemOnClose) {
  // The constructor has already set the folders, so they are forgotten first to see the defaults.
  tools::ResetDocumentFolder();
  base::CPATHDBF("C:\\Emp01\\");
  EXPECT_EQ(tools::CPATHGESTDOC(), "C:\\Emp01\\Images\\");
  EXPECT_EQ(tools::CPATHGESTDOCTARGET(), "C:\\Emp01\\Images\\");
  EXPECT_EQ(tools::CPATHGESTDOC_DBF(), "C:\\Emp01\\");
  EXPECT_EQ(tools::CPATHGESTDOC_DBF_TARGET(), "C:\\Emp01\\Images\\");
  EXPECT_FALSE(tools::LGDTRANSACTIONAL());
  EXPECT_TRUE(tools::LGDTRANSACTIONAL(true));
  // Setting the target tables folder also moves the target documents folder, which had followed
  // the own company until now.
  EXPECT_EQ(tools::CPATHGESTDOC_DBF_TARGET("D:\\Emp02\\"), "D:\\Emp02\\");
  EXPECT_EQ(tools::CPATHGESTDOCTARGET(), "D:\\Emp02\\Images\\");

  // With no company folder the defaults after the close are relative, ".\" and ".\Images\".
  base::CPATHDBF("");
  SetFolders();
  ASSERT_TRUE(tools::LOPENGESTDOCFILES());
  EXPECT_TRUE(tools::ISGESTDOCOPENED());
  EXPECT_TRUE(xb::FileExists(Own() + "gestdoc.dbf"));
  EXPECT_TRUE(xb::FileExists(Own() + "gdoctipo.cdx"));
  EXPECT_TRUE(xb::FolderExists(Docs()));
  EXPECT_EQ(xb::OrderName(tools::GestDocArea()), "IDX_IDDOC");
  std::vector<std::string> tags;
  for (const auto& order : xb::OrderList(tools::GestDocArea())) tags.push_back(order.name);
  EXPECT_EQ(tags, (std::vector<std::string>{"IDX_TIPO", "IDX_IDDOC", "IDX_DOC"}));
  EXPECT_EQ(tools::TransactionArea().Struct().size(), tools::GestDocFields().size())
      << "the transaction buffer has gestdoc's whole structure";

  ASSERT_TRUE(tools::LCLOSEGESTDOCFILES());
  EXPECT_FALSE(tools::ISGESTDOCOPENED());
  EXPECT_EQ(tools::CPATHGESTDOC(), ".\\Images\\");
  EXPECT_EQ(tools::CPATHGESTDOC_DBF(), ".\\");
  EXPECT_FALSE(tools::LGDTRANSACTIONAL());
}

TEST_F(DocumentTablesTest, CommitKeepsDescriptionsAndErasesTheQueuedFiles) {
  OpenWithRows();
  tools::LGDTRANSACTIONAL(true);
  ASSERT_TRUE(tools::GD_BEGINTRANSACTION("A"));
  xb::WorkArea& buffer = tools::CurrentRowsArea();
  // Compares area numbers to prove that edits now go to the buffer and not to gestdoc.
  ASSERT_EQ(buffer.number(), tools::TransactionArea().number());
  EXPECT_EQ(Rows(buffer), (std::vector<std::string>{"A|GD000001.pdf|Factura firmada|",
                                                    "A|GD000002.jpg|Foto del albarán|"}));
  AddRow(buffer, Docs(), "A", "GD000004.bmp", "Escaneado", "N");
  // The user deletes the photo, confirming.
  AnsweredDeletion yes(true);
  kit::ScopedOverride<base::DeleteConfirmation> confirm(yes);
  // Record 2 of the buffer is the photo. Positioning is needed because both Rows and AddRow have
  // moved the pointer.
  buffer.GoTo(2);
  int repainted = 0;
  EXPECT_TRUE(tools::LDELENTRYFROMGESTDOC(true, [&] { ++repainted; }));
  EXPECT_EQ(yes.asked, 1);
  EXPECT_EQ(repainted, 1);
  EXPECT_TRUE(xb::FileExists(Docs() + "GD000002.jpg")) << "erased before the commit";
  // The file is only queued, so a rollback could still keep it.
  EXPECT_EQ(tools::FilesToErase(), std::vector<std::string>{"GD000002.jpg"});

  ASSERT_TRUE(tools::GD_COMMITTRANSACTION("A"));
  tools::GD_CLOSETRANSACTION();
  // A's old rows are deleted and the buffer's appended, so B now comes first. The added row's "N"
  // mark is not carried into gestdoc.
  EXPECT_EQ(Rows(tools::GestDocArea()),
            (std::vector<std::string>{"B|GD000003.doc|Contrato|", "A|GD000001.pdf|Factura firmada|",
                                      "A|GD000004.bmp|Escaneado|"}));
  EXPECT_FALSE(xb::FileExists(Docs() + "GD000002.jpg"));
  EXPECT_TRUE(xb::FileExists(Docs() + "GD000004.bmp"));
  EXPECT_TRUE(tools::FilesToErase().empty());
}

TEST_F(DocumentTablesTest, CommitUnderANewIdentifierWithOrWithoutTheOldRows) {
  OpenWithRows();
  ASSERT_TRUE(tools::GD_BEGINTRANSACTION("A"));
  // The last argument keeps the rows of "A", so the three original rows gain two copies under "C".
  // Both identifiers share the same files.
  ASSERT_TRUE(tools::GD_COMMITTRANSACTION("C", "A", true));
  EXPECT_EQ(Rows(tools::GestDocArea()),
            (std::vector<std::string>{"A|GD000001.pdf|Factura firmada|",
                                      "A|GD000002.jpg|Foto del albarán|",
                                      "B|GD000003.doc|Contrato|", "C|GD000001.pdf|Factura firmada|",
                                      "C|GD000002.jpg|Foto del albarán|"}));
  // The same buffer is committed again without a new begin. Without the last argument A's two rows
  // go and two of "D" arrive, so the total stays at 5 and B becomes the first live row.
  ASSERT_TRUE(tools::GD_COMMITTRANSACTION("D", "A"));
  EXPECT_EQ(Rows(tools::GestDocArea()).size(), 5u);
  EXPECT_EQ(Rows(tools::GestDocArea())[0], "B|GD000003.doc|Contrato|");
}

TEST_F(DocumentTablesTest, RollbackErasesTheAddedFilesAndLeavesTheRows) {
  OpenWithRows();
  ASSERT_TRUE(tools::GD_BEGINTRANSACTION("B"));
  // The "N" mark identifies a file added during the transaction, which is what the rollback
  // erases.
  AddRow(tools::CurrentRowsArea(), Docs(), "B", "GD000005.pdf", "Nuevo", "N");
  tools::CurrentRowsArea().GoTo(1);
  EXPECT_TRUE(tools::LDELENTRYFROMGESTDOC(false));  // not asked: the file stays
  ASSERT_TRUE(tools::GD_ROLLBACKTRANSACTION());
  // A rollback also closes the tables, so the folders are set again before reopening to look at
  // the rows.
  EXPECT_FALSE(tools::ISGESTDOCOPENED());
  EXPECT_FALSE(xb::FileExists(Docs() + "GD000005.pdf"));
  EXPECT_TRUE(xb::FileExists(Docs() + "GD000003.doc"));
  SetFolders();
  ASSERT_TRUE(tools::LOPENGESTDOCFILES());
  EXPECT_EQ(Rows(tools::GestDocArea()).size(), 3u);
}

TEST_F(DocumentTablesTest, DeletingOutsideATransactionErasesTheFileAtOnceUnlessRefused) {
  OpenWithRows();
  AnsweredDeletion no(false);
  {
    // Confined to a block so that the refusing answer is withdrawn before the accepting one is
    // installed.
    kit::ScopedOverride<base::DeleteConfirmation> confirm(no);
    tools::GestDocArea().GoTo(3);
    EXPECT_FALSE(tools::LDELENTRYFROMGESTDOC(true));
  }
  EXPECT_EQ(Rows(tools::GestDocArea()).size(), 3u);
  AnsweredDeletion yes(true);
  kit::ScopedOverride<base::DeleteConfirmation> confirm(yes);
  tools::GestDocArea().GoTo(3);
  EXPECT_TRUE(tools::LDELENTRYFROMGESTDOC(true));
  EXPECT_FALSE(xb::FileExists(Docs() + "GD000003.doc"));

  // Works by identifier instead of the current row, and takes both of A's rows with their files.
  EXPECT_TRUE(tools::LDELETEDOCUMENT("A"));
  EXPECT_TRUE(Rows(tools::GestDocArea()).empty());
  EXPECT_FALSE(xb::FileExists(Docs() + "GD000001.pdf"));
  EXPECT_FALSE(xb::FileExists(Docs() + "GD000002.jpg"));
}

TEST_F(DocumentTablesTest, RenameMarksTheRowsUntilTheTablesClose) {
  OpenWithRows();
  // A row already marked "L" is not renamed again: it stays under "A" and only loses its mark,
  // while the rows renamed now receive it.
  AddRow(tools::GestDocArea(), Docs(), "A", "GD000009.txt", "Ya renombrada", "L");
  ASSERT_TRUE(tools::LRENAMEDOCUMENT("Z", "A"));
  EXPECT_EQ(Rows(tools::GestDocArea()),
            (std::vector<std::string>{
                "Z|GD000001.pdf|Factura firmada|L", "Z|GD000002.jpg|Foto del albarán|L",
                "B|GD000003.doc|Contrato|", "A|GD000009.txt|Ya renombrada|"}));
  // Closing clears the "L" marks, so the reopened rows have an empty FLAG.
  ASSERT_TRUE(tools::LCLOSEGESTDOCFILES());
  SetFolders();
  ASSERT_TRUE(tools::LOPENGESTDOCFILES());
  EXPECT_EQ(Rows(tools::GestDocArea())[0], "Z|GD000001.pdf|Factura firmada|");
  EXPECT_EQ(Rows(tools::GestDocArea())[1], "Z|GD000002.jpg|Foto del albarán|");
}

TEST_F(DocumentTablesTest, CopyWithinTheCompanyCopiesFilesUnderNewNames) {
  OpenWithRows();
  // Names continue after the highest number in use, 3, giving 4 and 5, and each copy keeps its
  // source's extension.
  ASSERT_TRUE(tools::LCOPYDOCUMENT("C", "A"));
  EXPECT_EQ(Rows(tools::GestDocArea()),
            (std::vector<std::string>{"A|GD000001.pdf|Factura firmada|",
                                      "A|GD000002.jpg|Foto del albarán|",
                                      "B|GD000003.doc|Contrato|", "C|GD000004.pdf|Factura firmada|",
                                      "C|GD000005.jpg|Foto del albarán|"}));
  EXPECT_EQ(Contents(Docs() + "GD000004.pdf"), "contenido de GD000001.pdf");
  EXPECT_EQ(Contents(Docs() + "GD000005.jpg"), "contenido de GD000002.jpg");

  // "B" already has a row, so the copy is refused before anything is added and the table stays at
  // 5 rows.
  EXPECT_FALSE(tools::LCOPYDOCUMENT("B", "A"));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "Error grave, el nuevo Identificador de Documento YA existe en la base de datos. "
            "Proceso cancelado");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención, error fatal");
  EXPECT_EQ(Rows(tools::GestDocArea()).size(), 5u);
}

TEST_F(DocumentTablesTest, CopyBetweenCompaniesInBothDirections) {
  OpenWithRows();
  ASSERT_TRUE(tools::LOPENGESTDOCFILES_TARGET());
  EXPECT_TRUE(tools::ISGESTDOCTARGETOPENED());
  // This file has no row, yet the copies start at 41: numbering takes the folder's files into
  // account, so an unlisted file is not overwritten.
  ASSERT_TRUE(xb::WriteWholeFile(OtherDocs() + "GD000040.jpg", "ocupado"));
  // Own -> target.
  ASSERT_TRUE(tools::LCOPYDOCUMENT("X", "A", true, 1));
  EXPECT_EQ(Rows(tools::TargetGestDocArea()),
            (std::vector<std::string>{"X|GD000041.pdf|Factura firmada|",
                                      "X|GD000042.jpg|Foto del albarán|"}));
  EXPECT_EQ(Contents(OtherDocs() + "GD000041.pdf"), "contenido de GD000001.pdf");
  EXPECT_EQ(Contents(OtherDocs() + "GD000040.jpg"), "ocupado");
  // Target -> own.
  ASSERT_TRUE(tools::LCOPYDOCUMENT("Y", "X", true, 2));
  // The way back is numbered by the own folder, after 3, and not by the target's 41 and 42.
  EXPECT_EQ(Rows(tools::GestDocArea()).back(), "Y|GD000005.jpg|Foto del albarán|");
  EXPECT_EQ(Contents(Docs() + "GD000004.pdf"), "contenido de GD000001.pdf");
  EXPECT_FALSE(tools::LCOPYDOCUMENT("X", "A", true, 1));
  // The only box of the test, so the two successful copies above were silent.
  EXPECT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(Rows(tools::TargetGestDocArea()).size(), 2u);
}

}  // namespace
