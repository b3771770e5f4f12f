/*
 * Exercises the login rules on real user tables, with every dialog answered from a script. A test
 * prepares a user record, queues box answers and password definitions, runs LCHECKIN on the open
 * record, and then compares the boxes shown, the incidents logged, the stored fields and the
 * logged-in user. The later tests call the password checks and the scrambled comparisons directly.
 * Login state and the Supervisor's failure count live outside the fixture, so they have to be
 * reset around the tests, and a work area has to be closed before the same table is opened again.
 */
#include "users/login_rules.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/scramblers.h"
#include "users/incident_log.h"
#include "users/password_scrambler.h"
#include "users/user_look.h"
#include "users/testing/users_tables_test.h"
#include "xbase/date_functions.h"

namespace users {
namespace {

using testing::FixedMachineNames;
using testing::kTestKey;

// The dialogs, scripted: each definition offered in turn until one passes the dialog's checks
// (none left: cancelled); each control answer typed in turn until one is right.
class ScriptedPort final : public LoginPort {
 public:
  // The request is recorded once per dialog, however many definitions are tried in it. A dialog
  // that refuses "corta" and then takes "nuevaClave1" therefore counts as one request.
  std::optional<PasswordValues> DefinePassword(const PasswordRequest& request,
                                               const PasswordChecks& checks) override {
    requests.push_back(request);
    while (!definitions.empty()) {
      const PasswordValues values = definitions.front();
      definitions.pop_front();
      // accept returns the number of the offending field, or nothing when the values pass, so an
      // empty result is the success case.
      if (!checks.accept(values)) return values;
    }
    return std::nullopt;
  }
  // Only the question is recorded here. Each wrong answer reaches the login rules through the
  // right callback, which is where failures are counted, logged and waited for.
  bool AnswerControlQuestion(const std::string& question,
                             const std::function<bool(const std::string&)>& right) override {
    questions.push_back(question);
    while (!answers.empty()) {
      const std::string typed = answers.front();
      answers.pop_front();
      if (right(typed)) return true;
    }
    return false;
  }
  std::optional<std::pair<std::string, std::string>> DefineControlQuestion() override {
    // Counts cancelled dialogs too; control_question left unset means that the user cancelled.
    ++question_definitions;
    return control_question;
  }

  std::deque<PasswordValues> definitions;
  std::deque<std::string> answers;
  std::optional<std::pair<std::string, std::string>> control_question;
  std::vector<PasswordRequest> requests;
  std::vector<std::string> questions;
  int question_definitions = 0;
};

// Fills password and confirmation alike, so the dialog can refuse these values only for the old
// password, the length or the control question, which stays empty.
PasswordValues NewPassword(const std::string& password, const std::string& old = "") {
  return {old, password, password, "", ""};
}

// One login attempt by user "01". Fields named in record replace or extend the defaults of
// AddUser, and after lists only the fields worth checking, so a field left out of it is not
// compared.
struct Case {
  const char* name;
  std::map<std::string, xb::Value> record;  // fields of user "01" (password "secreto12")
  const char* typed;
  // Queued for the message boxes in order: 1 says yes and 2 says no.
  std::vector<int> box_answers;
  std::vector<PasswordValues> definitions;
  bool in;                         // LCHECKIN's answer
  std::vector<std::string> boxes;  // the texts shown, in order
  std::vector<std::string> log;    // MOTIVO of each incident written
  int attempts;
  std::map<std::string, xb::Value> after;  // fields of the record afterwards
  // Number of password dialogs opened, not of definitions tried in them.
  int definitions_asked = 0;
};

class LoginRulesTest : public testing::UsersTablesTest {
 protected:
  // The tables have to exist before a test adds users to them. The failure count and the user's
  // look are cleared here and again in the destructor, because they are not members and would
  // carry over into the next test.
  LoginRulesTest() {
    MakeFonts();
    EXPECT_TRUE(QZW_CREAUSUARIOS(true));
    ResetSupervisorFailures();
    ClearUserLook();
  }
  ~LoginRulesTest() override {
    ResetSupervisorFailures();
    ClearUserLook();
    base::CCODUSER("00");
  }

