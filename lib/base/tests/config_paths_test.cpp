// The configuration-path store: its table and index, the scoping by mode, company and user,
// updates in place, the company copies and deletions, and the failures that store nothing.
#include "base/config_paths.h"

#include <gtest/gtest.h>

#include "base/company_parameters.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/cdx_orders.h"
#include "xbase/settings.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

using testing::BaseTest;
using Mode = ConfigPathMode;

// Runs every test as user 01 of company 5 with the store in the scratch folder, so calls that name
// no company or user fall back on these.
class ConfigPathTest : public BaseTest {
 protected:
  ConfigPathTest()
      : previous_start_(CPATHSTART()),
        previous_user_(CCODUSER()),
        previous_company_(CCODEMPRESA()) {
    CPATHSTART(folder_.Folder());
    CCODUSER("01");
    CCODEMPRESA("5");
  }
  ~ConfigPathTest() override {
    CPATHSTART(previous_start_);
    CCODUSER(previous_user_);
    // The parameters are process-wide, so they are cleared first and the earlier company is set
    // again only if there was one.
    ResetParameters();
    if (!previous_company_.IsNil()) CCODEMPRESA(previous_company_);
  }

  std::string Table() const { return folder_ / "cnfpaths.dbf"; }

  // Every record of the store as MODE|EMPRE|USER|CLAVE(trimmed)|RUTA(trimmed), deleted ones
  // marked with a leading "*".
  std::vector<std::string> Records() {
    std::vector<std::string> rows;
    // The store must be closed when this is called, and it is closed again on return, so it can be
    // used between any two steps of a test.
    if (!LNETUSE(Table(), {.alias = "Ver"})) {
      ADD_FAILURE() << "the store does not open";
      return rows;
    }
    xb::WorkArea& area = xb::Areas().Current();
    // Physical order makes the rows come out as they were added, which lets tests tell an update
    // in place from a new record.
    xb::OrderSetFocus(area, 0);
    for (area.GoTop(); !area.Eof(); area.Skip(1)) {
      auto text = [&area](const char* field) {
        return area.FieldGet(area.FieldPos(field)).AsText();
      };
      rows.push_back(std::string(area.Deleted() ? "*" : "") + text("MODE") + "|" + text("EMPRE") +
                     "|" + text("USER") + "|" + xb::AllTrim(text("CLAVE")) + "|" +
                     xb::AllTrim(text("RUTA")));
    }
    area.Close();
    return rows;
  }

  std::string previous_start_;
  std::string previous_user_;
  xb::Value previous_company_;
};

TEST_F(ConfigPathTest, CreatesTheTableAndItsIndexWhenMissing) {
  // The scratch folder starts empty, so this call has to make both the table and its index.
  ASSERT_TRUE(LCREATECONFIGPATH());
  auto table = xb::DbfTable::Open(Table(), {.shared = true});
  ASSERT_TRUE(table);
  // The widths matter beyond storage: the index key joins four of these fields, so a seek key must
  // be padded to 2 + 3 + 2 + 150 = 157 characters.
  const std::vector<std::tuple<std::string, char, uint32_t>> expected = {{"MODE", 'C', 2},
                                                                         {"USER", 'C', 2},
                                                                         {"EMPRE", 'C', 3},
                                                                         {"CLAVE", 'C', 150},
                                                                         {"RUTA", 'C', 255}};
  ASSERT_EQ(table->FieldCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(table->Field(i).name, std::get<0>(expected[i]));
    EXPECT_EQ(table->Field(i).type, std::get<1>(expected[i]));
    EXPECT_EQ(table->Field(i).length, std::get<2>(expected[i]));
  }
  table.reset();
  ASSERT_TRUE(xb::FileExists(folder_ / "cnfpaths.cdx"));
  ASSERT_TRUE(LNETUSE(Table()));
  const auto orders = xb::OrderList(xb::Areas().Current());
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].name, "EMPUSCLA");
  // Mode comes first in the key, which keeps equal names stored under different modes apart.
  EXPECT_EQ(orders[0].key, "MODE + EMPRE + USER + CLAVE");
  EXPECT_FALSE(orders[0].unique);
  EXPECT_TRUE(orders[0].for_text.empty());
  xb::Areas().Current().Close();

  // With the table kept and only its index gone, the next write has to rebuild the index and still
  // store the value.
  EXPECT_TRUE(xb::EraseFile(folder_ / "cnfpaths.cdx"));
  SETCONFIGPATH("ruta.x", "C:\\X");
  EXPECT_TRUE(xb::FileExists(folder_ / "cnfpaths.cdx")) << "the index alone is built again";
  EXPECT_EQ(CGETCONFIGPATH("ruta.x"), "C:\\X");
}

