/*
 * Holds the layout of the printer definitions table and brings one such file from the origin's Dbf
 * folder to the destination's. Without recreate the file goes through CopyOrReport as it is. With
 * it, the destination is created from the layout and filled from the origin field by field,
 * matched by name. A false result means the table was not brought over.
 */
#include "migration/printer_definitions.h"

#include <string>

#include "migration/field_types.h"
#include "migration/migration_state.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/progress.h"
#include "migration/table_fills.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"

namespace migration {

const std::vector<xb::DbfFieldSpec>& PrinterDefinitionStructure() {
  static const std::vector<xb::DbfFieldSpec> structure = [] {
    std::vector<xb::DbfFieldSpec> fields = {{"CNOMBRE", 'C', 64},
                                            {"CDRIVER", 'C', 33},
                                            {"CPUERTO", 'C', 33},
                                            {"CDESCRI", 'C', 128},
                                            {"NACTIVA", 'C', 1}};
    // Each pass adds twelve font fields ending in the group's digit, such as CFACENAME1 to
    // CFACENAME3. The base names have at most nine characters, so with the digit they fit the ten
    // a DBF field name can hold.
    for (const char* group : {"1", "2", "3"}) {
      const std::vector<xb::DbfFieldSpec> font = {
          {"CFACENAME", 'C', 32}, {"NHEIGHT", 'N', 6},   {"NWEIGHT", 'N', 6},
          {"LITALIC", 'L', 1},    {"LUNDERLIN", 'L', 1}, {"LSTRIKEOU", 'L', 1},
          {"NCHARSET", 'N', 4},   {"NOUTPRECI", 'N', 4}, {"NCLIPPREC", 'N', 4},
          {"NQUALITY", 'N', 4},   {"NPITCHFAM", 'N', 4}, {"NPITCHFTM", 'N', 4}};
      for (xb::DbfFieldSpec field : font) {
        field.name += group;
        fields.push_back(field);
      }
    }
    fields.push_back({"NSALTOLMM", 'N', 5, 1});
    fields.push_back({"NLINEASPIE", 'N', 2});
    fields.push_back({"NCODIMPRES", 'N', 3});
    return fields;
  }();
  return structure;
}

bool ACTUALIZAPRINTER(std::string_view file, bool recreate) {
  const std::string origin = xb::PathJoin(xb::PathJoin(State().origin_root, "Dbf"), file);
  const std::string destination = xb::PathJoin(xb::PathJoin(State().destination_root, "Dbf"), file);
  if (!recreate) return CopyOrReport(origin, destination);

  xb::AreaGuard keep;
  // The origin is opened before the destination is created, so an origin that cannot be opened
  // leaves any existing destination file as it was.
  const OpenedTable source = OriginTable(origin, "PrnAnt");
  if (!source) {
    RecordSkipped(origin, "no se ha podido abrir la tabla de origen");
    return false;
  }
  bool done = xb::DbfTable::Create(destination, PrinterDefinitionStructure());
  if (done) {
    const OpenedTable printers = DestinationTable(destination, "DbfPrn");
    // Its values arrive exactly, or the table is said, left empty and listed, as a company's.
    try {
      const FieldTypeStop stop;
      // A destination that does not open gives false here without appending, and is recorded
      // below.
      done = printers && AppendByName(*printers, *source);
    } catch (const FieldOfOtherType& fault) {
      // The append runs only with printers open, so it can be dereferenced here.
      ReportOtherType(destination, OtherTypeCause(source.get(), *printers, fault));
      (void)printers->Zap();
      return false;
    }
  }
  if (!done) RecordSkipped(destination, "no se han podido crear las impresoras");
  return done;
}

}  // namespace migration