  // Adds user "01" Ana (group "001", password "secreto12", 3 tries, enabled) with the fields given.
  void AddUser(const std::map<std::string, xb::Value>& fields) {
    xb::WorkArea& users = Open("Usuarios");
    users.AppendBlank();
    std::map<std::string, xb::Value> all{
        {"CCODIGO", xb::Value("01")},       {"CNOMBRE", xb::Value("Ana")},
        {"CCLAVE", Scrambled("secreto12")}, {"GRUPO", xb::Value("001")},
        {"ESTADO", xb::Value("1")},         {"TRY", xb::Value(3)},
        {"DFECHA", xb::Value(xb::Today())}, {"DIASVIGEN", xb::Value(30)},
        {"PREAVISO", xb::Value(7)}};
    // The given fields win over the defaults, and a name without a default, such as CHGPASS, is
    // added to the set.
    for (const auto& [name, value] : fields) all[name] = value;
    for (const auto& [name, value] : all) {
      // A failed ASSERT returns from AddUser only; the calling test goes on.
      ASSERT_TRUE(users.FieldPut(users.FieldPos(name), value)) << name;
    }
    users.Close();
  }

  // The users table opened shared as the login's view has it, on the user's record.
  xb::WorkArea& UsersOn(const std::string& code) {
    EXPECT_TRUE(
        xb::Areas().Use(folder_ / "Usuarios.dbf", true, {.alias = "Usuarios", .shared = true}));
    xb::WorkArea& users = xb::Areas().Current();
    // Seek works on the order in focus, so the order is chosen before the code is looked up.
    xb::OrderSetFocus(users, 1);
    EXPECT_TRUE(users.Seek(xb::Value(code)));
    return users;
  }

  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const kit::BoxRequest& box : boxes_.shown()) texts.push_back(box.text);
    return texts;
  }

  // Opens the table under the same alias as UsersOn and closes it again, so a test calls it only
  // after closing its own users area. The value is fetched before the close.
  xb::Value UserField(const std::string& code, const std::string& field) {
    xb::WorkArea& users = UsersOn(code);
    xb::Value value = users.FieldGet(users.FieldPos(field));
    users.Close();
    return value;
  }

  FixedMachineNames names_{"ana", "CAJA-1"};
  base::testing::SteppingTicks ticks_{100};
  ScriptedPort port_;
};

const std::string kTwoChances =
    "La contraseña es incorrecta, vuélvalo a intentar. Tiene dos oportunidades más.";
const std::string kOneChance =
    "La contraseña es incorrecta, vuélvalo a intentar. Tiene una oportunidad más.";
const std::string kDisabled =
    "Usuario deshabilitado temporalmente, póngase en contacto con el Supervisor";
const std::string kActive = "El usuario está activo. ¿Desea liberarlo?";
const std::string kNoPassword =
    "Usuario sin contraseña definida o ésta no es válida. Debe definir una nueva contraseña.";

// Counts back from today to set DFECHA, the start of the validity period. With DIASVIGEN 30 and
// PREAVISO 7, 30 days back is already expired, 25 leaves 5 days and brings the warning, and 22
// leaves 8 days, so nothing is asked.
xb::Value Days(int back) { return xb::Value(xb::Today() - back); }

