// The fixture of the favourites tests: the start folder in a scratch folder, user "07" logged in,
// a host window, and readers of the favourites tables and of built menus.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "base/testing/base_test.h"
#include "menus/tmenu.h"
#include "users/login_state.h"
#include "window/testing/host_window.h"
#include "window/testing/windows_test.h"
#include "xbase/text_functions.h"

namespace desktop_favourites_testing {

class FavouritesTest : public base::testing::BaseTest {
 protected:
  // The host window is a member with its own initializer, so it is already open when this body
  // changes the start folder and the user. The old values are copied first, for the destructor.
  FavouritesTest() : start_(base::CPATHSTART()), user_(users::CCODUSUARIO()) {
    base::CPATHSTART(folder_.Folder());
    users::CCODUSUARIO("07");
  }
  // The order matters: windows are closed while the scratch folder and user "07" still apply, so a
  // bar that saves itself on closing does not write to the previous folder.
  ~FavouritesTest() override {
    host.reset();
    window::testing::DestroyTableWindows();
    base::CPATHSTART(start_);
    users::CCODUSUARIO(user_);
  }

  // The installation's favourites: {ITEM, DISK, ACTION} rows.
  void MakeFavorito(const std::vector<std::vector<std::string>>& rows) {
    MakeRows(folder_.Folder() + "favorito.dbf",
             {{"ITEM", 'C', 70, 0}, {"DISK", 'C', 120, 0}, {"ACTION", 'C', 120, 0}}, rows);
  }

  // A row may be shorter than the field list but not longer. Field numbers count from 1, hence i +
  // 1. A failed ASSERT leaves only this function, and the calling test goes on.
  static void MakeRows(const std::string& path, const std::vector<xb::DbfFieldSpec>& fields,
                       const std::vector<std::vector<std::string>>& rows) {
    ASSERT_TRUE(xb::DbfTable::Create(path, fields));
    xb::WorkArea area(250);
    ASSERT_TRUE(area.Use(path));
    for (const auto& row : rows) {
      ASSERT_TRUE(area.AppendBlank());
      for (size_t i = 0; i < row.size(); ++i) {
        const xb::DbfFieldSpec& f = fields[i];
        if (f.type == 'N') {
          area.FieldPut(static_cast<int>(i + 1), xb::Value(std::stod(row[i])));
        } else if (f.type == 'L') {
          area.FieldPut(static_cast<int>(i + 1), xb::Value(row[i] == "T"));
        } else {
          area.FieldPut(static_cast<int>(i + 1), xb::Value(row[i]));
        }
      }
    }
    area.Close();
  }

  // Every live row of the table, each field as text (numbers without decimals, logicals T/F).
  static std::vector<std::vector<std::string>> ReadRows(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    xb::WorkArea area(251);
    // A table that cannot be opened fails the test and gives no rows, so the caller's comparison
    // fails too.
    if (!area.Use(path, {.shared = true})) {
      ADD_FAILURE() << "cannot open " << path;
      return rows;
    }
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      if (area.Deleted()) continue;
      std::vector<std::string> row;
      for (int i = 1; i <= area.FCount(); ++i) {
        const xb::Value v = area.FieldGet(i);
        if (v.IsNumber()) {
          // The cast drops decimals: 500.0 becomes "500".
          row.push_back(std::to_string(static_cast<long long>(v.NumberOr(0))));
        } else if (v.IsLogical()) {
          row.push_back(v.AsLogical() ? "T" : "F");
        } else {
          // Character fields are padded to their full width, so they are trimmed before comparing.
          row.push_back(xb::AllTrim(v.TextOr()));
        }
      }
      rows.push_back(row);
    }
    area.Close();
    return rows;
  }

  static std::vector<xb::DbfFieldSpec> Structure(const std::string& path) {
    xb::WorkArea area(252);
    // Gives an empty list without a failure of its own, so the caller has to check the size.
    if (!area.Use(path, {.shared = true})) return {};
    auto fields = area.Struct();
    area.Close();
    return fields;
  }

 public:
  // Public because the stream operator outside the class names it. The defaulted comparison lets
  // whole lists be compared.
  struct Entry {
    std::string prompt;
    bool active;
    bool operator==(const Entry&) const = default;
  };

 protected:
  // The entries of a built menu ("-" for a separator).
  static std::vector<Entry> Entries(const std::shared_ptr<menus::TMenu>& menu) {
    std::vector<Entry> out;
    // No menu and a menu without entries both give an empty list.
    if (!menu) return out;
    for (const auto& item : menu->aItems) {
      out.push_back({item->lSeparator ? "-" : item->cPrompt, item->lActive});
    }
    return out;
  }
  // Runs the entry of that prompt.
  static void Choose(const std::shared_ptr<menus::TMenu>& menu, const std::string& prompt) {
    ASSERT_TRUE(menu);
    for (const auto& item : menu->aItems) {
      // Runs the first entry with that prompt that has an action, without opening the menu.
      // Whether the entry is active is not looked at.
      if (item->cPrompt == prompt && item->bAction) {
        item->bAction(*item);
        return;
      }
    }
    ADD_FAILURE() << "no entry " << prompt;
  }

  // Optional so that the destructor can close the window ahead of the other clean-up.
  std::optional<window::testing::HostWindow> host{
      std::in_place, window::testing::HostArgs{.nBottom = 400, .nRight = 900}};

 private:
  std::string start_, user_;
};

// Lets a failed comparison print the entries in readable form.
inline std::ostream& operator<<(std::ostream& os, const FavouritesTest::Entry& e) {
  return os << e.prompt << (e.active ? "" : " (off)");
}

}  // namespace desktop_favourites_testing
