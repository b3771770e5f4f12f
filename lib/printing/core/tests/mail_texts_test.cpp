// The mailed documents' texts: MAPI result texts, recipients and PDF file names.
#include "printing/mail_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Codes count from 1, so code 4 is found at index 3. Code 7 has an empty text of its own, the same
// answer as codes outside 1..26. Texts are compared byte for byte: "Fallo general " keeps its
// final blank, and accented letters are single Windows-1252 bytes such as \xf3.
TEST(MailTextsTest, EveryMapiResultCodeHasItsText) {
  const std::vector<std::string> texts{"Abortado por el usuario",
                                       "Fallo general ",
                                       "Login erroneo",
                                       "Disco lleno",
                                       "Memoria insuficiente",
                                       "Acceso denegado",
                                       "",
                                       "Demasiadas sesiones abiertas",
                                       "Demasiados ficheros",
                                       "Demasiados contactos",
                                       "Fichero adjunto no encontrado",
                                       "Error al abrir fichero adjunto",
                                       "Error de escritura fichero adjunto",
                                       "Destinatario desconocido",
                                       "Tipo erroneo",
                                       "Sin mensaje",
                                       "Mensaje invalido",
                                       "Texto demasiado largo",
                                       "Sesi\xf3n inv\xe1lida",
                                       "Tipo no soportado",
                                       "Destinatario ambiguo",
                                       "Mensaje en uso",
                                       "Error de red",
                                       "Campos editables invalidos",
                                       "Destinatario inv\xe1lido",
                                       "No soportado"};
  for (int code = 1; code <= 26; ++code) {
    EXPECT_EQ(printing::CERRORCODE(code), texts[static_cast<size_t>(code - 1)]) << code;
  }
  for (int code : {-1, 0, 27, 1000}) EXPECT_EQ(printing::CERRORCODE(code), "") << code;
  EXPECT_EQ(printing::MailResultText(4), "Disco lleno");
  EXPECT_EQ(printing::MailResultText(0), "");
  // Here -1 differs from CERRORCODE, which answers it with an empty text: the user is told that
  // the mail service is not available.
  EXPECT_EQ(printing::MailResultText(-1),
            "No se pudo enviar el correo: el servicio de correo no est\xe1 disponible");
}

// The addresses of the rows SPLITDEST answers, each checked to be {address, "", 1}.
std::vector<std::string> SplitAddresses(const std::string& text, const std::string& separator) {
  std::vector<std::string> addresses;
  for (const xb::Value& row : printing::SPLITDEST(text, separator)) {
    EXPECT_TRUE(row.IsArray());
    // EXPECT_TRUE does not stop the test, so a row of the wrong shape is reported and skipped
    // here, before the three fields are read by index.
    if (!row.IsArray() || row.AsArray()->size() != 3) {
      ADD_FAILURE() << "not a recipient row";
      continue;
    }
    const xb::Array& fields = *row.AsArray();
    EXPECT_EQ(fields[1].AsText(), "");
    EXPECT_EQ(fields[2].AsNumber(), 1);
    addresses.push_back(fields[0].AsText());
  }
  return addresses;
}

TEST(MailTextsTest, RecipientsAreCutAtEverySeparatorAndTrimmed) {
  using Addresses = std::vector<std::string>;
  const struct {
    std::string text, separator;
    Addresses addresses;
  } cases[] = {
      {"ana@a.es; luis@b.es", ";", {"ana@a.es", "luis@b.es"}},
      {"  ana@a.es  ", ";", {"ana@a.es"}},
      {"ana@a.es;luis@b.es;", ";", {"ana@a.es", "luis@b.es"}},
      {"ana@a.es; ", ";", {"ana@a.es", ""}},
      {"a;;b", ";", {"a", "", "b"}},
      {"a, b", ", ", {"a", "b"}},
      {"", ";", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitAddresses(c.text, c.separator), c.addresses) << "[" << c.text << "]";
  }
}

// Each illegal character becomes its own underscore, so "\r\n" leaves two. Control characters
// count as illegal, 0x7F included, while bytes above it such as \xe1 stay, so accented names
// survive here, unlike in WebDocumentName.
TEST(MailTextsTest, IllegalCharactersOfANameBecomeUnderscores) {
  const struct {
    std::string name, clean;
  } cases[] = {
      {"Factura 2012/001", "Factura 2012_001"},
      {"a\\b?c<d>e:f*g|h", "a_b_c_d_e_f_g_h"},
      {"El \"mejor\" cliente", "El _mejor_ cliente"},
      {std::string("tab\there\r\nend") + '\x7f', "tab_here__end_"},
      {"Albar\xe1n n\xba 7", "Albar\xe1n n\xba 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(printing::QuitaIlegal(c.name), c.clean) << c.name;
}

// The name is cleaned before joining, so the slash of "Factura 1/2" cannot start a subfolder. A
// backslash is added unless the folder already ends in one: "C:\Temp\" gets no second one, and
// "C:" becomes "C:\Recibo.pdf", since without the backslash Windows would take the path as
// relative to the drive's current folder. Forward slashes within the folder are kept.
TEST(MailTextsTest, APdfLandsInTheTemporaryFolderItself) {
  const struct {
    std::string folder, name, path;
  } cases[] = {
      {"C:\\Users\\ana\\AppData\\Local\\Temp", "Factura 1/2",
       "C:\\Users\\ana\\AppData\\Local\\Temp\\Factura 1_2.pdf"},
      {"C:\\Temp\\", "Pedido", "C:\\Temp\\Pedido.pdf"},
      {"D:\\Datos", "Recibo", "D:\\Datos\\Recibo.pdf"},
      {"C:", "Recibo", "C:\\Recibo.pdf"},
      {"C:\\", "Recibo", "C:\\Recibo.pdf"},
      {"\\\\SERVIDOR\\Temp\\", "Recibo", "\\\\SERVIDOR\\Temp\\Recibo.pdf"},
      {"", "Recibo", "\\Recibo.pdf"},  // the page folder was at the drive's root
      {"C:/Temp", "Pedido", "C:/Temp\\Pedido.pdf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printing::MailedPdfPath(c.folder, c.name), c.path) << c.folder;
  }
}

}  // namespace
