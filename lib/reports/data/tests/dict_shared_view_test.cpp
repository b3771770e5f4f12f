// Two dictionary objects alive at once. The report designer made by the dictionary window works
// on the window's view: it opens no tables of its own, ending it leaves the window's tables in
// use, it follows the window's tables when the window opens them again, and it cannot have them
// exclusively while the window holds them. An object with a view of its own (a report tree
// started from the window) ended in between leaves the window's tables usable; one destroyed
// without being ended closes its view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/dict_qz.h"
#include "reports/dictionary_maintenance.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/testing/dictionary_fixture.h"
#include "xbase/cdx_orders.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports {
namespace {

class DictSharedViewTest : public testing::DictionaryTest {
 protected:
  DictSharedViewTest() : shown_(TDictQZ::lShowWindow) { TDictQZ::lShowWindow = false; }
  ~DictSharedViewTest() override { TDictQZ::lShowWindow = shown_; }

  static int UsedAreas() {
    int used = 0;
    for (int n = 1; n <= xb::kMaxAreas; ++n) used += xb::Areas().Area(n).Used() ? 1 : 0;
    return used;
  }
  static std::vector<std::string> Aliases(const TDictQZ& dict) {
    std::vector<std::string> aliases;
    for (int slot = 1; slot <= static_cast<int>(DictionaryViewOrder().size()); ++slot)
      aliases.push_back(dict.Alias(slot));
    return aliases;
  }
  // A table of the dictionary known to the object's Tablas, written through its own alias.
  static void AddTable(const TDictQZ& dict, const std::string& name) {
    const int number = xb::Areas().AreaOfAlias(dict.Alias(kVTablas));
    ASSERT_NE(number, 0);
    xb::WorkArea& tablas = xb::Areas().Area(number);
    ASSERT_TRUE(tablas.AppendBlank());
    ASSERT_TRUE(tablas.FieldPut(tablas.FieldPos("TABLA"), xb::Value(name)));
    tablas.Commit();
  }
  // Whether the object's Tablas finds the table by its first tag.
  static bool FindsTable(const TDictQZ& dict, const std::string& name) {
    const int number = xb::Areas().AreaOfAlias(dict.Alias(kVTablas));
    if (number == 0) return false;
    xb::WorkArea& tablas = xb::Areas().Area(number);
    xb::OrderSetFocus(tablas, 1);
    return tablas.Seek(xb::Value(xb::PadR(name, 10)));
  }

  const int before_ = UsedAreas();  // the areas in use before any dictionary object

 private:
  bool shown_;
};

// The window's report designer takes the window's tables, and ending it (as its list does when
// it closes) leaves them open under the window: a seek through the window still finds its row.
TEST_F(DictSharedViewTest, TheDesignerOfTheWindowWorksOnTheWindowsTables) {
  TDictQZ window(Folder(), true);
  window.Activate();
  ASSERT_TRUE(window.lAbierto);
  AddTable(window, "CLIENTES");
  const std::vector<std::string> window_aliases = Aliases(window);
  const int used = UsedAreas();
  {
    TInforme designer(window, true);
    EXPECT_EQ(designer.Alias(kVInformes), "");  // nothing until activated
    designer.Activate();
    ASSERT_TRUE(designer.lAbierto);
    EXPECT_EQ(designer.nEntorno, window.nEntorno);
    EXPECT_EQ(Aliases(designer), window_aliases);
    EXPECT_EQ(UsedAreas(), used);  // no second set of tables
    EXPECT_TRUE(FindsTable(designer, "CLIENTES"));
    designer.End();
    EXPECT_FALSE(designer.lAbierto);
    EXPECT_EQ(designer.Alias(kVTablas), "");
    EXPECT_EQ(Aliases(window), window_aliases);
    EXPECT_TRUE(FindsTable(window, "CLIENTES"));
    designer.Activate();  // the list opened again
    EXPECT_TRUE(designer.lAbierto);
  }
  EXPECT_EQ(Aliases(window), window_aliases);
  EXPECT_EQ(UsedAreas(), used);
  EXPECT_TRUE(FindsTable(window, "CLIENTES"));
  EXPECT_TRUE(boxes_.shown().empty());
  window.End();
  EXPECT_EQ(UsedAreas(), before_);
}

// The window opening its tables again with RelTab exclusive (the relations check) is not stopped
// by its designer, and the designer follows the new tables; once the window ends, the designer
// has no tables at all rather than closed ones.
TEST_F(DictSharedViewTest, TheDesignerFollowsTheWindowsTables) {
  TDictQZ window(Folder(), true);
  window.Activate();
  TInforme designer(window);
  designer.Activate();
  ASSERT_TRUE(designer.lAbierto);
  AddTable(designer, "FACTURAS");
  window.Activate(true);
  ASSERT_TRUE(window.lAbierto);
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(Aliases(designer), Aliases(window));
  EXPECT_TRUE(FindsTable(designer, "FACTURAS"));
  window.Activate(false);
  EXPECT_EQ(Aliases(designer), Aliases(window));
  window.End();
  EXPECT_EQ(designer.Alias(kVTablas), "");
  EXPECT_FALSE(FindsTable(designer, "FACTURAS"));
  EXPECT_EQ(UsedAreas(), before_);
}

// While the window holds the tables shared, the designer cannot have RelTab or Informes
// exclusively: refused as against another user (the message only for RelTab), the window's
// tables untouched, and a plain opening afterwards gives the designer its tables back.
TEST_F(DictSharedViewTest, TheDesignerCannotHaveTheWindowsTablesExclusively) {
  TDictQZ window(Folder(), true);
  window.Activate();
  const std::vector<std::string> window_aliases = Aliases(window);
  TInforme designer(window);
  designer.Activate();
  designer.Activate(false, true);
  EXPECT_FALSE(designer.lAbierto);
  EXPECT_TRUE(boxes_.shown().empty());
  designer.Activate(true);
  EXPECT_FALSE(designer.lAbierto);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown().back().text, kExclusiveOpenFailed);
  EXPECT_EQ(boxes_.shown().back().title, "Atención");
  EXPECT_EQ(Aliases(window), window_aliases);
  EXPECT_TRUE(window.lAbierto);
  designer.Activate();
  EXPECT_TRUE(designer.lAbierto);
  EXPECT_EQ(Aliases(designer), window_aliases);
  window.End();
}

