// Mailed PDF documents: several documents in one run, each its own PDF file and mail, through the
// PDF writer's and the mail component's doubles.
#include <algorithm>

#include "kit/seam.h"
#include "pdf_files.h"
#include "printing/email_pdf.h"
#include "printing/printer.h"
#include "printing/printing_functions.h"
#include "xbase/registry.h"

namespace printing_tests {
namespace {

// Tests share the current run through the printing layer, so the fixture ends what a test leaves
// open and offers helpers that build runs of known content.
class EmailPdfTest : public OutsideWritersTest {
 protected:
  ~EmailPdfTest() override {
    // EmailPdfEnd returns false when no run is open, so the loop ends runs left behind by a test
    // that stopped early or never ended its own.
    while (printing::EmailPdfEnd()) {
    }
  }
  // A page of the current run with one line of text.
  static void RecordPage(const std::string& line) {
    // A failed ASSERT leaves only this helper: the calling test goes on after it.
    ASSERT_TRUE(printing::PageBegin());
    printing::CurrentPrinter()->Say(300, 200, line);
    ASSERT_TRUE(printing::PageEnd());
  }
  // A run of two documents: two invoice pages to two recipients, one delivery note page to one.
  printing::TEmailPDF* RecordTwoDocuments() {
    // The run belongs to the printing layer and is ended by EmailPdfEnd; the pointer is for use
    // before that.
    printing::TEmailPDF* run = printing::EmailPdfBegin("Envío de facturas");
    run->lShowUserInterface = false;
    // The recipients carry a semicolon and a trailing blank, and the document name a slash, so
    // that the tests see how each is cleaned.
    run->NewDocumento("Factura 12", "Adjuntamos su factura.", "ana@a.es; luis@b.es ",
                      "Factura 2012/12");
    RecordPage("Factura 12 hoja 1");
    RecordPage("Factura 12 hoja 2");
    run->NewDocumento("Albarán 7", "Su albarán.", "compras@c.es", "Albarán 7");
    RecordPage("Albarán 7 única hoja");
    return run;
  }
  std::string PdfOf(const std::string& name) const { return scratch_.path() + "\\" + name; }
};

TEST_F(EmailPdfTest, EachDocumentBecomesItsOwnPdfAndItsOwnMail) {
  printing::TEmailPDF* run = RecordTwoDocuments();
  EXPECT_EQ(printing::CurrentPrinter(), run);
  ASSERT_EQ(run->aDocumentos.size(), 2u);
  // Copied now, because the page file names are needed for the checks made after the run has
  // ended.
  const std::vector<std::string> first = run->aDocumentos[0].aMeta;
  const std::vector<std::string> second = run->aDocumentos[1].aMeta;
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 1u);
  // The PDF files sit in the temporary folder itself, named after the cleaned document names.
  EXPECT_EQ(run->aDocumentos[0].cFilePDF, PdfOf("Factura 2012_12.pdf"));
  EXPECT_EQ(run->aDocumentos[1].cFilePDF, PdfOf("Albarán 7.pdf"));

