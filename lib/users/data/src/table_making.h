// Making the users subsystem's tables of the start folder: their files, first records and tags.
#pragma once

#include <string>

#include "users/user_tables.h"
#include "users/user_tables_creation.h"

namespace xb {
class WorkArea;
}

namespace users {

std::string TableFile(const TableLayout& table);  // start folder + name + ".dbf"
std::string IndexFile(const TableLayout& table);  // start folder + name + ".cdx"
bool Exists(const TableLayout& table);
bool Indexed(const TableLayout& table);

// Writes the fields by name into the current record; false when one was not written.
bool PutFields(xb::WorkArea& area, const Fields& fields);

// Creates the table (a leftover index file erased first; a failure says so) and, when given,
// appends its first record with the table opened exclusively under its own name.
bool CreateTable(const TableLayout& table, const Fields& first = {});

// Gives the table its tags, opened alone exclusively.
bool IndexAlone(const TableLayout& table);

}  // namespace users