TEST_F(ConfigPathTest, TheSeekKeyAndTheCompanyForm) {
  // The parts are mode "01", company "007", user "02" and the name filled with spaces to 150.
  EXPECT_EQ(ConfigPathKey("k", Mode::ClaveEmpresaUsuario, "7", "02"),
            "01007"
            "02"
            "k" +
                std::string(149, ' '));
  // A part that the mode ignores becomes blanks of the same width, here three for the company, so
  // the name still starts at the eighth character.
  EXPECT_EQ(ConfigPathKey("k", Mode::ClaveUsuario, "7", "02"), "00   02k" + std::string(149, ' '));
  EXPECT_EQ(ConfigPathKey("k", Mode::EmpresaClave, "12", "02"), "02012  k" + std::string(149, ' '));
  // Neither company nor user counts in this mode, so five blanks follow the mode even though both
  // were given.
  EXPECT_EQ(ConfigPathKey("k", Mode::Clave, "12", "02"), "03     k" + std::string(149, ' '));
  // Shorter company codes are filled with zeros on the left to three characters, so "5" and "005"
  // mean the same company.
  EXPECT_EQ(ConfigPathCompany("1"), "001");
  EXPECT_EQ(ConfigPathCompany("12"), "012");
  EXPECT_EQ(ConfigPathCompany("123"), "123");
}

