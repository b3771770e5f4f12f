// The designer's row moves between the definition tables and their work copies: a report's rows
// copied into a work table and back, one kind of rows replaced in place by its work rows, and
// two small tests the designer's screens share (a valid report category, a formula naming a
// column).
#pragma once

#include <string>
#include <string_view>

namespace reports {

// TI_LDELETE: whether the formula names the column ("Colum" + number, any case): the name
// occurs followed by a non-digit or the end ("Colum1" is not named by "Colum12").
bool TI_LDELETE(std::string_view formula, std::string_view column);

// LVALIDCATEGORIA: whether the category exists in the Categor alias as a report category
// (INFDOC "I"). The alias's order and record are put back.
bool LVALIDCATEGORIA(std::string_view categor_alias, std::string_view category);

// TI_MASTERTOTEMP: appends to the work alias a copy of every live row of the live alias whose
// key field holds the key value and, when a second field is given, whose second field holds the
// second value (both compared trimmed, case ignored). The number copied.
int TI_MASTERTOTEMP(std::string_view live_alias, std::string_view work_alias,
                    std::string_view key_field, std::string_view key_value,
                    std::string_view second_field = {}, std::string_view second_value = {});

// TI_TEMPTOMASTER: the live rows of the key (and second value) are deleted, each under its lock,
// and every live work row is appended with the key (and second value) set. The number appended;
// -1 when an alias is not open.
int TI_TEMPTOMASTER(std::string_view live_alias, std::string_view work_alias,
                    std::string_view key_field, std::string_view key_value,
                    std::string_view second_field = {}, std::string_view second_value = {});

// TI_ACTDBF: the report's live rows of one kind (Condicio TIPO; an empty kind: every row, as for
// Inicial) of definition kind `infdoc` are replaced by the work rows of that kind, taken in the
// work alias's current order. Where the rows carry a link (ENLACE) the work rows first get link 2
// where theirs is below 2 and the last one gets link 1. Then the live rows, in the order of the
// live alias's first tag, are overwritten one by one under their locks, extra work rows are
// appended and surplus live rows deleted. False when an alias is not open or a row could not be
// written.
bool TI_ACTDBF(std::string_view live_alias, std::string_view work_alias, std::string_view code,
               std::string_view infdoc, std::string_view kind);

}  // namespace reports
