// The fixture of the access maps' and the launcher's tests: a listing table made from rows of
// fields, a users' alias at one user's record, and a tree's shape as text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "controls/tlink_list.h"
#include "users/user_tables.h"
#include "users_ui_test_support.h"
#include "xbase/area_guard.h"

namespace users_ui::testing {

using FieldRow = std::vector<std::pair<const char*, std::string>>;

class AccessMapTest : public UsersScreenTest {
 protected:
  // Listados.dbf with its tags and these rows.
  void MakeListings(const std::vector<FieldRow>& rows) {
    const users::TableLayout& table = users::ListingsTable();
    ASSERT_TRUE(xb::DbfTable::Create(folder_ / "Listados.dbf", table.fields));
    xb::WorkArea& area = Open("Listados");
    ASSERT_TRUE(users::CreateTags(area, table));
    for (const FieldRow& row : rows) {
      ASSERT_TRUE(area.AppendBlank());
      for (const auto& [field, text] : row) area.FieldPut(area.FieldPos(field), xb::Value(text));
    }
    area.Close();
  }

  // The alias "Usr" at the record of the user (the same record rewritten when it is open).
  void MakeUser(const std::string& code) {
    if (xb::WorkArea* open = xb::AreaOf("Usr")) {
      open->FieldPut(1, xb::Value(code));
      return;
    }
    ASSERT_TRUE(xb::DbfTable::Create(folder_ / "Usr.dbf", {{"CCODIGO", 'C', 2}}));
    xb::WorkArea& area = Open("Usr");
    ASSERT_TRUE(area.AppendBlank());
    area.FieldPut(1, xb::Value(code));
  }

  // "a,b[c,d]": the prompts of a tree, each sub-tree in brackets after its node.
  static std::string Shape(const controls::TLinkList* tree) {
    std::string text;
    if (tree == nullptr) return text;
    for (controls::TTreeItem* item = tree->oFirst.get(); item != nullptr;
         item = item->oNext.get()) {
      if (!text.empty()) text += ",";
      text += item->cPrompt;
      if (item->oTree) text += "[" + Shape(item->oTree.get()) + "]";
    }
    return text;
  }
};

}  // namespace users_ui::testing
