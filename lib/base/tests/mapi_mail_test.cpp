// Mail through the system's mail interface, with a stand-in "mapi32.dll" behind the kit's
// DLL-loading seam: what MAPISendMail is handed (recipients as "to" then "copy", files by path,
// the flags, the owner), -1 without the library; the results' texts; the address check with its
// alert; the short form of a path's folders; FINDCHAR.
#include <gtest/gtest.h>

#include <windows.h>

#include <mapi.h>

#include <string>
#include <vector>

#include "base/mapi_mail.h"
#include "base/testing/scratch_folder.h"
#include "kit/dll_function.h"
#include "kit/seam.h"
#include "kit/testing/recording_boxes.h"
#include "xbase/file_services.h"

namespace {

// Checks the mail functions against a fake library that copies each request into one static
// SentMail, because the entry points are plain functions with no object to write to. A test
// installs MapiDouble as the DLL loader, scripts the return code through Answer(), calls the base
// function and then reads Sent(). Both statics outlive a test, so the answer is set before it
// matters and each send clears the record first. The other tests cover result texts, the address
// check and the path and character helpers.
struct SentMail {
  std::string subject, note, type, date, originator;
  std::vector<std::pair<ULONG, std::string>> recipients;  // class, "name <address>"
  std::vector<std::pair<ULONG, std::string>> files;       // position, path
  FLAGS messageFlags = 0, callFlags = 0;
  ULONG_PTR owner = 0;
  std::string documents, delimiter;
};

// The stand-in library: records what it is asked and answers as scripted.
class MapiDouble final : public kit::DllLoader {
 public:
  static SentMail& Sent() {
    static SentMail sent;
    return sent;
  }
  static ULONG& Answer() {
    static ULONG answer = 0;
    return answer;
  }
  bool present = true;

  HMODULE Load(const std::string& name, uint32_t& error) override {
    // The name is compared exactly, case included. Any other name fails as a DLL that is not
    // installed would, which is also how present = false plays a machine without the library.
    if (!present || name != "mapi32.dll") {
      error = ERROR_MOD_NOT_FOUND;
      return nullptr;
    }
    // Any non-null value will do as the handle: Find ignores it and Free does nothing, so it never
    // reaches Windows.
    return reinterpret_cast<HMODULE>(static_cast<INT_PTR>(0x5150));
  }
  FARPROC Find(HMODULE, const char* entry) override {
    const std::string name = entry;
    if (name == "MAPISendMail") return Proc(&SendMail);
    if (name == "MAPISendDocuments") return Proc(&SendDocuments);
    return nullptr;
  }
  void Free(HMODULE) override {}

