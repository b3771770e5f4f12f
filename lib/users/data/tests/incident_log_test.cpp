#include "users/incident_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "users/user_tables.h"
#include "users/testing/users_tables_test.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"

namespace users {
namespace {

using testing::FixedClock;
using testing::FixedMachineNames;

class IncidentLogTest : public testing::UsersTablesTest {
 protected:
  IncidentLogTest() {
    EXPECT_TRUE(QZW_CREAUSUARIOS(true));
    DESACTIVAPUESTAENMARCHA();
  }
  ~IncidentLogTest() override { DESACTIVAPUESTAENMARCHA(); }

  // Every record of the log as "CODIGO|NOMBRE|USERNAME|MACHNAME|HORA|FECHA|MOTIVO|FLAG|CCODEMP",
  // trimmed, in natural order.
  std::vector<std::string> LogRows() {
    std::vector<std::string> rows;
    xb::WorkArea& log = Open("IncAcc");
    for (uint32_t recno = 1; recno <= log.RecCount(); ++recno) {
      log.GoTo(recno);
      std::string row;
      for (int pos = 1; pos <= log.FCount(); ++pos) {
        const xb::Value value = log.FieldGet(pos);
        if (pos > 1) row += "|";
        if (value.IsDate()) {
          row += xb::DToS(value.AsDate());
        } else if (value.IsNumber()) {
          row += std::to_string(static_cast<int>(value.AsNumber()));
        } else {
          row += xb::RTrim(value.TextOr());
        }
      }
      rows.push_back(row);
    }
    log.Close();
    return rows;
  }

  FixedMachineNames names_{"ana", "CAJA-1"};
  FixedClock clock_{{xb::MakeDate(2026, 3, 9), 8, 5, 7}};
};

// Every kind writes its text and flag, with the names, date and time of its seams; a user's first
// access writes the marker before it and raises the first-access flag, the second access does not;
// failures and cancels never write the marker; a user not in the users table gets one blank as
// company.
TEST_F(IncidentLogTest, EveryKindWithItsTextFlagAndTheFirstAccessMarker) {
  {
    xb::WorkArea& users = Open("Usuarios");
    users.GoTo(1);
    users.FieldPut(users.FieldPos("ULTEMPRESA"), xb::Value("007"));
    users.Close();
  }
  ASSERT_TRUE(REGINCACCESO("00", "Supervisor", kIncAttempts, 2));
  ASSERT_TRUE(REGINCACCESO("00", "Supervisor", kIncCancel));
  EXPECT_FALSE(ACTIVADAPUESTAENMARCHA());
  ASSERT_TRUE(REGINCACCESO("00", "Supervisor", kIncAccess));
  EXPECT_TRUE(ACTIVADAPUESTAENMARCHA());
  EXPECT_EQ(DESACTIVAPUESTAENMARCHA(), 0);
  clock_.now_ = {xb::MakeDate(2026, 3, 10), 17, 30, 0};
  ASSERT_TRUE(REGINCACCESO("00", "Supervisor", kIncAccess));
  EXPECT_FALSE(ACTIVADAPUESTAENMARCHA());
  ASSERT_TRUE(REGINCACCESO("05", "Luis", kIncAttempts));
  ASSERT_TRUE(REGINCACCESO("05", "Luis", kIncDisable, 3));
  ASSERT_TRUE(REGINCACCESO("05", "Luis", kIncWrongAnswer));
  ASSERT_TRUE(REGINCACCESO("05", "Luis", kIncExpired));

  const std::string who = "ana|CAJA-1|";
  EXPECT_EQ(
      LogRows(),
      (std::vector<std::string>{
          "00|Supervisor|" + who +
              "08:05:07|20260309|Acc. incorrecto. Clave errónea, Intento nº 2|2|007",
          "00|Supervisor|" + who + "08:05:07|20260309|Acceso cancelado por el usuario..|3|007",
          "00|Supervisor|" + who + "08:05:07|20260309|PUESTAENMARCHA|4|007",
          "00|Supervisor|" + who + "08:05:07|20260309|Acceso correcto.|1|007",
          "00|Supervisor|" + who + "17:30:00|20260310|Acceso correcto.|1|007",
          "05|Luis|" + who +
              "17:30:00|20260310|Acc. incorrecto. Superado nº máximo de intentos.|2|",
          "05|Luis|" + who +
              "17:30:00|20260310|Acc. incorrecto. Usuario deshabilitado temporalmente|2|",
          "05|Luis|" + who +
              "17:30:00|20260310|Acc. incorrecto. Respuesta incorrecta a pregunta de control|2|",
          "05|Luis|" + who + "17:30:00|20260310|Acc. incorrecto. Contraseña caducada|2|"}));
  EXPECT_EQ(Field("IncAcc", 6, "CCODEMP").AsText(), "   ");
}

// The log and its two tags are made when missing; a deleted index is rebuilt by the next incident.
TEST_F(IncidentLogTest, TheTableAndItsTagsAreMadeAndRebuilt) {
  ASSERT_TRUE(LCHECKINCACCTABLES());
  const std::string live = ".NOT. DELETED()";
  const std::vector<std::string> tags{"INC_FECHA|DToS( FECHA )|" + live,
                                      "INC_CODIGO|CODIGO|" + live};
  EXPECT_EQ(Tags("IncAcc"), tags);
  ASSERT_TRUE(REGINCACCESO("00", "Supervisor", kIncCancel));
  ASSERT_TRUE(xb::EraseFile(folder_ / "IncAcc.cdx"));
  ASSERT_TRUE(REGINCACCESO("00", "Supervisor", kIncCancel));
  EXPECT_EQ(Tags("IncAcc"), tags);
  EXPECT_EQ(Records("IncAcc"), 2u);
}

// The default user of the login: the newest successful access on this computer; failures, cancels,
// markers and other computers' accesses are passed over; none gives the Supervisor.
TEST_F(IncidentLogTest, LastLoginUserIsTheNewestAccessOnThisComputer) {
  EXPECT_EQ(ALASTLOGINUSER(), (std::pair<std::string, std::string>{"00", "Supervisor"}));
  REGINCACCESO("05", "Luis", kIncAccess);
  REGINCACCESO("07", "Marta", kIncAccess);
  names_.computer_ = "OFICINA";
  REGINCACCESO("09", "Pedro", kIncAccess);
  names_.computer_ = "CAJA-1";
  REGINCACCESO("09", "Pedro", kIncAttempts, 1);
  REGINCACCESO("09", "Pedro", kIncCancel);
  EXPECT_EQ(ALASTLOGINUSER(), (std::pair<std::string, std::string>{"07", "Marta"}));
  names_.computer_ = "OFICINA";
  EXPECT_EQ(ALASTLOGINUSER(), (std::pair<std::string, std::string>{"09", "Pedro"}));
  names_.computer_ = "OTRO";
  EXPECT_EQ(ALASTLOGINUSER(), (std::pair<std::string, std::string>{"00", "Supervisor"}));

  const xb::Value by_name = xb::Functions().Call("ALASTLOGINUSER", {});
  ASSERT_TRUE(by_name.IsArray());
}

}  // namespace
}  // namespace users
