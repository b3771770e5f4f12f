// The previous generation's tables (levels 4 to 6). The migration reads their fields by
// positional name; which field is numeric or a "S"/"N" text follows what it does with them.
// Table names and widths are our own (assumed).
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "catalogue_source.h"

namespace schema {
namespace {

// PREFIX1..PREFIXn, each "C" width 30 unless `special` gives it ("CL10:N12.2 ...").
std::string Positional(const std::string& prefix, int count, std::string_view special,
                       int text_width = 30) {
  const std::vector<FieldDef> given = ParseFields(special);
  std::string out;
  for (int i = 1; i <= count; ++i) {
    std::string name = prefix + std::to_string(i);
    auto g =
        std::find_if(given.begin(), given.end(), [&](const FieldDef& f) { return f.name == name; });
    if (g != given.end()) {
      out += g->name + ":" + g->type + std::to_string(g->length) +
             (g->decimals ? "." + std::to_string(g->decimals) : "") + "? ";
    } else {
      out += name + ":C" + std::to_string(text_width) + "? ";
    }
  }
  return out;
}

std::vector<TableDef> Build() {
  std::vector<TableDef> t;
  AddTable(&t, "Claves", kCo,
           "N_PED1:N9? N_PED:N9? N_ALB1:N9? N_ALB:N9? N_FAC:N9? N_ORD:N9? N_REC:C1? CTA_CLI:N3? "
           "CAN_DEC:C1? FAM_SER:C4? GVE_SER:C12? TIT_LIS:C40? C_STOCK:L? IVA_POR:N1?");
  // Code, name, value, date of the value, increment.
  AddTable(&t, "Moneda", kCo, "MO1:C3? MO2:C20? MO3:N12.6? MO4:D? MO5:N6.2?");
  AddTable(&t, "Familias", kCo, Positional("FAM", 14, "FAM1:C4", 20));
  AddTable(&t, "CondPago", kCo,
           "CP1:C2? CP2:C30? CP3:N3? CP4:N6.2? CP5:N3? CP6:N6.2? CP7:N3? CP8:N6.2?");
  AddTable(&t, "Gru_Vent", kCo, "GV1:C12? GV2:C30?");
  // Agents: postal code, number, surname, name, tax code, address, town, province name,
  // telephone, commissions 1 to 6, withholding (VE17), fax (VE19).
  AddTable(&t, "Vendedor", kCo,
           Positional("VE", 19,
                      "VE1:C5 VE2:N3 VE3:C40 VE4:C30 VE5:C15 VE10:N6.2 VE11:N6.2 VE12:N6.2 "
                      "VE13:N6.2 VE14:N6.2 VE15:N6.2 VE16:N6.2 VE17:N6.2",
                      20));
  AddTable(&t, "Tabla_Co", kCo, "TC1:C18? TC2:C18? TC3:N12.3?");
  // Customers: the number CL10 is the code, CL11 the name, CL1 the bank account; CL41 the agent
  // number, CL62 the sub-account prefix; the others as the migration reads them.
  AddTable(&t, "Clientes", kCo,
           Positional("CL", 62,
                      "CL1:C20 CL7:C5 CL9:C5 CL10:N6 CL11:C40 CL13:C40 CL30:C2 CL31:C15 CL37:N2 "
                      "CL38:N6.2 CL41:N3 CL42:N12.2 CL44:N6.2 CL45:N2 CL50:C60 CL51:N3 CL58:C1 "
                      "CL59:N2 CL60:C3 CL61:C1 CL62:N3",
                      25));
  // Suppliers: the number PR5 is the code, PR6 the name.
  AddTable(&t, "Proveedo", kCo,
           Positional("PR", 21, "PR5:N6 PR6:C40 PR14:C15 PR15:C2 PR16:N2 PR17:N6.2", 25));
  // Articles: AR5 the reference, AR6 the description, AR35 to AR40 the stocks of six warehouses,
  // AR43 the VAT kind.
  AddTable(&t, "Articulo", kCo,
           Positional("AR", 43,
                      "AR5:C18 AR6:C40 AR8:N12.4 AR10:N12.4 AR11:C3 AR12:N12.4 AR14:N12.3 "
                      "AR15:N12.3 AR17:N6.2 AR18:N6.2 AR19:N6.2 AR20:N6.2 AR21:N6.2 AR22:N6.2 "
                      "AR23:C4 AR26:N12.3 AR27:N12.3 AR30:N12.3 AR35:N12.3 AR36:N12.3 AR37:N12.3 "
                      "AR38:N12.3 AR39:N12.3 AR40:N12.3 AR41:C12 AR42:N12.4 AR43:N1",
                      20));
  // Documents: headers and lines of supplier orders (PPT/PPL) and delivery notes (APT/APL),
  // customer orders (PCT/PCL), delivery notes (ACT/ACL) and invoices (FCT/FCL), each table
  // named after its field prefix (assumed). Partner codes are numbers, as in the masters.
  AddTable(&t, "PPT", kCo, Positional("PPT", 14, "PPT1:N9 PPT2:D PPT3:N6 PPT7:C1 PPT8:D PPT12:C3"));
  AddTable(&t, "PPL", kCo, Positional("PPL", 5, "PPL1:C18 PPL3:N12.3 PPL4:N12.4 PPL5:N9"));
  AddTable(&t, "APT", kCo,
           Positional("APT", 21, "APT1:N9 APT2:D APT3:N6 APT8:D APT12:C3 APT21:N9"));
  AddTable(&t, "APL", kCo, Positional("APL", 5, "APL1:C18 APL3:N12.3 APL4:N12.4 APL5:N9"));
  AddTable(&t, "PCT", kCo,
           Positional("PCT", 29,
                      "PCT1:N9 PCT2:D PCT3:N6 PCT7:C1 PCT8:D PCT9:N3 PCT16:N12.2 PCT18:C2 "
                      "PCT19:N6.2 PCT29:N4"));
  AddTable(&t, "PCL", kCo,
           Positional("PCL", 8, "PCL1:C18 PCL3:N12.3 PCL4:N12.4 PCL5:N9 PCL6:N6.2"));
  AddTable(&t, "ACT", kCo,
           Positional("ACT", 29,
                      "ACT1:N9 ACT2:D ACT3:N6 ACT7:C1 ACT8:D ACT9:N3 ACT16:N12.2 ACT18:C2 "
                      "ACT19:N6.2 ACT21:N9 ACT29:N4"));
  AddTable(
      &t, "ACL", kCo,
      Positional("ACL", 8, "ACL1:C18 ACL3:N12.3 ACL4:N12.4 ACL5:N9 ACL6:N6.2 ACL7:C40 ACL8:N6.2"));
  AddTable(&t, "FCT", kCo,
           Positional("FCT", 45,
                      "FCT1:N9 FCT2:D FCT3:N6 FCT8:D FCT9:N3 FCT12:N6.2 FCT18:C2 FCT19:N6.2 "
                      "FCT21:N9 FCT25:N12.2 FCT31:N6.2 FCT38:L FCT40:N1 FCT45:N4"));
  AddTable(
      &t, "FCL", kCo,
      Positional("FCL", 8, "FCL1:N9 FCL2:C30 FCL3:C40 FCL4:N12.4 FCL5:N12.3 FCL6:N6.2 FCL8:N6.2"));
  // Receipts: number with "-n" for the n-th, amount, issue and due dates, invoice number,
  // customer number, paid "P", returned "S".
  AddTable(&t, "Recibos", kCo, "RE1:C12? RE2:N12.2? RE3:D? RE4:D? RE5:N9? RE6:N6? RE7:C1? RE8:C1?");
  return t;
}

}  // namespace

const std::vector<TableDef>& PreviousGenerationTables() {
  static const std::vector<TableDef> tables = Build();
  return tables;
}

const TableDef* FindPreviousGenerationTable(std::string_view name) {
  return FindIn(PreviousGenerationTables(), name);
}

}  // namespace schema
