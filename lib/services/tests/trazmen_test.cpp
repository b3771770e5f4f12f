// The company-information client against its library's double (EInformaCliente.dll beside the
// test program, answering from "EInforma.answer"): the login through its dialog, a purchase
// through the confirmation box, the risk box per rating, the session-expired box, and a second
// login with a valid session showing no dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/program_settings.h"
#include "base/testing/base_test.h"
#include "controls/tmeter.h"
#include "kit/processes.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "panel_double.h"
#include "resources/services_resource_ids.h"
#include "services/einforma.h"
#include "services/panel_link.h"
#include "services/trazmen.h"
#include "stock/dialog_classes.h"

namespace {

// The visible "Trazmen" box of this thread that holds control `id` (the progress box is told
// apart by its meter).
HWND TrazmenBoxWith(int id) {
  // The login box and the session-expired box both hold IDC_TRAZMEN_BOTON1, so an id alone does
  // not tell them apart. A box that is hidden or disabled is passed over, and a script step gets
  // only a box that can take input. The first match wins, so a step must wait for an id that no
  // other open box offers.
  for (HWND hWnd : kit::testing::ThreadWindows()) {
    if (kit::testing::IsDialogWindow(hWnd) && IsWindowVisible(hWnd) && IsWindowEnabled(hWnd) &&
        kit::testing::WindowText(hWnd) == services::kTrazmenTitle && GetDlgItem(hWnd, id) &&
        !GetDlgItem(hWnd, IDC_TRAZMEN_METRO)) {
      return hWnd;
    }
  }
  return nullptr;
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Each test starts logged out and without a record, so the lines it reads back come from calls
// made since its start. The session outlives a test object, which is why both ends of the fixture
// log out.
class TrazmenTest : public base::testing::BaseTest {
 protected:
  TrazmenTest()
      : answer_(kit::RunningProgramFolder() + "EInforma.answer"),
        record_(kit::RunningProgramFolder() + "EInforma.record") {
    controls::AddControlClassHooks();
    stock::RegisterDialogClasses();
    services::RegisterTrazmenFunctions(xb::Functions());
    DeleteFileA(record_.c_str());
    services::TRAZMEN_GLOBAL_LOGOUT();
  }
  ~TrazmenTest() override {
    services::TRAZMEN_GLOBAL_LOGOUT();
    DeleteFileA(answer_.c_str());
    DeleteFileA(record_.c_str());
  }
  // The temporary stream is closed at the end of the statement, so the answers are on disk before
  // the next call reads them. A second Answer replaces the whole file. Each line names a library
  // function and then the fields it gives back, the first of them 0 where the call is to succeed.
  void Answer(const std::string& lines) { std::ofstream(answer_, std::ios::binary) << lines; }

  // A step that waits for the box holding `id` and keeps it in `box`.
  static void WaitForBox(kit::testing::Script& script, int id, HWND& box) {
    script.WaitFor("the Trazmen box with " + std::to_string(id), [id, &box] {
      box = TrazmenBoxWith(id);
      return box != nullptr;
    });
  }
  // Takes the handle by reference because the step is queued before any box exists: a copy made
  // here would still be null when the button is pressed.
  static void PressIn(kit::testing::Script& script, HWND& box, int id) {
    script.Do("press " + std::to_string(id), [&box, id] { kit::testing::PressButton(box, id); });
  }
  // Logs in as "ana" through the login dialog.
  void LogIn() {
    // The script is queued and started first because TRAZMEN_LOGIN does not return until its
    // dialog is answered; the steps run while it waits. The offered name "pepe" is overwritten
    // with "ana". The ASSERTs leave only LogIn when they fail, not the test that called it.
    kit::testing::Script script;
    HWND box = nullptr;
    WaitForBox(script, IDC_TRAZMEN_CAMPO2, box);
    script.Do("fill in", [&] {
      kit::testing::SetControlText(box, IDC_TRAZMEN_CAMPO1, "ana");
      kit::testing::SetControlText(box, IDC_TRAZMEN_CAMPO2, "secreta");
    });
    PressIn(script, box, IDC_TRAZMEN_BOTON1);
    script.Start();
    ASSERT_TRUE(services::TRAZMEN_LOGIN("pepe"));
    ASSERT_TRUE(script.Finished());
  }

  std::string answer_;
  std::string record_;
};

TEST_F(TrazmenTest, LoginThroughTheDialogAndNoDialogWithAValidSession) {
  Answer("EIConnect|0|SESION0001|OK\n");
  std::string shownName;
  {
    kit::testing::Script script;
    HWND box = nullptr;
    WaitForBox(script, IDC_TRAZMEN_CAMPO2, box);
    script.Do("read and fill in", [&] {
      shownName = kit::testing::ControlText(box, IDC_TRAZMEN_CAMPO1);
      kit::testing::SetControlText(box, IDC_TRAZMEN_CAMPO1, "");
    });
    PressIn(script, box, IDC_TRAZMEN_BOTON1);  // refused: the name is empty
    // No new wait here: the refused press leaves the same dialog open, so `box` is still valid for
    // the second attempt.
    script.Do("fill in", [&] {
      kit::testing::SetControlText(box, IDC_TRAZMEN_CAMPO1, "ana");
      kit::testing::SetControlText(box, IDC_TRAZMEN_CAMPO2, "secreta");
    });
    PressIn(script, box, IDC_TRAZMEN_BOTON1);
    script.Start();
    EXPECT_EQ(xb::Functions().Call("TRAZMEN_LOGIN", {xb::Value("pepe")}), xb::Value(true));
    ASSERT_TRUE(script.Finished());
  }
  EXPECT_EQ(shownName, "pepe");
  services::EInforma* client = services::TrazmenClient();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->E_cGetLoginName(), "ana");
  EXPECT_EQ(client->E_cGetLoginPassword(), "secreta");
  EXPECT_TRUE(client->E_ValidSession());
  EXPECT_EQ(Lines(record_), std::vector<std::string>{"EIConnect|ana|secreta"});

  // This script is expected to stay unfinished. Were a dialog to open, it would press
  // IDC_TRAZMEN_BOTON2 there, so the test would fail on Finished() instead of waiting in the box.
  kit::testing::Script none;
  HWND box = nullptr;
  WaitForBox(none, IDC_TRAZMEN_BOTON2, box);
  PressIn(none, box, IDC_TRAZMEN_BOTON2);
  none.Start();
  EXPECT_TRUE(services::TRAZMEN_LOGIN("ana"));
  EXPECT_FALSE(none.Finished()) << "a valid session shows no dialog";
  EXPECT_EQ(Lines(record_).size(), 1u);
}

// One refused connect leads through three boxes in a fixed order: the login, the session-expired
// box, then the error box. The script must answer all three before TRAZMEN_LOGIN can return false.
// The answer's FAC_SGC_1001 appears to the user as "Usuario bloqueado."
TEST_F(TrazmenTest, RefusedLoginShowsTheErrorAndTheSessionExpiredBoxes) {
  Answer("EIConnect|1|zz|FAC_SGC_1001\n");
  std::vector<std::string> error;
  kit::testing::Script script;
  HWND box = nullptr;
  WaitForBox(script, IDC_TRAZMEN_CAMPO2, box);
  script.Do("fill in", [&] { kit::testing::SetControlText(box, IDC_TRAZMEN_CAMPO1, "ana"); });
  PressIn(script, box, IDC_TRAZMEN_BOTON1);
  HWND expired = nullptr;
  WaitForBox(script, IDC_TRAZMEN_BOTON1, expired);  // the session-expired box: one button
  PressIn(script, expired, IDC_TRAZMEN_BOTON1);
  HWND failed = nullptr;
  WaitForBox(script, IDC_TRAZMEN_TEXTO3, failed);
  script.Do("read the error box", [&] {
    for (int id :
         {IDC_TRAZMEN_TEXTO1, IDC_TRAZMEN_TEXTO2, IDC_TRAZMEN_TEXTO3, IDC_TRAZMEN_BOTON2}) {
      error.push_back(kit::testing::ControlText(failed, id));
    }
    error.push_back(IsWindowVisible(GetDlgItem(failed, IDC_TRAZMEN_BOTON3)) ? "visible" : "hidden");
  });
  PressIn(script, failed, IDC_TRAZMEN_BOTON2);
  script.Start();
  EXPECT_FALSE(services::TRAZMEN_LOGIN());
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(error,
            (std::vector<std::string>{"Usuario bloqueado.", "No se ha podido realizar la conexión.",
                                      "", "&Salir", "hidden"}));
  EXPECT_FALSE(services::TrazmenClient()->E_ValidSession());
}

// The purchase makes two library calls with a box between them: the cost is asked, the box shows
// it, and the data are fetched only on IDC_TRAZMEN_BOTON1. From the EICost line the box takes
// "Fiscales", "1.50 " and "10.00 ", trailing spaces kept; the name "ana" comes from the login.
TEST_F(TrazmenTest, PurchaseOfFiscalDataThroughTheConfirmationBox) {
  Answer(
      "EIConnect|0|SESION0001|OK\n"
      "EICost|0|OK|Empresa|x|10.00 |2|Fiscales|1.50 \n"
      "EIFiscalData|0|B12345678|EMPRESA DE PRUEBA SL|C/ Mayor 1|Madrid|28001|Madrid|Comercio|"
      "910000000|910000001|info@prueba.test\n");
  LogIn();
  std::vector<std::string> fields;
  kit::testing::Script script;
  HWND box = nullptr;
  WaitForBox(script, IDC_TRAZMEN_CAMPO5, box);
  script.Do("read the confirmation", [&] {
    for (int id : {IDC_TRAZMEN_CAMPO1, IDC_TRAZMEN_CAMPO2, IDC_TRAZMEN_CAMPO3, IDC_TRAZMEN_CAMPO4,
                   IDC_TRAZMEN_CAMPO5, IDC_TRAZMEN_TIPO}) {
      fields.push_back(kit::testing::ControlText(box, id));
    }
  });
  PressIn(script, box, IDC_TRAZMEN_BOTON1);
  script.Start();
  bool ok = false;
  const std::optional<services::TrazmenPurchase> bought =
      services::TRAZMEN_PETICIONCOSTE(1, "B12345678", ok);
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(fields, (std::vector<std::string>{"ana", "Fiscales", "1.50 ", "10.00 ",
                                              "Consumo de Saldo Euros", "Integración de datos"}));
  EXPECT_TRUE(ok);
  ASSERT_TRUE(bought.has_value());
  // The EIFiscalData line has ten fields after its 0, and they arrive in the same order: index 1
  // is the second of them, the company name, and index 9 the last. The labels run parallel to the
  // values, ten of each.
  ASSERT_EQ(bought->values.size(), 10u);
  EXPECT_EQ(bought->values[1], "EMPRESA DE PRUEBA SL");
  EXPECT_EQ(bought->values[9], "info@prueba.test");
  ASSERT_EQ(bought->labels.size(), 10u);
  EXPECT_EQ(bought->labels[0], "Etiqueta 1");
  EXPECT_EQ(Lines(record_),
            (std::vector<std::string>{"EIConnect|ana|secreta",
                                      "EICost|SESION0001|XML_ETIQUETA_EMPRESA|B12345678",
                                      "EIFiscalData|SESION0001|B12345678"}));

  // Cancelled: nothing bought.
  kit::testing::Script cancel;
  HWND again = nullptr;
  WaitForBox(cancel, IDC_TRAZMEN_CAMPO5, again);
  PressIn(cancel, again, IDC_TRAZMEN_BOTON2);
  cancel.Start();
  // `ok` is still true from the first purchase, so the check after this call shows that a
  // cancelled one sets it to false.
  EXPECT_FALSE(services::TRAZMEN_PETICIONCOSTE(1, "B12345678", ok).has_value());
  EXPECT_FALSE(ok);
  ASSERT_TRUE(cancel.Finished());
  // Three lines from before plus one: a completed purchase adds two, so the data call was not
  // made.
  EXPECT_EQ(Lines(record_).size(), 4u);
}

TEST_F(TrazmenTest, RiskBoxPerRating) {
  // `text` says whether the level brings an explanatory text. A rating outside "0" to "2", here
  // "7", takes the red light like "2" but has its own title and level and no text.
  const struct {
    std::string rating, light, title, level;
    bool text;
  } cases[] = {
      {"0", "TRAZMEN_SEMAFORO_VERDE", "Evaluación de Riesgo", "RIESGO BAJO", true},
      {"1", "TRAZMEN_SEMAFORO_AMARILLO", "Evaluación de Riesgo", "RIESGO MODERADO", true},
      {"2", "TRAZMEN_SEMAFORO_ROJO", "Evaluación de Riesgo", "RIESGO ELEVADO", true},
      {"7", "TRAZMEN_SEMAFORO_ROJO", "Evaluación de Riesgo : <desconocida>", "RIESGO NO COMPROBADO",
       false},
  };
  for (const auto& c : cases) {
    const services::RiskLevel level = services::RiskLevelOf(c.rating);
    EXPECT_EQ(level.light, c.light) << c.rating;
    EXPECT_EQ(level.title, c.title) << c.rating;
    EXPECT_EQ(level.level, c.level) << c.rating;
    EXPECT_EQ(!level.text.empty(), c.text) << c.rating;
    // The program carries each light it names.
    const HBITMAP light = LoadBitmapA(GetModuleHandleA(nullptr), level.light.c_str());
    EXPECT_NE(light, nullptr) << level.light;
    if (light) DeleteObject(light);
  }

  // Bought with the box shown: the rating read up to its zero byte, and the box's texts.
  Answer(
      "EIConnect|0|SESION0001|OK\n"
      "EICost|0|OK|Riesgo|x|10.00 |1|Riesgo|2.00 \n"
      "EIRisk|0|1\n");
  LogIn();
  std::vector<std::string> texts;
  kit::testing::Script script;
  HWND confirm = nullptr;
  WaitForBox(script, IDC_TRAZMEN_CAMPO5, confirm);
  PressIn(script, confirm, IDC_TRAZMEN_BOTON1);
  HWND risk = nullptr;
  WaitForBox(script, IDC_TRAZMEN_SEMAFORO, risk);
  bool pictures = false;
  script.Do("read the risk box", [&] {
    for (int id : {IDC_TRAZMEN_TEXTO1, IDC_TRAZMEN_TEXTO2}) {
      texts.push_back(kit::testing::ControlText(risk, id));
    }
    // The service's picture and the light are shown.
    pictures = SendDlgItemMessageA(risk, IDC_TRAZMEN_LOGO, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0 &&
               SendDlgItemMessageA(risk, IDC_TRAZMEN_SEMAFORO, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
  });
  PressIn(script, risk, IDC_TRAZMEN_BOTON2);
  script.Start();
  bool ok = false;
  // The last argument asks for the risk box after the purchase. The "1" in the EIRisk line is
  // returned as the rating and shows as "RIESGO MODERADO", as in the table above.
  const auto bought = services::TRAZMEN_PETICIONCOSTE(2, "B12345678", ok, true);
  ASSERT_TRUE(script.Finished());
  ASSERT_TRUE(bought.has_value());
  EXPECT_TRUE(ok);
  EXPECT_EQ(bought->rating, "1");
  EXPECT_TRUE(pictures);
  EXPECT_EQ(texts, (std::vector<std::string>{"Evaluación de Riesgo", "RIESGO MODERADO"}));
}

// Here the connect succeeds and the cost call is the one refused, so the boxes come before any
// confirmation. FAC_SGC_1019 ends the session in the client and reads "Sesión caducada." in its
// result message.
TEST_F(TrazmenTest, ExpiredSessionAsksForTheLoginAgain) {
  Answer(
      "EIConnect|0|SESION0001|OK\n"
      "EICost|1|FAC_SGC_1019|x\n");
  LogIn();
  kit::testing::Script script;
  HWND expired = nullptr;
  WaitForBox(script, IDC_TRAZMEN_BOTON1, expired);
  // The confirmation box holds IDC_TRAZMEN_BOTON1 as well, but also IDC_TRAZMEN_BOTON2; the
  // missing second button shows that this is the session-expired box.
  script.Do("only one button",
            [&] { EXPECT_EQ(GetDlgItem(expired, IDC_TRAZMEN_BOTON2), nullptr); });
  PressIn(script, expired, IDC_TRAZMEN_BOTON1);
  HWND failed = nullptr;
  WaitForBox(script, IDC_TRAZMEN_TEXTO3, failed);
  PressIn(script, failed, IDC_TRAZMEN_BOTON2);
  script.Start();
  // Starts as true so that the check below proves the refused call wrote false.
  bool ok = true;
  EXPECT_FALSE(services::TRAZMEN_PETICIONCOSTE(2, "B1", ok).has_value());
  EXPECT_FALSE(ok);
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(services::TrazmenClient()->E_GetResultMsg(), "Sesión caducada.");
  EXPECT_FALSE(services::TrazmenClient()->E_ValidSession());
  LogIn();  // the login dialog again
}

// The service's pages through the management panel, on the hosts of the settings file; a search
// the service refuses ends in the error box.
TEST_F(TrazmenTest, ServicePagesThroughThePanelAndARefusedSearch) {
  const std::string ini = folder_ / "Actualiza.ini";
  std::ofstream(ini) << "[Ajustes]\r\nWebContratoTrazmen=https://contrato.test/\r\n"
                        "WebTrazmen=\r\n";
  base::UseProgramSettingsFile(ini);
  services::APPHWND(nullptr);
  services::QZCCHWND(nullptr);
  {
    services_test::PanelDouble panel(folder_.path());
    xb::Functions().Call("TRAZMEN_LANZAREGISTRO", {});
    xb::Functions().Call("TRAZMEN_LANZABUSCADOR", {});  // no host: nothing
    // Up to 50 rounds of 20 ms, about one second, for the first line. The further 100 ms give a
    // second line time to arrive, so the size of 1 also shows that the empty WebTrazmen host sent
    // nothing.
    for (int i = 0; i < 50 && panel.Log().empty(); ++i) kit::testing::Pump(20);
    kit::testing::Pump(100);
    const std::vector<std::string> log = panel.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(
        log[0].starts_with("1002 516 url=https://contrato.test/servlet/app/portal/QZ/prod/"
                           "ALTA_CONTRATO_SELECCION_CONTRATO flag=0"))
        << log[0];
  }
  base::UseProgramSettingsFile(std::nullopt);
  services::QZCCHWND(nullptr);
  services::ClearAppHwnd();

  Answer("EIConnect|0|SESION0001|OK\nEISearchName|3|3\n");
  LogIn();
  std::string message;
  kit::testing::Script script;
  HWND failed = nullptr;
  WaitForBox(script, IDC_TRAZMEN_TEXTO3, failed);
  script.Do("read", [&] { message = kit::testing::ControlText(failed, IDC_TRAZMEN_TEXTO1); });
  PressIn(script, failed, IDC_TRAZMEN_BOTON2);
  script.Start();
  services::TRAZMEN_BUSQUEDARAZONSOCIAL("EMPRESA DE PRUEBA", "28");
  ASSERT_TRUE(script.Finished());
  EXPECT_EQ(message, "Error en la Conexión internet.");
  EXPECT_TRUE(services::TrazmenClient()->E_ValidSession());  // a failed search keeps the session
  EXPECT_EQ(Lines(record_).back(), "EISearchName|SESION0001|EMPRESA DE PRUEBA|28");
}

TEST_F(TrazmenTest, ProgressBoxStepsEverySecondAndWrapsAfterTen) {
  // The position counts 1 to 10 and starts over at 1; 0 is only the position before the first
  // step.
  const struct { double from, next; } steps[] = {{0, 1}, {1, 2}, {9, 10}, {10, 1}};
  for (const auto& s : steps) EXPECT_EQ(services::NextProgressStep(s.from), s.next) << s.from;

  services::EInforma client;
  client.ShowProgress("Obteniendo información, espere...");
  // Kept in a variable because ProgressWindow() is null after HideProgress, and the old handle is
  // needed to check that the window was destroyed.
  const HWND box = client.ProgressWindow();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_EQ(kit::testing::WindowText(box), services::kTrazmenTitle);
  EXPECT_EQ(kit::testing::ControlText(box, IDC_TRAZMEN_TEXTO1),
            "Obteniendo información, espere...");
  EXPECT_EQ(kit::testing::ControlText(box, IDC_TRAZMEN_TEXTO2), "Espere, por favor...");
  EXPECT_EQ(client.ProgressPosition(), 0);
  // 1150 ms is past the first one-second step and well short of the second at 2000 ms, so the
  // position must be exactly 1.
  kit::testing::Pump(1150);
  EXPECT_EQ(client.ProgressPosition(), 1);
  client.HideProgress();
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(client.ProgressWindow(), nullptr);
}

}  // namespace