// A report tree started from the window opens and ends a view of its own; afterwards the window
// still works on its own tables. An object destroyed without ending its view closes it.
TEST_F(DictSharedViewTest, AnObjectWithItsOwnViewLeavesTheWindowsTablesUsable) {
  TDictQZ window(Folder(), true);
  window.Activate();
  AddTable(window, "CLIENTES");
  const std::vector<std::string> window_aliases = Aliases(window);
  const int used = UsedAreas();
  {
    TInforme tree(Folder());
    tree.Activate();
    ASSERT_TRUE(tree.lAbierto);
    EXPECT_EQ(UsedAreas() - before_, 2 * (used - before_));
    EXPECT_TRUE(FindsTable(tree, "CLIENTES"));
    tree.End();
  }
  {
    TInforme left_open(Folder(), true);
    left_open.Activate();
    ASSERT_TRUE(left_open.lAbierto);
  }
  EXPECT_EQ(UsedAreas(), used);
  EXPECT_EQ(Aliases(window), window_aliases);
  EXPECT_TRUE(FindsTable(window, "CLIENTES"));
  window.End();
  EXPECT_EQ(UsedAreas(), before_);
}

// An object made while the window lives (the tree its button opens) leaves the window's lists
// marked open and its full-access mode in force; one asking for full access has it only while it
// lives. Alone again, a new object starts from its own mode with no list open.
TEST_F(DictSharedViewTest, AnObjectMadeBesideTheWindowKeepsItsListsAndMode) {
  {
    TDictQZ window(Folder(), true);
    TDictQZ::alOpen[0] = true;
    {
      TInforme tree(Folder());
      EXPECT_TRUE(TDictQZ::lDebug);
      EXPECT_TRUE(TDictQZ::alOpen[0]);
    }
    EXPECT_TRUE(TDictQZ::lDebug);
    EXPECT_TRUE(TDictQZ::alOpen[0]);
  }
  {
    TDictQZ window(Folder());
    EXPECT_FALSE(TDictQZ::lDebug);
    EXPECT_FALSE(TDictQZ::alOpen[0]);
    {
      TInforme tree(Folder(), false, true);
      EXPECT_TRUE(TDictQZ::lDebug);
    }
    EXPECT_FALSE(TDictQZ::lDebug);
  }
}

// Two objects with views of their own (the menu's report list, left open, and a window opened
// after it) ended out of order: the one left keeps its own tables, and opening them again later
// changes nothing for the other.
TEST_F(DictSharedViewTest, ObjectsWithViewsOfTheirOwnEndInAnyOrder) {
  CreateAllTables();
  TInforme list(Folder());
  list.Activate();
  ASSERT_TRUE(list.lAbierto);
  AddTable(list, "CLIENTES");
  TDictQZ window(Folder(), true);
  window.Activate();
  ASSERT_TRUE(window.lAbierto);
  const std::vector<std::string> window_aliases = Aliases(window);
  EXPECT_NE(window_aliases, Aliases(list));
  list.End();
  EXPECT_EQ(Aliases(window), window_aliases);
  EXPECT_TRUE(FindsTable(window, "CLIENTES"));
  list.Activate();
  const std::vector<std::string> list_aliases = Aliases(list);
  window.Activate();  // its tables opened again
  ASSERT_TRUE(window.lAbierto);
  EXPECT_EQ(Aliases(list), list_aliases);
  EXPECT_TRUE(FindsTable(list, "CLIENTES"));
  EXPECT_TRUE(FindsTable(window, "CLIENTES"));
  window.End();
  EXPECT_TRUE(FindsTable(list, "CLIENTES"));
  list.End();
  EXPECT_EQ(UsedAreas(), before_);
}

}  // namespace
}  // namespace reports