// The rules of a normal user, one case per path: the typed password is always compared before a
// forced change, the expiry question or the release of an active user; the record and the log
// show each outcome.
TEST_F(LoginRulesTest, NormalUserRules) {
  // The attempt number follows from TRY, which counts down from 3: a wrong password at TRY 3 is
  // attempt 1 and leaves 2, at TRY 2 it is attempt 2 and leaves 1, at TRY 1 it is attempt 3,
  // leaves 0 and sets ESTADO to "2". That last failure writes two incidents but shows one box. A
  // cancelled change or a refused release keeps the user out without using up a try.
  const std::vector<Case> cases{
      {"right password",
       {},
       "secreto12",
       {},
       {},
       true,
       {},
       {},
       0,
       {{"LACTIVO", xb::Value(true)}, {"TRY", xb::Value(3)}}},
      {"first wrong password",
       {},
       "secreto13",
       {},
       {},
       false,
       {kTwoChances},
       {"Acc. incorrecto. Clave errónea, Intento nº 1"},
       1,
       {{"TRY", xb::Value(2)}, {"ESTADO", xb::Value("1")}}},
      {"second wrong password",
       {{"TRY", xb::Value(2)}},
       "x",
       {},
       {},
       false,
       {kOneChance},
       {"Acc. incorrecto. Clave errónea, Intento nº 2"},
       2,
       {{"TRY", xb::Value(1)}}},
      {"third wrong password disables",
       {{"TRY", xb::Value(1)}},
       "",
       {},
       {},
       false,
       {kDisabled},
       {"Acc. incorrecto. Clave errónea, Intento nº 3",
        "Acc. incorrecto. Usuario deshabilitado temporalmente"},
       3,
       {{"TRY", xb::Value(0)}, {"ESTADO", xb::Value("2")}, {"LACTIVO", xb::Value(false)}}},
      {"disabled never reaches the password",
       {{"ESTADO", xb::Value("2")}},
       "secreto12",
       {},
       {},
       false,
       {kDisabled},
       {"Acc. incorrecto. Usuario deshabilitado temporalmente"},
       0,
       {{"LACTIVO", xb::Value(false)}}},
      {"forced change after the right password",
       {{"CHGPASS", xb::Value(true)}},
       "secreto12",
       {},
       {NewPassword("corta", "secreto12"), NewPassword("nuevaClave1", "secreto12")},
       true,
       {"La contraseña debe contener al menos 8 caracteres."},
       {},
       0,
       {{"CCLAVE", Scrambled("nuevaClave1")},
        {"CHGPASS", xb::Value(false)},
        {"LACTIVO", xb::Value(true)}},
       1},
      {"forced change with a wrong password is a failure",
       {{"CHGPASS", xb::Value(true)}},
       "otra",
       {},
       {NewPassword("nuevaClave1")},
       false,
       {kTwoChances},
       {"Acc. incorrecto. Clave errónea, Intento nº 1"},
       1,
       {{"CCLAVE", Scrambled("secreto12")}, {"CHGPASS", xb::Value(true)}},
       0},
      {"no password: a first one is defined",
       {{"CCLAVE", Scrambled("")}},
       "",
       {},
       {NewPassword("primera123")},
       true,
       {kNoPassword},
       {},
       0,
       {{"CCLAVE", Scrambled("primera123")}, {"LACTIVO", xb::Value(true)}},
       1},
      {"first password cancelled",
       {{"CCLAVE", Scrambled("")}},
       "",
       {},
       {},
       false,
       {kNoPassword},
       {},
       0,
       {{"CCLAVE", Scrambled("")}, {"LACTIVO", xb::Value(false)}},
       1},
      {"expired, change cancelled",
       {{"CADUCAPAS", xb::Value(true)}, {"DFECHA", Days(30)}},
       "secreto12",
       {},
       {},
       false,
       {"Ha caducado su contraseña"},
       {"Acc. incorrecto. Contraseña caducada"},
       0,
       {{"LACTIVO", xb::Value(false)}},
       1},
      {"expired, changed",
       {{"CADUCAPAS", xb::Value(true)}, {"DFECHA", Days(45)}},
       "secreto12",
       {},
       {NewPassword("renovada1", "secreto12")},
       true,
       {"Ha caducado su contraseña"},
       {},
       0,
       {{"CCLAVE", Scrambled("renovada1")}, {"DFECHA", xb::Value(xb::Today())}},
       1},
      {"warning answered yes",
       {{"CADUCAPAS", xb::Value(true)}, {"DFECHA", Days(25)}},
       "secreto12",
       {1},
       {NewPassword("renovada1", "secreto12")},
       true,
       {"Su contraseña caducará el " + xb::DToC(xb::Today() + 5, "dd/mm/yy") +
        ". ¿desea cambiar ahora su contraseña ?"},
       {},
       0,
       {{"CCLAVE", Scrambled("renovada1")}},
       1},
      {"warning answered no",
       {{"CADUCAPAS", xb::Value(true)}, {"DFECHA", Days(25)}},
       "secreto12",
       {2},
       {},
       true,
       {"Su contraseña caducará el " + xb::DToC(xb::Today() + 5, "dd/mm/yy") +
        ". ¿desea cambiar ahora su contraseña ?"},
       {},
       0,
       {{"CCLAVE", Scrambled("secreto12")}, {"LACTIVO", xb::Value(true)}},
       0},
      {"before the warning nothing is asked",
       {{"CADUCAPAS", xb::Value(true)}, {"DFECHA", Days(22)}},
       "secreto12",
       {},
       {},
       true,
       {},
       {},
       0,
       {{"LACTIVO", xb::Value(true)}},
       0},
      {"active user released",
       {{"LACTIVO", xb::Value(true)}},
       "secreto12",
       {1},
       {},
       true,
       {kActive},
       {},
       0,
       {{"LACTIVO", xb::Value(true)}}},
      {"active user kept",
       {{"LACTIVO", xb::Value(true)}},
       "secreto12",
       {2},
       {},
       false,
       {kActive},
       {},
       0,
       {{"LACTIVO", xb::Value(true)}}},
      {"active user with a wrong password is never asked",
       {{"LACTIVO", xb::Value(true)}},
       "mala",
       {},
       {},
       false,
       {kTwoChances},
       {"Acc. incorrecto. Clave errónea, Intento nº 1"},
       1,
       {{"LACTIVO", xb::Value(true)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tables may still be open from the previous case, so they are closed before their files
    // are erased and created again.
    xb::Areas().CloseAll();
    // A fresh start folder for each case.
    for (const char* file : {"Usuarios.dbf", "Usuarios.cdx", "IncAcc.dbf", "IncAcc.cdx",
                             "GrpUser.dbf", "GrpUser.cdx", "ColorW.dbf", "ColorW.cdx"}) {
      (void)xb::EraseFile(folder_ / file);
    }
    ASSERT_TRUE(QZW_CREAUSUARIOS(true));
    AddUser(c.record);
    // The previous case may have logged the user in, and the checks on code and name below expect
    // "00" and "Inactivo" after a refusal.
    ResetLoginState();
    // Boxes and port are emptied before the new script is queued; otherwise unused answers and
    // recorded texts of one case would leak into the next.
    boxes_ = {};
    for (int answer : c.box_answers) boxes_.Answer(answer);
    port_ = {};
    for (const PasswordValues& v : c.definitions) port_.definitions.push_back(v);

    int attempts = 0;
    xb::WorkArea& users = UsersOn("01");
    const bool in = LCHECKIN(port_, users, attempts, c.typed);
    // Closed before the checks, since UserField opens the same table under the same alias.
    users.Close();
    EXPECT_EQ(in, c.in);
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(Motives(), c.log);
    EXPECT_EQ(static_cast<int>(port_.requests.size()), c.definitions_asked);
    // A refused login has to leave the state as if nobody had tried.
    EXPECT_EQ(CCODUSUARIO(), c.in ? "01" : "00");
    EXPECT_EQ(CUSUARIO(), c.in ? "Ana" : "Inactivo");
    for (const auto& [field, value] : c.after) {
      EXPECT_EQ(UserField("01", field), value) << field;
    }
    // A normal user gets the plain dialog, in mode 1 and without the control question, whatever
    // led to the change.
    for (const PasswordRequest& request : port_.requests) {
      EXPECT_FALSE(request.with_question);
      EXPECT_EQ(request.mode, 1);
    }
  }
}

// The first password is defined without asking an old one; a user with a password is asked it.
TEST_F(LoginRulesTest, OldPasswordAskedOnlyWhenThereIsOne) {
  AddUser({{"CCLAVE", Scrambled("")}});
  port_.definitions.push_back(NewPassword("primera123"));
  int attempts = 0;
  ASSERT_TRUE(LCHECKIN(port_, UsersOn("01"), attempts, ""));
  ASSERT_EQ(port_.requests.size(), 1u);
  EXPECT_FALSE(port_.requests[0].ask_old);
  // The area opened inside the LCHECKIN call was not kept, so closing all areas is how the table
  // is released before it is opened again.
  xb::Areas().CloseAll();

  // With a password and a forced change the dialog refuses a wrong old password.
  xb::WorkArea& users = UsersOn("01");
  // The table is open shared, so the record is locked before its fields are written.
  ASSERT_TRUE(users.RLock(users.RecNo()));
  users.FieldPut(users.FieldPos("CHGPASS"), xb::Value(true));
  // The login above left the user active. Without this the next one would ask about releasing him,
  // and the box list below would not match.
  users.FieldPut(users.FieldPos("LACTIVO"), xb::Value(false));
  users.Unlock();
  port_ = {};
  boxes_ = {};
  // The first definition is refused for its old password and the second passes, both within a
  // single dialog; hence one request and one box.
  port_.definitions = {NewPassword("segunda12", "equivocada"),
                       NewPassword("segunda12", "primera123")};
  ASSERT_TRUE(LCHECKIN(port_, users, attempts, "primera123"));
  ASSERT_EQ(port_.requests.size(), 1u);
  EXPECT_TRUE(port_.requests[0].ask_old);
  EXPECT_EQ(
      BoxTexts(),
      (std::vector<std::string>{"La contraseña anterior no es correcta, verifique los datos"}));
  EXPECT_EQ(users.FieldGet(users.FieldPos("CCLAVE")), Scrambled("segunda12"));
}

// The Supervisor is never disabled: the last wrong password opens the control question; wrong
// answers are logged and waited for beyond the third failure; the right one (trimmed, any case)
// leads to "Cambiar contraseña" with the question and without the old password, and in.
TEST_F(LoginRulesTest, SupervisorAnswersTheControlQuestion) {
  {
    xb::WorkArea& users = UsersOn("00");
    ASSERT_TRUE(users.RLock(users.RecNo()));
    users.FieldPut(users.FieldPos("CCLAVE"), Scrambled("jefe12345"));
    users.FieldPut(users.FieldPos("CHGPASS"), xb::Value(false));
    // With one try left, a single wrong password is enough to reach the control question.
    users.FieldPut(users.FieldPos("TRY"), xb::Value(1));
    users.FieldPut(users.FieldPos("PREGUNTA"), xb::Value("Color favorito"));
    // Stored from "Azul" while " azul " is typed later, so the match depends on trimming and on
    // ignoring case.
    users.FieldPut(users.FieldPos("RESPUESTA"), *ScrambledAnswer("Azul"));
    users.Unlock();
    users.Close();
  }
  port_.answers = {"rojo", "verde", " azul "};
  // The answer stays empty on purpose: the request says that one is stored, so the dialog accepts
  // this and the stored answer must survive.
  PasswordValues values = NewPassword("otraClave9");
  values.question = "Color favorito";  // the dialog shows the stored question
  port_.definitions.push_back(values);
  int attempts = 0;
  // Measured on the test's tick source; the difference shows how long the failures made the login
  // wait.
  const uint32_t before = ticks_.Elapsed();
  xb::WorkArea& users = UsersOn("00");
  ASSERT_TRUE(LCHECKIN(port_, users, attempts, "mala", true, true));
  // Failures: the password, then two answers; the third passes free, none waited beyond it.
  EXPECT_LT(ticks_.Elapsed() - before, 1000u);
  // One question for three typed answers: the dialog stays open until an answer is right or none
  // are left.
  EXPECT_EQ(port_.questions, (std::vector<std::string>{"Color favorito"}));
  ASSERT_EQ(port_.requests.size(), 1u);
  EXPECT_EQ(port_.requests[0].mode, 2);
  EXPECT_FALSE(port_.requests[0].ask_old);
  EXPECT_TRUE(port_.requests[0].with_question);
  EXPECT_EQ(port_.requests[0].question, "Color favorito");
  EXPECT_TRUE(port_.requests[0].answer_stored);
  EXPECT_EQ(users.FieldGet(users.FieldPos("CCLAVE")), Scrambled("otraClave9"));
  EXPECT_EQ(users.FieldGet(users.FieldPos("RESPUESTA")), xb::Value(*ScrambledAnswer("azul")))
      << "an empty answer keeps the stored one";
  EXPECT_FALSE(users.FieldGet(users.FieldPos("CHGPASS")).AsLogical());
  // The successful change gives back the three tries and leaves the user enabled, although the
  // password itself was typed wrong.
  EXPECT_EQ(users.FieldGet(users.FieldPos("TRY")).AsNumber(), 3);
  EXPECT_EQ(users.FieldGet(users.FieldPos("ESTADO")).AsText(), "1");
  users.Close();
  EXPECT_EQ(Motives(), (std::vector<std::string>{
                           "Acc. incorrecto. Clave errónea, Intento nº 3",
                           "Acc. incorrecto. Respuesta incorrecta a pregunta de control",
                           "Acc. incorrecto. Respuesta incorrecta a pregunta de control"}));
  // "00" is also the code when nobody is logged in, so it is the name in the next check that
  // proves the login.
  EXPECT_EQ(CCODUSUARIO(), "00");
  EXPECT_EQ(CUSUARIO(), "Supervisor");

  // Beyond the third failure every further one waits one second more.
  xb::Areas().CloseAll();
  port_ = {};
  port_.answers = {"a", "b", "c"};
  boxes_ = {};
  const uint32_t start = ticks_.Elapsed();
  xb::WorkArea& again = UsersOn("00");
  ASSERT_TRUE(again.RLock(again.RecNo()));
  // The successful login put TRY back to 3, so it is set to 1 again for the wrong password to open
  // the question at once.
  again.FieldPut(again.FieldPos("TRY"), xb::Value(1));
  again.FieldPut(again.FieldPos("LACTIVO"), xb::Value(false));
  again.Unlock();
  // No answer is right and the port runs out of them, which counts as cancelling. The failure
  // count has to start again from zero after the earlier success, otherwise the waits would exceed
  // the limits below.
  EXPECT_FALSE(LCHECKIN(port_, again, attempts, "mala", true, true));
  // Failures 1 (password) 2, 3, 4 (answers): only the fourth waits, one second.
  EXPECT_GE(ticks_.Elapsed() - start, 1000u);
  EXPECT_LT(ticks_.Elapsed() - start, 2000u);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Operación cancelada"}));
  // The password defined in the first half is still in force, so the cancelled attempt changed
  // nothing there.
  EXPECT_EQ(again.FieldGet(again.FieldPos("CCLAVE")), Scrambled("otraClave9"));
}

// The Supervisor without a control question defines one after the right password; cancelling it
// keeps him out.
TEST_F(LoginRulesTest, SupervisorDefinesTheControlQuestion) {
  xb::WorkArea& users = UsersOn("00");
  ASSERT_TRUE(users.RLock(users.RecNo()));
  users.FieldPut(users.FieldPos("CCLAVE"), Scrambled("jefe12345"));
  users.FieldPut(users.FieldPos("CHGPASS"), xb::Value(false));
  users.Unlock();
  int attempts = 0;
  // The password is right, but the port has no control question to offer, so the definition counts
  // as cancelled.
  EXPECT_FALSE(LCHECKIN(port_, users, attempts, "jefe12345", true, true));
  EXPECT_EQ(port_.question_definitions, 1);
  // The same open record is used for a second attempt; the only difference is that the dialog now
  // returns a pair.
  port_.control_question = std::pair<std::string, std::string>{"Ciudad", "Soria"};
  EXPECT_TRUE(LCHECKIN(port_, users, attempts, "jefe12345", true, true));
  // The question comes back padded with blanks to 200 characters, so the expected text is padded
  // too.
  EXPECT_EQ(users.FieldGet(users.FieldPos("PREGUNTA")).AsText(), xb::PadR("Ciudad", 200));
  EXPECT_TRUE(AnswerMatches("soria", users.FieldGet(users.FieldPos("RESPUESTA")).AsText()));
  // An empty answer must not pass for the stored one.
  EXPECT_FALSE(AnswerMatches("", users.FieldGet(users.FieldPos("RESPUESTA")).AsText()));
}

// The checks of the password dialog, in order, each with its message and field.
TEST_F(LoginRulesTest, PasswordDefinitionChecks) {
  const std::string stored(Scrambled("anterior1").AsText());
  struct Row {
    PasswordRequest request;
    PasswordValues values;
    // Number of the first field that fails, or nothing when all of them pass.
    std::optional<int> field;
    std::string message;
  };
  // The default request asks for the old password and has no control question.
  const PasswordRequest plain{};
  const PasswordRequest question{.with_question = true, .ask_old = false};
  // The numbers name the fields: 90 old password, 100 new one, 110 confirmation, 120 question, 130
  // answer. Question and answer share one message, so only the number tells them apart. A single
  // blank counts as an empty answer, and "abcdefg" with 7 characters falls just short of the
  // minimum of 8.
  const std::vector<Row> rows{
      {plain, {"anterior1", "abcdefgh", "abcdefgh", "", ""}, std::nullopt, ""},
      {plain,
       {"anterior2", "abcdefgh", "abcdefgh", "", ""},
       90,
       "La contraseña anterior no es correcta, verifique los datos"},
      {plain, {"anterior1", "", "", "", ""}, 100, "La contraseña en el usuario es obligatoria."},
      {plain,
       {"anterior1", "abcdefg", "abcdefg", "", ""},
       100,
       "La contraseña debe contener al menos 8 caracteres."},
      {plain,
       {"anterior1", "abcdefgh", "abcdefgH", "", ""},
       110,
       "Los dos valores indicados para la nueva contraseña no coinciden, verifique los datos."},
      {plain,
       {"anterior1", "abcdefgh", "", "", ""},
       110,
       "Los dos valores indicados para la nueva contraseña no coinciden, verifique los datos."},
      {question,
       {"", "abcdefgh", "abcdefgh", "", "x"},
       120,
       "Debe rellenar la pregunta y la respuesta"},
      {question,
       {"", "abcdefgh", "abcdefgh", "¿?", " "},
       130,
       "Debe rellenar la pregunta y la respuesta"},
      {question, {"", "abcdefgh", "abcdefgh", "¿?", "sí"}, std::nullopt, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.values.password + "/" + row.values.confirmation);
    boxes_ = {};
    EXPECT_EQ(CheckPasswordValues(row.request, row.values, stored), row.field);
    // A refusal shows exactly one box, because checking stops at the first field that fails.
    EXPECT_EQ(BoxTexts(), row.message.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{row.message});
  }
}

// The check of each field when the focus leaves it: only that field's rule runs, an empty
// confirmation is not refused yet (on accept it is), the old password is checked only when it is
// asked and there is one, and the stored answer lets the answer stay empty.
TEST_F(LoginRulesTest, PasswordFieldChecksOnLeaving) {
  const std::string stored(Scrambled("anterior1").AsText());
  // The stored value of a user without a password; with it the old password is not compared, even
  // if something was typed.
  const std::string none = *NoPassword();
  const std::string mismatch =
      "Los dos valores indicados para la nueva contraseña no coinciden, verifique los datos.";
  struct Row {
    const char* what;
    PasswordRequest request;
    PasswordValues values;
    int field;
    std::string stored_password;
    bool on_accept;
    std::string message;  // empty: the field passes
  };
  const PasswordRequest plain{};
  const PasswordRequest question{.with_question = true, .ask_old = false};
  // As for a Supervisor who has answered the control question: an answer is already stored, so the
  // field may stay empty.
  const PasswordRequest kept_answer{.with_question = true,
                                    .mode = 2,
                                    .ask_old = false,
                                    .question = "Ciudad",
                                    .answer_stored = true};
  // Other fields are often wrong on purpose, to show that they have no influence on the one being
  // left. " abcdefg " is 9 characters long but is refused as 7, so the surrounding blanks do not
  // count.
  const std::vector<Row> rows{
      {"old right", plain, {"anterior1", "", "", "", ""}, 90, stored, false, ""},
      {"old wrong",
       plain,
       {"anterior", "", "", "", ""},
       90,
       stored,
       false,
       "La contraseña anterior no es correcta, verifique los datos"},
      {"old not asked", question, {"x", "", "", "", ""}, 90, stored, false, ""},
      {"old with no password stored", plain, {"x", "", "", "", ""}, 90, none, false, ""},
      {"new empty",
       plain,
       {"", "  ", "", "", ""},
       100,
       stored,
       false,
       "La contraseña en el usuario es obligatoria."},
      {"new of 7",
       plain,
       {"", " abcdefg ", "", "", ""},
       100,
       stored,
       false,
       "La contraseña debe contener al menos 8 caracteres."},
      {"new of 8, the others wrong",
       plain,
       {"no", "abcdefgh", "zz", "", ""},
       100,
       stored,
       false,
       ""},
      {"confirmation empty on leaving",
       plain,
       {"", "abcdefgh", "", "", ""},
       110,
       stored,
       false,
       ""},
      {"confirmation empty on accept",
       plain,
       {"", "abcdefgh", "", "", ""},
       110,
       stored,
       true,
       mismatch},
      {"confirmation one letter off",
       plain,
       {"", "abcdefgh", "abcdefgH", "", ""},
       110,
       stored,
       false,
       mismatch},
      {"confirmation equal", plain, {"", "abcdefgh", "abcdefgh", "", ""}, 110, stored, false, ""},
      {"question empty",
       question,
       {"", "", "", " ", "sí"},
       120,
       none,
       false,
       "Debe rellenar la pregunta y la respuesta"},
      {"answer empty",
       question,
       {"", "", "", "¿?", ""},
       130,
       none,
       false,
       "Debe rellenar la pregunta y la respuesta"},
      {"answer kept when stored", kept_answer, {"", "", "", "Ciudad", ""}, 130, none, false, ""},
      {"no question asked", plain, {"", "", "", "", ""}, 130, stored, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    boxes_ = {};
    // Here the result is a plain yes or no, since the caller already knows the field;
    // CheckPasswordValues returns the field number instead.
    EXPECT_EQ(
        CheckPasswordField(row.request, row.values, row.stored_password, row.field, row.on_accept),
        row.message.empty());
    EXPECT_EQ(BoxTexts(), row.message.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{row.message});
  }
  // The dialog's checks carry the request and the stored password.
  const PasswordChecks checks = ChecksFor(plain, stored);
  boxes_ = {};
  EXPECT_TRUE(checks.leaving({"", "abcdefgh", "", "", ""}, 110));
  // The same empty confirmation that passed on leaving is refused on accept.
  EXPECT_EQ(checks.accept({"anterior1", "abcdefgh", "", "", ""}), 110);
  EXPECT_EQ(checks.accept({"anterior1", "abcdefgh", "abcdefgh", "", ""}), std::nullopt);
  // Three calls, one box: only the refused accept may show a message.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{mismatch});
}

// Without the password key nobody gets in and nothing is written.
TEST_F(LoginRulesTest, NoKeyNobodyGetsIn) {
  // The user is added while the key is still configured, because AddUser scrambles the password it
  // stores.
  AddUser({});
  ConfigureKey("");
  int attempts = 0;
  EXPECT_FALSE(LCHECKIN(port_, UsersOn("01"), attempts, "secreto12"));
  xb::Areas().CloseAll();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  // The message has to name the setting that is needed, but must not reveal the password that was
  // typed.
  EXPECT_NE(boxes_.shown()[0].text.find("ClaveUsuarios"), std::string::npos);
  EXPECT_EQ(boxes_.shown()[0].text.find("secreto12"), std::string::npos);
  EXPECT_FALSE(UserField("01", "LACTIVO").AsLogical());
  // The refusal is not the user's failure, so no try is used up, and the log file is not even
  // created.
  EXPECT_EQ(UserField("01", "TRY").AsNumber(), 3);
  EXPECT_FALSE(xb::FileExists(folder_ / "IncAcc.dbf"));
}

// Scrambled comparisons: exact bytes, case kept for passwords; answers trimmed and in upper case,
// an older answer stored as typed still matches.
TEST_F(LoginRulesTest, ScrambledComparisons) {
  const std::string stored(Scrambled("Secreto12").AsText());
  EXPECT_TRUE(PasswordMatches("Secreto12", stored));
  EXPECT_FALSE(PasswordMatches("secreto12", stored));
  EXPECT_FALSE(PasswordMatches("Secreto12 x", stored));
  EXPECT_TRUE(WithoutPassword(Scrambled("").AsText()));
  EXPECT_FALSE(WithoutPassword(stored));
  // Scrambled in its original mixed case and padded to 200, unlike the output of ScrambledAnswer,
  // which is in upper case.
  const std::string older = base::ENCRYPT(xb::PadR("Mi Perro", 200), kTestKey);
  EXPECT_TRUE(AnswerMatches(" Mi Perro ", older));
  // The allowance for older answers must not let a different text through.
  EXPECT_FALSE(AnswerMatches("mi gato", older));
  EXPECT_TRUE(AnswerMatches("mi perro", *ScrambledAnswer("MI PERRO ")));
  // The lengths are given explicitly because the text contains a zero byte; a comparison that
  // stopped there would take the next pair for equal as well.
  EXPECT_TRUE(SameScrambled(std::string("a\0b", 3), std::string("a\0b", 3)));
  EXPECT_FALSE(SameScrambled(std::string("a\0b", 3), std::string("a\0", 2)));
}

}  // namespace
}  // namespace users