  EXPECT_TRUE(printing::EmailPdfEnd());
  EXPECT_EQ(printing::CurrentPrinter(), nullptr);
  EXPECT_TRUE(boxes_.shown().empty());
  // The PDF double's record has one line per document: its page files joined by semicolons, a bar,
  // and the PDF file. Two lines show that the documents were not merged.
  EXPECT_EQ(DoubleRecord("QelbPdf"), first[0] + ";" + first[1] + "|" +
                                         PdfOf("Factura 2012_12.pdf") + "\n" + second[0] + "|" +
                                         PdfOf("Albarán 7.pdf") + "\n");
  // configuration|confirm|interface|to|copies|blind|subject|body|files
  EXPECT_EQ(DoubleRecord("Maltrune"),
            "|1|0|ana@a.es, luis@b.es|||Factura 12|Adjuntamos su factura.|" +
                PdfOf("Factura 2012_12.pdf") + "\n" + "|1|0|compras@c.es|||Albarán 7|Su albarán.|" +
                PdfOf("Albarán 7.pdf") + "\n");
  const PdfContents invoice = ReadPdf(PdfOf("Factura 2012_12.pdf"));
  EXPECT_EQ(invoice.pages, 2);
  EXPECT_NE(invoice.text.find("Factura 12 hoja 2"), std::string::npos) << invoice.text;
  // The delivery note's text must not have slipped into the invoice's PDF.
  EXPECT_EQ(invoice.text.find("Albarán"), std::string::npos) << invoice.text;
  const PdfContents note = ReadPdf(PdfOf("Albarán 7.pdf"));
  EXPECT_EQ(note.pages, 1);
  EXPECT_NE(note.text.find("Albarán 7 única hoja"), std::string::npos) << note.text;
  // The page files go, the PDF files stay.
  for (const auto* pages : {&first, &second}) {
    for (const std::string& page : *pages) {
      EXPECT_EQ(GetFileAttributesA(page.c_str()), INVALID_FILE_ATTRIBUTES) << page;
    }
  }
}

// A page is assigned to the document that is current when it begins, not when it ends: the new
// document is added between the two calls and stays without pages.
TEST_F(EmailPdfTest, APageStartedBeforeANewDocumentBelongsToTheEarlierOne) {
  printing::TEmailPDF* run = printing::EmailPdfBegin("Recibos");
  run->NewDocumento("Recibo 1", "", "a@a.es", "Recibo 1");
  ASSERT_TRUE(printing::PageBegin());
  run->Say(300, 200, "Recibo 1");
  run->NewDocumento("Recibo 2", "", "b@b.es", "Recibo 2");
  ASSERT_TRUE(printing::PageEnd());
  EXPECT_TRUE(boxes_.shown().empty());
  ASSERT_EQ(run->aDocumentos[0].aMeta.size(), 1u);
  EXPECT_TRUE(run->aDocumentos[1].aMeta.empty());
  // The page file must still exist here, as the PDF is written from it when the run ends. The
  // fixture's destructor ends this run.
  EXPECT_NE(GetFileAttributesA(run->aDocumentos[0].aMeta[0].c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(EmailPdfTest, APageWithoutADocumentIsReported) {
  printing::TEmailPDF* run = printing::EmailPdfBegin("Sin documento");
  // Calls the run's own page methods instead of PageBegin and PageEnd, to reach the states in
  // which there is no page to close.
  run->StartPage();
  run->EndPage();  // no document at all: nothing
  EXPECT_TRUE(boxes_.shown().empty());
  run->NewDocumento("Vacío", "", "a@a.es", "Vacío");
  // With a document present, ending a page that was never started shows a message; the same call
  // before the first document showed none.
  run->EndPage();  // a document without pages
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "El metafile temporal no pudo ser creado");
  EXPECT_EQ(boxes_.shown()[0].title, "Error en objeto impresora");
}

TEST_F(EmailPdfTest, AMissingPdfIsReportedAndNotMailed) {
  // Makes the PDF writer's double answer 0, which the run treats as a file that was not written.
  AnswerDouble("QelbPdf", "0");
  RecordTwoDocuments();
  // True says that a run was there to be ended, not that its documents were sent.
  EXPECT_TRUE(printing::EmailPdfEnd());
  EXPECT_EQ(DoubleRecord("Maltrune"), "");
  std::vector<std::string> texts;
  for (const kit::BoxRequest& box : boxes_.shown()) {
    EXPECT_EQ(box.kind, kit::BoxKind::Stop);
    EXPECT_EQ(box.title, "Atención");
    texts.push_back(box.text);
  }
  // Each document gives two messages, one about writing the PDF and one when it is found missing
  // before mailing. The second document is still tried after the first has failed.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "No se pudo escribir el fichero PDF: " + PdfOf("Factura 2012_12.pdf"),
                       "No se generó el fichero PDF: " + PdfOf("Factura 2012_12.pdf"),
                       "No se pudo escribir el fichero PDF: " + PdfOf("Albarán 7.pdf"),
                       "No se generó el fichero PDF: " + PdfOf("Albarán 7.pdf")}));
}

