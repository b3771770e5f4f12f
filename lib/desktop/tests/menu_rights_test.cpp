// The rights engine on its own: permission strings from a recording reader, slots filled by
// hand, the look-ups and the failed-build and set-change cases.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/process_state.h"
#include "desktop/menu_rights.h"

namespace {

// Each test starts from a reset engine, user "01" and a reader that answers from fields_ and logs
// each call in reads_, so a test can prove both the answer and how often the users table was
// asked. The reader captures this, so it must not be called once the fixture is gone.
class MenuRightsTest : public ::testing::Test {
 protected:
  // The user code is process-wide state. It is saved in the initialiser list, before the body
  // switches to "01", and the destructor puts it back for later tests.
  MenuRightsTest() : previous_user_(base::CCODUSER()) {
    desktop::ResetMenuRights();
    desktop::SetPermissionReader([this](const std::string& user, int set) {
      // Logged before the readable check, so a failed read counts as a read too.
      reads_.emplace_back(user, set);
      // No value means the table could not be read; an empty string means it was read but holds
      // nothing for this user and set. Both end in '0' rights, but only the first is asked again
      // later.
      if (!table_readable_) return std::optional<std::string>();
      const auto found = fields_.find({user, set});
      return std::optional<std::string>(found == fields_.end() ? "" : found->second);
    });
    base::CCODUSER("01");
  }
  ~MenuRightsTest() override {
    desktop::ResetMenuRights();
    base::CCODUSER(previous_user_);
  }

  // Stores an entry as the menu build does.
  static void Store(int pos, std::string name, char access, bool enabled = true,
                    bool* checked = nullptr) {
    // ASSERT_TRUE returns from Store alone, not from the calling test, and works here only because
    // Store returns void.
    ASSERT_TRUE(desktop::EnsureSlot(pos));
    // Positions count from 1 and the slots from 0. The reference is taken after EnsureSlot,
    // because that call can grow the container.
    auto& slot = desktop::MenuSlots()[pos - 1];
    slot.name = std::move(name);
    slot.access = access;
    // The check mark is read through the pointer at each call, so a test can flip its own bool
    // after storing; that bool must outlive the slot's use. A null pointer means never checked.
    // The enabled state is copied and stays fixed.
    slot.item = desktop::SlotItemState{[checked] { return checked && *checked; },
                                       [enabled] { return enabled; }};
  }

  // Permission fields keyed by user code and set number.
  std::map<std::pair<std::string, int>, std::string> fields_;
  std::vector<std::pair<std::string, int>> reads_;
  bool table_readable_ = true;
  std::string previous_user_;
};

// Row n reads character n of the field. For "21 0x2" that gives '2', '1', a blank as '0', '0', 'x'
// as '0' and '2'; row 7 already lies in the trimmed tail and gets the padding's '0'.
TEST_F(MenuRightsTest, PermissionStringIsTrimmedBlankReadAsNoneAndPaddedTo512) {
  fields_[{"01", 1}] = "21 0x2" + std::string(249, ' ');  // a 255-character field
  fields_[{"02", 1}] = std::string(255, '2');
  struct Case {
    const char* user;
    int row;
    char expected;
  };
  // The limits come in pairs: 255 is the last stored character and 256 the first padded one, 512
  // the last padded one and 513 beyond the string. The Supervisor gets '2' even at row 600, past
  // the 512 characters, yet row 0 is no row for that user either.
  const Case cases[] = {
      {"01", 1, '2'},   {"01", 2, '1'},   {"01", 3, '0'},  // blank inside
      {"01", 4, '0'},   {"01", 5, '0'},                    // "x" is no right
      {"01", 6, '2'},   {"01", 7, '0'},   {"01", 0, '0'},
      {"01", -3, '0'},  {"01", 512, '0'}, {"01", 513, '0'},  // past the padding
      {"02", 255, '2'}, {"02", 256, '0'},                    // past the field
      {"77", 1, '0'},                                        // unknown user
      {"00", 1, '2'},   {"00", 256, '2'}, {"00", 512, '2'},  // the Supervisor
      {"00", 600, '2'}, {"00", 0, '0'},
  };
  for (const auto& c : cases) {
    base::CCODUSER(c.user);
    EXPECT_EQ(desktop::PermissionAt(c.row), c.expected) << c.user << " row " << c.row;
    // The length is checked for every user, so an unknown user also gets a full string rather than
    // no value.
    const auto text = desktop::PermissionString();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), 512u);
  }
}

