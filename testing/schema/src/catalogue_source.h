// What the catalogue sources use to list their tables.
#pragma once

#include <string_view>
#include <vector>

#include "schema/catalogue.h"

namespace schema {

// The home most tables have: the company's folder.
constexpr Home kCo = Home::kCompany;

inline void AddTable(std::vector<TableDef>* tables, std::string_view name, Home home,
                     std::string_view fields, std::vector<TagDef> tags = {},
                     bool optional = false) {
  tables->push_back(
      TableDef{std::string(name), home, ParseFields(fields), std::move(tags), optional});
}

// The table of that name (any case) in one of the catalogue's lists, nullptr when none.
const TableDef* FindIn(const std::vector<TableDef>& tables, std::string_view name);

// Tags of the user and report dictionaries: every one with FOR ".NOT. DELETED()".
inline TagDef LiveTag(std::string_view name, std::string_view key) {
  return TagDef{std::string(name), std::string(key), ".NOT. DELETED()", false};
}

}  // namespace schema