TEST_F(EmailPdfTest, TheMailServicesAnswerIsShownUnlessItMeansSuccess) {
  const struct {
    std::string answer;
    std::string text;  // "" no box
  } cases[] = {
      {"0", ""},
      {"7", ""},
      {"14", "Destinatario desconocido"},
      {"1", "Abortado por el usuario"},
      {"-1", "No se pudo enviar el correo: el servicio de correo no está disponible"},
  };
  for (const auto& c : cases) {
    // New boxes for each case, so the count of one below is not raised by the boxes of earlier
    // cases. The override ends with the round.
    kit::testing::RecordingBoxes boxes;
    kit::ScopedOverride<kit::MessageBoxes> seam(boxes);
    AnswerDouble("Maltrune", c.answer);
    printing::TEmailPDF* run = printing::EmailPdfBegin("Pedido");
    run->NewDocumento("Pedido 3", "", "p@p.es", "Pedido 3");
    RecordPage("Pedido 3");
    EXPECT_TRUE(printing::EmailPdfEnd());
    if (c.text.empty()) {
      EXPECT_TRUE(boxes.shown().empty()) << c.answer;
    } else {
      ASSERT_EQ(boxes.shown().size(), 1u) << c.answer;
      EXPECT_EQ(boxes.shown()[0].text, c.text);
      EXPECT_EQ(boxes.shown()[0].title, "Atención");
    }
  }
  // Every case mailed once.
  const std::string record = DoubleRecord("Maltrune");
  // One line per mail for the five cases: an answer that means failure does not lead to a second
  // attempt.
  EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 5);
}

// Stored expressions reach the mail run and the mail service's texts by name.
TEST_F(EmailPdfTest, TheMailRunAndTheServicesTextsAnswerByName) {
  xb::FunctionRegistry registry;
  printing::RegisterPrintingFunctions(registry);
  // Ending without a run answers false instead of failing, so a stored expression can call it at
  // any time.
  EXPECT_FALSE(registry.Call("_EMAILPDFEND", {}).AsLogical());  // no run to end
  // Written in lower case here and in capitals below: the registry finds the function either way.
  EXPECT_TRUE(registry.Call("_emailpdfbegin", {xb::Value("Facturas de marzo")}).AsLogical());
  // The cast gives null for another kind of printer, so the next check also proves that the call
  // began a mail run.
  auto* run = dynamic_cast<printing::TEmailPDF*>(printing::CurrentPrinter());
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->cDocument, "Facturas de marzo");
  run->lShowUserInterface = false;
  run->NewDocumento("Factura 5", "", "ana@a.es", "Factura 5");
  RecordPage("Factura 5");
  EXPECT_TRUE(registry.Call("_EMAILPDFEND", {}).AsLogical());
  EXPECT_EQ(printing::CurrentPrinter(), nullptr);
  EXPECT_TRUE(boxes_.shown().empty());
  // The empty body leaves its field empty between the subject and the file.
  EXPECT_EQ(DoubleRecord("Maltrune"),
            "|1|0|ana@a.es|||Factura 5||" + PdfOf("Factura 5.pdf") + "\n");
  // Codes 7 and 0 have no text, in line with the answers that show no box, and a code outside the
  // table, such as 27, gives an empty text as well.
  const struct {
    int code;
    const char* text;
  } texts[] = {{1, "Abortado por el usuario"},
               {14, "Destinatario desconocido"},
               {26, "No soportado"},
               {7, ""},
               {0, ""},
               {27, ""}};
  for (const auto& t : texts) {
    EXPECT_EQ(registry.Call("CERRORCODE", {xb::Value(t.code)}).AsText(), t.text) << t.code;
  }
}

}  // namespace
}  // namespace printing_tests