 private:
  // A null pointer is recorded as "(null)", which keeps it apart from an empty string and avoids
  // building a std::string from null.
  static std::string Text(const char* text) { return text ? text : "(null)"; }
  // The calling convention and parameters must match MAPISendMail's, since the caller reaches this
  // through an untyped pointer and the compiler cannot check the call.
  static ULONG __stdcall SendMail(LHANDLE, ULONG_PTR owner, lpMapiMessage message, FLAGS flags,
                                  ULONG) {
    SentMail& sent = Sent();
    // Without this, files or an originator from the previous message would remain; the later check
    // that no files were sent depends on it.
    sent = {};
    sent.owner = owner;
    sent.callFlags = flags;
    sent.subject = Text(message->lpszSubject);
    sent.note = Text(message->lpszNoteText);
    sent.type = Text(message->lpszMessageType);
    sent.date = Text(message->lpszDateReceived);
    sent.messageFlags = message->flFlags;
    // A message without an originator leaves the text empty, not "(null) <(null)>".
    if (message->lpOriginator) {
      sent.originator = Text(message->lpOriginator->lpszName) + " <" +
                        Text(message->lpOriginator->lpszAddress) + ">";
    }
    for (ULONG i = 0; i < message->nRecipCount; ++i) {
      const MapiRecipDesc& r = message->lpRecips[i];
      sent.recipients.emplace_back(r.ulRecipClass,
                                   Text(r.lpszName) + " <" + Text(r.lpszAddress) + ">");
    }
    for (ULONG i = 0; i < message->nFileCount; ++i) {
      sent.files.emplace_back(message->lpFiles[i].nPosition,
                              Text(message->lpFiles[i].lpszPathName));
    }
    return Answer();
  }
  static ULONG __stdcall SendDocuments(ULONG_PTR owner, LPSTR delimiter, LPSTR paths, LPSTR,
                                       ULONG) {
    Sent() = {};
    Sent().owner = owner;
    Sent().delimiter = Text(delimiter);
    Sent().documents = Text(paths);
    return Answer();
  }
  template <typename F>
  static FARPROC Proc(F* f) {
    // The step through void (*)() is the generic function pointer form that compilers accept
    // without a warning about mismatched function types.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
  }
};

TEST(MapiMail, TheMessageReachesTheMailInterfaceAsBuilt) {
  MapiDouble mapi;
  const kit::ScopedOverride<kit::DllLoader> loader(mapi);
  MapiDouble::Answer() = 0;
  const base::MapiMailArgs args{.cSubject = "Error.log",
                                .cNoteText = "Informe de errores",
                                .cMessageType = "",
                                .cDateReceived = "2026/12/16 10:00",
                                .lReceipt = true,
                                .lShowDialog = true,
                                .aOriginator = {"Soporte", "soporte@example.es"},
                                .aRecipients = {{"Uno", "uno@example.es"},
                                                {"Dos", "dos@example.es"},
                                                {"Tres", "tres@example.es"}},
                                .aFiles = {"C:\\Prog\\Error.log", "C:\\Prog\\Otro.txt"}};
  EXPECT_EQ(base::MAPISENDMAIL(args), 0);
  const SentMail& sent = MapiDouble::Sent();
  EXPECT_EQ(sent.subject, "Error.log");
  EXPECT_EQ(sent.note, "Informe de errores");
  EXPECT_EQ(sent.date, "2026/12/16 10:00");
  EXPECT_EQ(sent.originator, "Soporte <soporte@example.es>");
  EXPECT_EQ(sent.recipients,
            (std::vector<std::pair<ULONG, std::string>>{{MAPI_TO, "Uno <uno@example.es>"},
                                                        {MAPI_CC, "Dos <dos@example.es>"},
                                                        {MAPI_CC, "Tres <tres@example.es>"}}));
  // Position -1 tells the mail interface that the attachment has no given place in the text. The
  // cast is needed because braces refuse to narrow a negative int to ULONG.
  EXPECT_EQ(sent.files, (std::vector<std::pair<ULONG, std::string>>{
                            {static_cast<ULONG>(-1), "C:\\Prog\\Error.log"},
                            {static_cast<ULONG>(-1), "C:\\Prog\\Otro.txt"}}));
  // The two wishes travel apart: the receipt is a flag of the message, the dialog a flag of the
  // call.
  EXPECT_EQ(sent.messageFlags, static_cast<FLAGS>(MAPI_RECEIPT_REQUESTED));
  EXPECT_EQ(sent.callFlags, static_cast<FLAGS>(MAPI_LOGON_UI | MAPI_DIALOG));

  // No receipt, no dialog: the logon dialog stays; the interface's own answer comes back.
  MapiDouble::Answer() = 1;
  EXPECT_EQ(base::MAPISENDMAIL({.cSubject = "S", .aRecipients = {{"Uno", "uno@example.es"}}}), 1);
  EXPECT_EQ(MapiDouble::Sent().messageFlags, 0u);
  EXPECT_EQ(MapiDouble::Sent().callFlags, static_cast<FLAGS>(MAPI_LOGON_UI));
  EXPECT_TRUE(MapiDouble::Sent().files.empty());

  // The scripted answer is still 1 here, so this also shows that the second function passes the
  // library's code through unchanged.
  EXPECT_EQ(base::MAPISENDDOCUMENTS("C:\\a.txt;C:\\b.txt"), 1);
  EXPECT_EQ(MapiDouble::Sent().documents, "C:\\a.txt;C:\\b.txt");
  EXPECT_EQ(MapiDouble::Sent().delimiter, ";");

  // Without the library: -1, and no box (the caller says what it means).
  kit::testing::RecordingBoxes boxes;
  const kit::ScopedOverride<kit::MessageBoxes> keepBoxes(boxes);
  // The library was found a moment ago, so -1 now also shows that it is looked up again for each
  // call and not remembered from the first.
  mapi.present = false;
  EXPECT_EQ(base::MAPISENDMAIL(args), -1);
  EXPECT_EQ(base::MAPISENDDOCUMENTS("C:\\a.txt"), -1);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(MapiMail, ResultTexts) {
  struct Case {
    int code;
    const char* text;
  };
  // Codes 0, 26 and -1 all give an empty text, so a caller cannot tell success from a missing
  // library by the text alone and has to look at the code.
  for (const Case& c : {Case{0, ""}, Case{1, "Operación cancelada"},
                        Case{3,
                             "Ha habido un problema al intentar utilizar su cliente de "
                             "correo.\r\nInténtelo más tarde"},
                        Case{14, "Dirección de correo inválida"}, Case{25, "Operación no válida"},
                        Case{26, ""}, Case{-1, ""}}) {
    EXPECT_EQ(base::GETERRORMAPI(c.code), c.text) << c.code;
  }
}

TEST(MapiMail, AddressCheckAndPathHelpers) {
  kit::testing::RecordingBoxes boxes;
  const kit::ScopedOverride<kit::MessageBoxes> keepBoxes(boxes);
  struct Case {
    const char* address;
    bool valid;
  };
  // An empty address passes without an alert. "uno@example" fails for want of a dot after the at
  // sign, "uno.example.es" for want of the at sign itself.
  for (const Case& c : {Case{"", true}, Case{"uno@example.es", true}, Case{"uno@example", false},
                        Case{"uno.example.es", false}, Case{"sin nada", false}}) {
    const size_t before = boxes.shown().size();
    EXPECT_EQ(base::EMAILVALIDO(c.address), c.valid) << c.address;
    // One alert for each refused address and none for a good one. It is an ASSERT because back()
    // on an empty list below would be undefined.
    ASSERT_EQ(boxes.shown().size(), before + (c.valid ? 0 : 1)) << c.address;
    if (!c.valid) {
      EXPECT_EQ(boxes.shown().back().text, "Dirección de correo no válida");
      EXPECT_EQ(boxes.shown().back().title, std::optional<std::string>("Atención"));
    }
  }

  // Positions count from 1 and the last argument says which occurrence is wanted: the semicolons
  // of "a;b;c" stand at 2 and 4, and a third one that is not there gives 0.
  EXPECT_EQ(base::FINDCHAR("a;b;c", ';', 1), 2);
  EXPECT_EQ(base::FINDCHAR("a;b;c", ';', 2), 4);
  EXPECT_EQ(base::FINDCHAR("a;b;c", ';', 3), 0);

  // The folders take their short form; the file's own long name stays.
  base::testing::ScratchFolder scratch;
  const std::string folder = scratch / "Carpeta de nombre largo";
  // Windows can only shorten a path that exists, so the folder is made. The file never is, which
  // shows that the helper does not need it.
  ASSERT_TRUE(xb::MakeFolders(folder).ok());
  char buffer[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameA(folder.c_str(), buffer, MAX_PATH), 0u);
  const std::string expected = std::string(buffer) + "\\Fichero de nombre largo.txt";
  EXPECT_EQ(base::LFN2SFNEX(folder + "\\Fichero de nombre largo.txt"), expected);
  // On a volume that keeps no short names the "short" path would equal the long one and the
  // comparison above would prove nothing; this makes such a case fail visibly.
  EXPECT_EQ(expected.find("Carpeta de nombre largo"), std::string::npos);
  EXPECT_EQ(base::LFN2SFNEX("sin carpeta.txt"), "sin carpeta.txt");
}

}  // namespace