TEST_F(ConfigPathTest, EachModeIsFoundOnlyWithinItsScope) {
  struct Case {
    Mode mode;
    const char* stored_as;  // the record's MODE|EMPRE|USER
    // Whether a lookup finds it as: same company and user, another company, another user, both.
    bool same, other_company, other_user, other_both;
  };
  // In the first row the record keeps a user but no company, so it is found from another company
  // and not by another user; the third row is the reverse.
  const Case cases[] = {
      {Mode::ClaveUsuario, "00|   |01", true, true, false, false},
      {Mode::ClaveEmpresaUsuario, "01|005|01", true, false, false, false},
      {Mode::EmpresaClave, "02|005|  ", true, false, true, false},
      {Mode::Clave, "03|   |  ", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Each mode starts without table or index, so that Records shows just the one record stored in
    // this pass.
    ASSERT_TRUE(!xb::FileExists(Table()) || xb::EraseFile(Table()));
    ASSERT_TRUE(!xb::FileExists(folder_ / "cnfpaths.cdx") ||
                xb::EraseFile(folder_ / "cnfpaths.cdx"));
    // The outer spaces are there on purpose: the stored path must come back without them.
    SETCONFIGPATH("ruta.informes", "  C:\\Informes  ", c.mode);
    EXPECT_EQ(Records(),
              std::vector<std::string>{std::string(c.stored_as) + "|ruta.informes|C:\\Informes"});
    auto found = [&c](const char* company, const char* user) {
      return CGETCONFIGPATH("ruta.informes", c.mode, company, user) == "C:\\Informes";
    };
    EXPECT_EQ(found("5", "01"), c.same);
    EXPECT_EQ(found("005", "01"), c.same) << "the company's padded form is the same company";
    EXPECT_EQ(found("6", "01"), c.other_company);
    EXPECT_EQ(found("5", "02"), c.other_user);
    EXPECT_EQ(found("6", "02"), c.other_both);
    // A name that was not stored answers empty text in each mode.
    EXPECT_EQ(CGETCONFIGPATH("ruta.otra", c.mode), "");
  }
}

TEST_F(ConfigPathTest, StoringTheSameKeyAndScopeAgainUpdatesTheRecord) {
  SETCONFIGPATH("ruta.Tesmir", "A", Mode::EmpresaClave);
  SETCONFIGPATH("ruta.Tesmir", "B", Mode::EmpresaClave);
  // The same name for another company is a separate record, whereas the second call above replaced
  // "A" with "B".
  SETCONFIGPATH("ruta.Tesmir", "C", Mode::EmpresaClave, "7");
  SETCONFIGPATH("ruta.Tesmir", "D", Mode::Clave);
  EXPECT_EQ(Records(),
            (std::vector<std::string>{"02|005|  |ruta.Tesmir|B", "02|007|  |ruta.Tesmir|C",
                                      "03|   |  |ruta.Tesmir|D"}));
  EXPECT_EQ(CGETCONFIGPATH("ruta.Tesmir", Mode::EmpresaClave), "B");
  // "07" is padded to "007" and so finds the record stored for "7".
  EXPECT_EQ(CGETCONFIGPATH("ruta.Tesmir", Mode::EmpresaClave, "07"), "C");
}

TEST_F(ConfigPathTest, CopiesAndDeletesTheRecordsOfACompany) {
  // Company 1 gets one record shared by its users and one for user 03; company 2 gets a record
  // that must stay untouched.
  SETCONFIGPATH("a", "1", Mode::EmpresaClave, "1");
  SETCONFIGPATH("b", "2", Mode::ClaveEmpresaUsuario, "1", "03");
  SETCONFIGPATH("c", "3", Mode::EmpresaClave, "2");
  EXPECT_EQ(DUPCONFIGEMP("009", "010"), 0);
  EXPECT_EQ(Records().size(), 3u) << "a company without records adds nothing";
  EXPECT_EQ(DUPCONFIGEMP("001", "004"), 0);
  // The copies go to the end and differ from their sources only in the company; mode, user, name
  // and path are carried over.
  EXPECT_EQ(Records(), (std::vector<std::string>{"02|001|  |a|1", "01|001|03|b|2", "02|002|  |c|3",
                                                 "02|004|  |a|1", "01|004|03|b|2"}));
  EXPECT_EQ(CGETCONFIGPATH("b", Mode::ClaveEmpresaUsuario, "4", "03"), "2");
  EXPECT_EQ(DELCONFIGEMP("001"), 0);
  // Deleting only marks the records, so they keep their place in the table and show up with the
  // star.
  EXPECT_EQ(Records(),
            (std::vector<std::string>{"*02|001|  |a|1", "*01|001|03|b|2", "02|002|  |c|3",
                                      "02|004|  |a|1", "01|004|03|b|2"}));
  // With the setting off, marked records stay visible to a work area, so a lookup must pass over
  // them in both cases.
  for (const bool hide_deleted : {true, false}) {
    const bool previous = xb::settings::SetDeleted(hide_deleted);
    EXPECT_EQ(CGETCONFIGPATH("a", Mode::EmpresaClave, "1"), "") << "deleted records are not read";
    xb::settings::SetDeleted(previous);
  }
  // Storing after a deletion adds a new record at the end rather than bringing the marked one
  // back.
  SETCONFIGPATH("a", "9", Mode::EmpresaClave, "1");
  EXPECT_EQ(CGETCONFIGPATH("a", Mode::EmpresaClave, "1"), "9");
  EXPECT_EQ(Records().back(), "02|001|  |a|9");
}

TEST_F(ConfigPathTest, AMissingOrLockedStoreStoresAndReadsNothing) {
  EXPECT_EQ(CGETCONFIGPATH("ruta.x"), "");
  // A lookup in a missing store must leave the folder as it was; only writing creates the table.
  EXPECT_FALSE(xb::FileExists(Table())) << "reading does not create the store";
  SETCONFIGPATH("ruta.x", "viejo");
  auto other = xb::DbfTable::Open(Table(), {.shared = true});
  // Another handle locks the only record, so the update below finds it but cannot write to it.
  ASSERT_TRUE(other && other->LockRecord(1));
  {
    testing::SteppingTicks ticks;
    SETCONFIGPATH("ruta.x", "nuevo");
  }
  // Reading still works while the record is locked, and shows that the old value was kept.
  EXPECT_EQ(CGETCONFIGPATH("ruta.x"), "viejo");
  // The failed update tells the user once, and the lookups add no box.
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "El registro que se intenta procesar está bloqueado");
  ASSERT_TRUE(other->UnlockAll());
  // The shared handle has to go before the table can be opened exclusively.
  other.reset();
  auto holder = xb::DbfTable::Open(Table(), {.shared = false});
  ASSERT_TRUE(holder);
  testing::SteppingTicks ticks;
  // While another handle holds the table exclusively, a lookup answers as if nothing were stored.
  EXPECT_EQ(CGETCONFIGPATH("ruta.x"), "");
  SETCONFIGPATH("ruta.y", "z");
  holder.reset();
  // "ruta.y" is missing: a write that cannot open the store is dropped, not kept for later.
  EXPECT_EQ(Records(), std::vector<std::string>{"00|   |01|ruta.x|viejo"});
}