TEST_F(MenuRightsTest, PermissionStringIsKeptPerUserAndSetSoANewSetApplies) {
  fields_[{"01", 1}] = "2";
  fields_[{"01", 2}] = "1";
  fields_[{"03", 2}] = "0";
  EXPECT_EQ(desktop::PermissionAt(1), '2');
  EXPECT_EQ(desktop::PermissionAt(1), '2');
  EXPECT_EQ(reads_.size(), 1u);  // read once, then kept
  // Changing the set must take effect at once: the next PermissionAt(1) answers from set 2, not
  // from the string kept for set 1.
  EXPECT_EQ(desktop::QZ_NACCESO(2), 2);
  EXPECT_EQ(desktop::PermissionAt(1), '1');
  // The chosen set outlives a change of user, so "03" is looked up in set 2.
  base::CCODUSER("03");
  EXPECT_EQ(desktop::PermissionAt(1), '0');
  desktop::QZ_NACCESO(1);
  base::CCODUSER("01");
  EXPECT_EQ(desktop::PermissionAt(1), '2');
  // Going back to user "01" and set 1 adds no fourth read, since that string is still held. One
  // read per pair, in order of first use, is the rule.
  const std::vector<std::pair<std::string, int>> expected{{"01", 1}, {"01", 2}, {"03", 2}};
  EXPECT_EQ(reads_, expected);
  // The Supervisor's map is never read.
  base::CCODUSER("00");
  // fields_ has no entry for "00", so the '2' cannot come from the reader.
  EXPECT_EQ(desktop::PermissionAt(9), '2');
  EXPECT_EQ(reads_.size(), 3u);
}

TEST_F(MenuRightsTest, UnreadableUsersTableGivesNoRightsAndIsReadAgainLater) {
  table_readable_ = false;
  EXPECT_FALSE(desktop::PermissionString().has_value());
  EXPECT_EQ(desktop::PermissionAt(1), '0');
  // The row is passed as active, so it is the missing right alone that disables it.
  const auto row = desktop::RowAccess(1, true);
  EXPECT_EQ(row.access, '0');
  EXPECT_FALSE(row.enabled);
  table_readable_ = true;
  fields_[{"01", 1}] = "1";
  // A failed read must not be kept as "no rights"; otherwise the user would stay locked out after
  // the table became readable.
  EXPECT_EQ(desktop::PermissionAt(1), '1');
}

// The access and the enabled flag are answered separately: an inactive row still reports its
// right. Row 2 of "012" gives '1' either way, but is enabled only when active.
TEST_F(MenuRightsTest, RowAccessEnablesOnlyActiveRowsWithSomeRight) {
  fields_[{"01", 1}] = "012";
  struct Case {
    int row;
    bool active;
    char access;
    bool enabled;
  };
  // Row 4 lies just past the three stored characters and row 300 far into the padding; both read
  // as '0'.
  const Case cases[] = {{1, true, '0', false},  {2, true, '1', true},  {3, true, '2', true},
                        {2, false, '1', false}, {4, true, '0', false}, {300, true, '0', false}};
  for (const auto& c : cases) {
    const auto rights = desktop::RowAccess(c.row, c.active);
    EXPECT_EQ(rights.access, c.access) << c.row;
    EXPECT_EQ(rights.enabled, c.enabled) << c.row;
  }
}

