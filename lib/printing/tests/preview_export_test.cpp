// The preview's "save as PDF": the save dialog answered through the common-dialog seam, the name
// completed, an overwrite asked, the folder remembered, the writer's failure reported.
#include "base/config_paths.h"
#include "base/process_state.h"
#include "base/testing/base_test.h"
#include "kit/seam.h"
#include "kit/testing/scripted_dialogs.h"
#include "pdf_files.h"
#include "printing/preview_export.h"
#include "xbase/file_services.h"

namespace printing_tests {
namespace {

class PreviewExportTest : public OutsideWritersTest {
 protected:
  // The start path is saved in the initialiser, before the body points it at the scratch folder.
  PreviewExportTest() : previous_start_(base::CPATHSTART()) {
    base::testing::EnsureBaseFunctions();
    base::CPATHSTART(scratch_.path());
    // This is the folder the first save dialog must open in.
    base::SETCONFIGPATH("preview.saveto.pdf", scratch_.path());
    for (const char* line : {"Listado de clientes", "Página final"}) {
      printer_.StartPage();
      printer_.Say(300, 200, line);
      printer_.EndPage();
    }
  }
  ~PreviewExportTest() override {
    // Ending the printer comes first, while the start path and the scratch folder are still those
    // it recorded under.
    printer_.End();
    base::CPATHSTART(previous_start_);
  }

  std::string previous_start_;
  printing::TPrinter printer_{{.cDocument = "Clientes", .lPreview = true}};
  kit::testing::ScriptedDialogs dialogs_;
  // Declared after dialogs_, so it is destroyed before it and the seam never points at a dead
  // object.
  kit::ScopedOverride<kit::CommonDialogs> dialogs_seam_{dialogs_};
};

TEST_F(PreviewExportTest, TheChosenFileGetsThePagesAndItsFolderIsKept) {
  ASSERT_EQ(printer_.aMeta.size(), 2u);
  // The extension is added only where the file name has none. "informe" becomes "informe.pdf",
  // "Ventas.PDF" keeps its capitals, and the dot in the folder "v2.0" does not count as an
  // extension of "lista".
  const struct {
    std::string answered, written;
  } cases[] = {
      {scratch_.path() + "\\informe", scratch_.path() + "\\informe.pdf"},
      {scratch_.path() + "\\Ventas.PDF", scratch_.path() + "\\Ventas.PDF"},
      {scratch_.path() + "\\v2.0\\lista", scratch_.path() + "\\v2.0\\lista.pdf"},
  };
  CreateDirectoryA((scratch_.path() + "\\v2.0").c_str(), nullptr);
  // The same recorded pages are exported three times, so an export must leave the page files in
  // place.
  for (const auto& c : cases) {
    dialogs_.file = c.answered;
    EXPECT_TRUE(printing::EXPORTPDF(printer_)) << c.answered;
    const PdfContents pdf = ReadPdf(c.written);
    EXPECT_EQ(pdf.pages, 2) << c.written;
    EXPECT_NE(pdf.text.find("Página final"), std::string::npos) << pdf.text;
  }
  // The files did not exist yet, so each export asks through the save dialog alone; the empty list
  // of boxes at the end confirms it.
  ASSERT_EQ(dialogs_.fileRequests.size(), 3u);
  const kit::FileDialogRequest& first = dialogs_.fileRequests[0];
  EXPECT_EQ(first.cTitle, "Guardar fichero PDF");
  EXPECT_EQ(first.cFilter, "Formato PDF|*.PDF");
  EXPECT_EQ(first.cInitialDir, scratch_.path());
  EXPECT_TRUE(first.lSave);
  // The last file's folder is where the next dialog starts.
  EXPECT_EQ(base::CGETCONFIGPATH("preview.saveto.pdf"), scratch_.path() + "\\v2.0");
  // The record holds a line for each export. The part before the first bar is the page list of the
  // first one.
  EXPECT_EQ(DoubleRecord("QelbPdf").substr(0, DoubleRecord("QelbPdf").find('|')),
            printer_.aMeta[0] + ";" + printer_.aMeta[1]);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(PreviewExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string file = scratch_.path() + "\\informe.pdf";
  ASSERT_TRUE(xb::WriteWholeFile(file, "anterior"));
  dialogs_.file = file;
  // The answer is queued before the call because the box is answered while EXPORTPDF runs.
  boxes_.Answer(2);  // "No"
  EXPECT_FALSE(printing::EXPORTPDF(printer_));
  std::string kept;
  ASSERT_TRUE(xb::ReadWholeFile(file, &kept));
  EXPECT_EQ(kept, "anterior");
  // An empty record shows the writer was never called, so the refusal comes before any writing and
  // not after it.
  EXPECT_EQ(DoubleRecord("QelbPdf"), "");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::YesNo);
  // The line break is compared as it is written, "\n\r", with the line feed first.
  EXPECT_EQ(boxes_.shown()[0].text, file + " ya existe.\n\r¿Desea reemplazarlo?");
  EXPECT_EQ(boxes_.shown()[0].title, "Guardar fichero PDF");
  boxes_.Answer(1);  // "Sí"
  EXPECT_TRUE(printing::EXPORTPDF(printer_));
  EXPECT_EQ(ReadPdf(file).pages, 2);
}

TEST_F(PreviewExportTest, ACancelledDialogAndAFailingWriterAreTold) {
  // An empty optional stands for a dialog the user cancelled.
  dialogs_.file.reset();
  EXPECT_FALSE(printing::EXPORTPDF(printer_));
  AnswerDouble("QelbPdf", "0");
  dialogs_.file = scratch_.path() + "\\fallo";
  EXPECT_FALSE(printing::EXPORTPDF(printer_));
  // One box for each failed export, in order: the cancelled dialog, then the writer's failure,
  // which names the file with its added extension.
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].text, "Proceso cancelado");
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
  EXPECT_EQ(boxes_.shown()[1].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[1].text,
            "No se pudo escribir el fichero PDF: " + scratch_.path() + "\\fallo.pdf");
  EXPECT_EQ(GetFileAttributesA((scratch_.path() + "\\fallo.pdf").c_str()), INVALID_FILE_ATTRIBUTES);
  // A printer without pages asks nothing.
  printing::TPrinter empty({.cDocument = "Nada", .lPreview = true});
  // Comparing counts shows that the export stops before the save dialog when there are no pages.
  const size_t asked = dialogs_.fileRequests.size();
  EXPECT_FALSE(printing::EXPORTPDF(empty));
  EXPECT_EQ(dialogs_.fileRequests.size(), asked);
}

}  // namespace
}  // namespace printing_tests
