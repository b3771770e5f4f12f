// The fixture of the users subsystem's tests (data and screens): the start folder is the scratch
// folder, the settings file a scratch INI holding the tests' own password key (or none), the users'
// functions registered, the login state and the config flag as in a program that has not logged in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/machine_names.h"
#include "base/process_state.h"
#include "base/program_settings.h"
#include "base/scramblers.h"
#include "base/testing/base_test.h"
#include "kit/ini_file.h"
#include "users/login_state.h"
#include "users/user_tables_creation.h"
#include "users/users_functions.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users::testing {

// The tests' key: 30 characters, as the product's.
inline constexpr const char* kTestKey = "ClaveDePruebaDeLosTests1234567";

class UsersTablesTest : public base::testing::BaseTest {
 protected:
  UsersTablesTest() : previous_start_(base::CPATHSTART()), previous_reports_(base::CPATHINFORME()) {
    static const bool registered = [] {
      RegisterUsersDataFunctions(xb::Functions());
      return true;
    }();
    (void)registered;
    base::CPATHSTART(folder_.Folder());
    base::UseProgramSettingsFile(folder_ / "Actualiza.ini");
    ConfigureKey(kTestKey);
    ResetLoginState();
    LCONFIG(false);
  }
  ~UsersTablesTest() override {
    xb::Areas().CloseAll();
    base::UseProgramSettingsFile(std::nullopt);
    base::CPATHSTART(previous_start_);
    base::CPATHINFORME(previous_reports_);
    ResetLoginState();
    LCONFIG(false);
  }

  // Writes the key into the settings file; "" removes the entry.
  void ConfigureKey(const std::string& key) {
    const kit::TIni ini(folder_ / "Actualiza.ini");
    if (key.empty()) {
      ini.DelEntry("Ajustes", "ClaveUsuarios");
      ini.Set("Ajustes", "OtroAjuste", "1");  // the file and section stay
    } else {
      ASSERT_TRUE(ini.Set("Ajustes", "ClaveUsuarios", key));
    }
  }

  // The report folder is the scratch folder too, with a fonts table of these rows
  // {number, face, bold, italic, width, height, colour}.
  struct FontRow {
    int number;
    std::string face;
    bool bold = false;
    bool italic = false;
    double width = 0;
    double height = 0;
    double colour = 0;
  };
  void MakeFonts(const std::vector<FontRow>& rows = {}) {
    base::CPATHINFORME(folder_.Folder());
    const std::vector<xb::DbfFieldSpec> fields{{"NFONT", 'N', 3, 0},  {"CFACENAME", 'C', 25, 0},
                                               {"LBOLD", 'L', 1, 0},  {"LITALIC", 'L', 1, 0},
                                               {"NWIDTH", 'N', 6, 2}, {"NHEIGHT", 'N', 6, 2},
                                               {"NCOLOR", 'N', 10, 0}};
    ASSERT_TRUE(xb::DbfTable::Create(folder_ / "Fonts.dbf", fields));
    xb::WorkArea& fonts = Open("Fonts");
    for (const FontRow& row : rows) {
      ASSERT_TRUE(fonts.AppendBlank());
      fonts.FieldPut(1, xb::Value(row.number));
      fonts.FieldPut(2, xb::Value(row.face));
      fonts.FieldPut(3, xb::Value(row.bold));
      fonts.FieldPut(4, xb::Value(row.italic));
      fonts.FieldPut(5, xb::Value(row.width));
      fonts.FieldPut(6, xb::Value(row.height));
      fonts.FieldPut(7, xb::Value(row.colour));
    }
    fonts.Close();
  }

  // The menu table "Menu" of the start folder with these rows {NAME, ITEM, TIPOMENU}.
  struct MenuTableRow {
    std::string name;
    std::string item;
    int type;
  };
  void MakeMenuTable(const std::vector<MenuTableRow>& rows) {
    ASSERT_TRUE(xb::DbfTable::Create(
        folder_ / "Menu.dbf",
        {{"NAME", 'C', 40, 0}, {"ITEM", 'C', 40, 0}, {"TIPOMENU", 'N', 1, 0}}));
    xb::WorkArea& menu = Open("Menu");
    for (const MenuTableRow& row : rows) {
      ASSERT_TRUE(menu.AppendBlank());
      menu.FieldPut(1, xb::Value(row.name));
      menu.FieldPut(2, xb::Value(row.item));
      menu.FieldPut(3, xb::Value(row.type));
    }
    menu.Close();
  }

  // The MOTIVO of every record of the access-incident log, trimmed, in order (none without it).
  std::vector<std::string> Motives() {
    std::vector<std::string> motives;
    if (!xb::FileExists(folder_ / "IncAcc.dbf")) return motives;
    xb::WorkArea& log = Open("IncAcc");
    for (uint32_t recno = 1; recno <= log.RecCount(); ++recno) {
      log.GoTo(recno);
      motives.push_back(xb::RTrim(log.FieldGet(log.FieldPos("MOTIVO")).TextOr()));
    }
    log.Close();
    return motives;
  }

  // The stored form of a password under the tests' key.
  static xb::Value Scrambled(const std::string& password) {
    return xb::Value(base::ENCRYPT(xb::PadR(password, 20), kTestKey));
  }

  // Opens a table of the start folder exclusively in a new area (current) and answers it.
  xb::WorkArea& Open(const std::string& name) {
    EXPECT_TRUE(xb::Areas().Use(folder_ / (name + ".dbf"), true, {.alias = name, .shared = false}));
    return xb::Areas().Current();
  }

  // A field of a record (1-based) of a table of the start folder, read and the table closed.
  xb::Value Field(const std::string& table, uint32_t recno, const std::string& field) {
    xb::WorkArea& area = Open(table);
    area.GoTo(recno);
    xb::Value value = area.FieldGet(area.FieldPos(field));
    area.Close();
    return value;
  }

  uint32_t Records(const std::string& table) {
    xb::WorkArea& area = Open(table);
    const uint32_t count = area.RecCount();
    area.Close();
    return count;
  }

  // "name|key|for" of each tag of the table's structural index, in order.
  std::vector<std::string> Tags(const std::string& table) {
    xb::WorkArea& area = Open(table);
    std::vector<std::string> tags;
    for (const xb::OrderInfo& info : xb::OrderList(area)) {
      tags.push_back(info.name + "|" + info.key + "|" + info.for_text);
    }
    area.Close();
    return tags;
  }

  std::string previous_start_;
  std::string previous_reports_;
};

// The Windows user and computer names fixed for a test.
class FixedMachineNames final : public base::MachineNames {
 public:
  FixedMachineNames(std::string user, std::string computer);
  std::string UserName() override;
  std::string ComputerName() override;
  std::string user_;
  std::string computer_;

 private:
  kit::ScopedOverride<base::MachineNames> scope_;
};

// A clock fixed at a date and time of day (changeable while it lives).
class FixedClock {
 public:
  explicit FixedClock(xb::LocalTime now) : now_(now), scope_([this] { return now_; }) {}
  xb::LocalTime now_;

 private:
  xb::ScopedClock scope_;
};

}  // namespace users::testing