// A prefix match counts only when no whole name fits. "Cli" begins "Clientes" at 2, but its own
// slot at 3 must win, or the wrong item's rights would be applied.
TEST_F(MenuRightsTest, LookUpsPreferTheWholeNameOverAPrefix) {
  // A popup "Clientes" (always enabled, no right) before the item "Cli" the user lacks, and
  // the item "ClientesGrupos" after it.
  Store(2, "Clientes", '0');
  Store(3, "Cli", '0', false);
  Store(4, "ClientesGrupos", '2');
  Store(6, "Articulos", '1');
  struct Case {
    const char* option;
    int position;
    const char* access;
  };
  // Names are compared trimmed and without regard to case. "Art" finds position 6 by prefix, but
  // its access is "2" and not the '1' of "Articulos", because CACCESOMENU treats a name that is
  // not held in full as unrestricted. The empty option must not match as a prefix of everything.
  const Case cases[] = {
      {"Cli", 3, "0"},       {"  cli  ", 3, "0"}, {"Clientes", 2, "0"}, {"CLIENTESGRUPOS", 4, "2"},
      {"ClientesG", 4, "2"}, {"Art", 6, "2"},  // access: whole names only
      {"Articulos", 6, "1"}, {"Nada", 0, "2"},    {"", 0, "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(desktop::NACCESOMENU(c.option), c.position) << c.option;
    EXPECT_EQ(desktop::CACCESOMENU(c.option), c.access) << c.option;
  }
  int pos = -1;
  // CheckOption has two results besides its answer: the position through the pointer and the
  // current option that NGETCURRENTMNUOPTION returns. An unknown option sets both to 0, so no
  // earlier position lingers.
  EXPECT_EQ(desktop::CheckOption("Cli", &pos), desktop::OptionCheck::kDenied);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(desktop::NGETCURRENTMNUOPTION(), 3);
  EXPECT_EQ(desktop::CheckOption("ClientesGrupos", &pos), desktop::OptionCheck::kAllowed);
  EXPECT_EQ(desktop::CheckOption("Nada", &pos), desktop::OptionCheck::kUnknown);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(desktop::NGETCURRENTMNUOPTION(), 0);
  EXPECT_EQ(desktop::CheckOption("", &pos), desktop::OptionCheck::kUnknown);

  bool kept = true;
  bool access = true;
  // The return value is true in all three calls, so the result has to be read from the out
  // parameters. An option that is found keeps its entry, denied or not; an unknown one clears both
  // flags.
  EXPECT_TRUE(desktop::CHECKACCESOACCION("Cli", &kept, &access));
  EXPECT_FALSE(access);
  EXPECT_TRUE(kept);
  // Here the prefix is enough, unlike in CACCESOMENU: "Art" resolves to "Articulos", whose right
  // '1' allows the action.
  EXPECT_TRUE(desktop::CHECKACCESOACCION("Art", &kept, &access));
  EXPECT_TRUE(access);
  EXPECT_TRUE(desktop::CHECKACCESOACCION("Nada", &kept, &access));
  EXPECT_FALSE(access);
  EXPECT_FALSE(kept);
}

// Whether an option is open is asked of its check mark at each call. Setting the local bool
// changes the answers without touching the slot.
TEST_F(MenuRightsTest, OpenOptionsAreFoundByTheirCheckMark) {
  bool open = false;
  Store(2, "Facturas", '2', true, &open);
  Store(3, "Albaranes", '2');
  EXPECT_TRUE(desktop::NoOptionOpen());
  // The position pointer is optional.
  EXPECT_EQ(desktop::CheckOption("Facturas", nullptr), desktop::OptionCheck::kAllowed);
  open = true;
  EXPECT_FALSE(desktop::NoOptionOpen());
  EXPECT_EQ(desktop::CheckOption("Facturas", nullptr), desktop::OptionCheck::kOpen);
  EXPECT_EQ(desktop::NGETCURRENTMNUOPTION(), 2);
  // The current option is still 2 from the CheckOption just above; the reset returns the new
  // value, 0.
  EXPECT_EQ(desktop::NRESETCURRENTMNUOPTION(), 0);
  EXPECT_EQ(desktop::NGETCURRENTMNUOPTION(), 0);
}

// A program that builds no menu (the update programs) lets every option open; once a menu was
// built, or positions stored, an option it lacks is unknown.
TEST_F(MenuRightsTest, WithoutAMenuEveryOptionIsAllowed) {
  // Starting at -1 shows that CheckOption writes 0 even when it allows an option that has no
  // position.
  int pos = -1;
  EXPECT_TRUE(desktop::NoMenuHeld());
  EXPECT_EQ(desktop::CheckOption("Colores", &pos), desktop::OptionCheck::kAllowed);
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(desktop::NoOptionOpen());
  Store(2, "Facturas", '2');
  EXPECT_FALSE(desktop::NoMenuHeld());
  EXPECT_EQ(desktop::CheckOption("Colores", nullptr), desktop::OptionCheck::kUnknown);
  // Emptying the slots alone would look like a program without a menu. The successful build
  // reported next is what keeps NoMenuHeld false.
  desktop::ResetSlots(false);
  desktop::SetBuildFailed(false);  // a menu table without rows
  EXPECT_FALSE(desktop::NoMenuHeld());
  EXPECT_EQ(desktop::CheckOption("Colores", nullptr), desktop::OptionCheck::kUnknown);
}

TEST_F(MenuRightsTest, FailedBuildAnswersNoRightUntilABuildSucceeds) {
  Store(2, "Facturas", '2');
  // Never built: an option the menu lacks is unrestricted.
  EXPECT_FALSE(desktop::MenuEverBuilt());
  EXPECT_EQ(desktop::CACCESOMENU("Ajena"), "2");
  // A failed build overrides the slots: "Facturas" still holds '2', yet it answers "0" like an
  // option the menu lacks.
  desktop::SetBuildFailed(true);
  bool kept = true;
  bool access = true;
  for (const char* option : {"Facturas", "Ajena"}) {
    EXPECT_EQ(desktop::CACCESOMENU(option), "0") << option;
    EXPECT_EQ(desktop::CheckOption(option, nullptr), desktop::OptionCheck::kUnknown) << option;
    EXPECT_TRUE(desktop::CHECKACCESOACCION(option, &kept, &access));
    EXPECT_FALSE(access) << option;
  }
  // The slots were kept during the failure, so "Facturas" has its own right again without being
  // stored anew.
  desktop::SetBuildFailed(false);
  EXPECT_EQ(desktop::CACCESOMENU("Facturas"), "2");
  EXPECT_EQ(desktop::CACCESOMENU("Ajena"), "2");
}

TEST_F(MenuRightsTest, SlotTextsOutOfRangeAreEmptyAndResetKeepsTextsOnRequest) {
  ASSERT_TRUE(desktop::EnsureSlot(600));  // slots grow with the table
  auto& slots = desktop::MenuSlots();
  // Index 599 is position 600. The slots carry no item state, which the text look-ups do not need.
  slots[599] = {"Ultima", '2', "Ultima()", "img", std::nullopt};
  slots[0] = {"Primera", '1', "Primera()", "", std::nullopt};
  const std::pair<int, const char*> cases[] = {
      {0, ""}, {1, "Primera()"}, {600, "Ultima()"}, {601, ""}, {-1, ""}};
  for (const auto& [pos, action] : cases) EXPECT_EQ(desktop::CGETMNUACTION(pos), action) << pos;
  EXPECT_EQ(desktop::CGETMNUNAME(600), "Ultima");
  EXPECT_EQ(desktop::CGETMNUIMAGE(600), "img");
  EXPECT_EQ(desktop::CGETMNUACTIONBYNAME("ultima"), "Ultima()");
  // Passing true drops the names but keeps the actions, so the slot can still be run by position
  // but no longer be found by name.
  desktop::ResetSlots(true);
  EXPECT_EQ(desktop::CGETMNUNAME(600), "");
  EXPECT_EQ(desktop::CGETMNUACTION(600), "Ultima()");
  EXPECT_EQ(desktop::CACCESOMENU("Ultima"), "2");  // no longer held
  // Passing false also drops the texts and takes the table from 600 slots back to its base size of
  // 512.
  desktop::ResetSlots(false);
  EXPECT_EQ(desktop::MenuSlots().size(), 512u);
  EXPECT_EQ(desktop::CGETMNUACTION(1), "");
  // Position 0 is refused because slots count from 1.
  EXPECT_FALSE(desktop::EnsureSlot(0));
  EXPECT_EQ(desktop::DOCADICNAME(), "Documen.pdf");
  EXPECT_EQ(desktop::DOCADICNAME("Otro.pdf"), "Otro.pdf");
}

}  // namespace
