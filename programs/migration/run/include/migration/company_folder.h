// One company's folder in the destination, made from the installation's templates: the tables of
// destination\DBF (each .dbf with its .fpt, never its .cdx: the conversions create the tags),
// the origin company's BMP and F64 files, without the installation-wide tables (the listed ones,
// the per-user layouts and the configuration-path store), with the origin's printer definitions
// brought into destination\Dbf.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace migration {

// "DBF" + the code with every blank written "0" (" 7" -> "DBF07").
std::string CompanyFolderName(std::string_view code);

// The installation-wide tables erased from a new company folder (upper case, as listed).
const std::vector<std::string>& ExcludedTables();

// COPIAEMP: makes destination\DBF<nn> (an existing folder of that name is renamed "_" + name,
// "__" + name ... until the new one can be made), with BMP and F64; the tables meter counts the
// files handled. Always true; a file that cannot be copied is a skipped step.
bool COPIAEMP(const std::string& code);

}  // namespace migration