TEST_F(ConfigPathTest, AStoreWithoutItsTagIsStillReadAndUpdatedInPlace) {
  SETCONFIGPATH("ruta.x", "uno");
  SETCONFIGPATH("ruta.y", "dos", Mode::Clave);
  // Without the index file a lookup has to find its record by reading through the table.
  ASSERT_TRUE(xb::EraseFile(folder_ / "cnfpaths.cdx"));
  EXPECT_EQ(CGETCONFIGPATH("ruta.x"), "uno") << "read without the index";
  EXPECT_EQ(CGETCONFIGPATH("ruta.y", Mode::Clave), "dos");
  EXPECT_FALSE(xb::FileExists(folder_ / "cnfpaths.cdx")) << "reading builds nothing";

  // An index file that lacks the store's tag: it is not built again, and the store still updates
  // the record it holds instead of adding another.
  ASSERT_TRUE(LNETUSE(Table(), {.exclusive = true, .alias = "Otro"}));
  // This index file exists but holds an order by user only, so neither the presence of the file
  // nor its first order can be relied on to find a name.
  ASSERT_TRUE(xb::OrderCreate(xb::Areas().Current(), "OTRO", "USER"));
  xb::Areas().Current().Close();
  SETCONFIGPATH("ruta.x", "tres");
  // A new name must still be added when the tag is missing, and found again by the lookup below.
  SETCONFIGPATH("ruta.z", "cuatro");
  EXPECT_EQ(CGETCONFIGPATH("ruta.x"), "tres");
  EXPECT_EQ(CGETCONFIGPATH("ruta.z"), "cuatro");
  // "ruta.x" keeps the first place with its new value, which shows an update and not a second
  // record.
  EXPECT_EQ(Records(), (std::vector<std::string>{"00|   |01|ruta.x|tres", "03|   |  |ruta.y|dos",
                                                 "00|   |01|ruta.z|cuatro"}));
}

TEST_F(ConfigPathTest, TheBankLinkFolderIsKeptPerCompany) {
  EXPECT_EQ(CRUTAAEB(), "") << "nothing stored";
  // Called with a path it stores it and answers the same path; without one it only reads.
  EXPECT_EQ(CRUTAAEB("C:\\AEB\\"), "C:\\AEB\\");
  EXPECT_EQ(CRUTAAEB(), "C:\\AEB\\");
  // The folder is an ordinary record of the store under the company mode, so it can also be read
  // by its name.
  EXPECT_EQ(CGETCONFIGPATH("ruta.enlaceBancario", Mode::EmpresaClave, "5"), "C:\\AEB\\");
  // The company is looked up at each call, so changing it is enough to leave the other company's
  // folder out of reach.
  CCODEMPRESA("6");
  EXPECT_EQ(CRUTAAEB(), "") << "another company";
}

TEST_F(ConfigPathTest, CalledByNameWithTheModesObject) {
  // Callers by name get the modes as members of an object, whose numbers must match the C++ modes:
  // 2 here is the "02" written to the record.
  const xb::Value modes = xb::Functions().Call("MODOBUSQUEDAPATH", {});
  ASSERT_TRUE(modes.IsObject());
  const xb::Value company_key = modes.AsObject()->GetMember("EmpresaClave");
  EXPECT_EQ(company_key.AsNumber(), 2);
  EXPECT_EQ(modes.AsObject()->GetMember("Clave").AsNumber(), 3);
  // The company is given as "2" here and "002" below, so the padding is tested through the
  // registry as well.
  xb::Functions().Call("SETCONFIGPATH", {"ruta.enlaceBancario", "C:\\AEB", company_key, "2"});
  EXPECT_EQ(
      xb::Functions().Call("CGETCONFIGPATH", {"ruta.enlaceBancario", company_key, "002"}).AsText(),
      "C:\\AEB");
  EXPECT_EQ(Records(), std::vector<std::string>{"02|002|  |ruta.enlaceBancario|C:\\AEB"});
  // Called with its optional arguments left out, a lookup must not disturb the caller's selected
  // work area.
  const int selected = xb::Areas().CurrentArea();
  xb::Functions().Call("CGETCONFIGPATH", {"ruta.enlaceBancario"});
  EXPECT_EQ(xb::Areas().CurrentArea(), selected);
  EXPECT_FALSE(xb::Areas().SelectAlias("cnfpaths")) << "the store is closed again";
}

}  // namespace
}  // namespace base
