// The migration's module state: the two installations, the origin level and profile, and the
// options of the company being converted. One instance per process; the run sets it, every
// conversion step reads it.
#pragma once

#include <string>
#include <vector>

namespace migration {

// The flags every conversion rule tests. All false unless the origin is of level 9 and the run
// has computed them at the start of its company loop.
struct OriginProfile {
  bool lConVersion = false;   // the origin's DBF holds a version table
  bool lOrigenB = false;      // VersionB.Dbf exists
  bool lConConfig = false;    // ... and Config.Dbf
  bool lConMtrCa = false;     // ... and MtrCa.Dbf
  bool lConGrpComp = false;   // ... and Grp_Comp.Dbf
  bool lConConfTac = false;   // ... and ConfTac.Dbf
  bool lConInven = false;     // ... and Inven.Dbf
  bool lSinHistAlm = false;   // Hist_Alm.Dbf does not exist
  bool lFontsOrigen = false;  // Fonts.Dbf exists
  bool lDesde2003 = false;    // the origin's version year is that year or later
  bool lDesde2004 = false;
  bool lDesde2005 = false;
  bool lDesde2006 = false;
  bool lDesde2007 = false;
  bool lDesde2008 = false;
  bool lDesde2009 = false;
  bool lDesde2010 = false;
  bool lDesde2011 = false;
  bool lDesde2012 = false;
  bool LVER2001R01R02 = false;  // 2005 or later without mtrtraza.dbf
  bool lOrigenBAntiguo = false;
  bool lPortales = false;
  bool lPdf2007 = false;
  bool lNacIso2009 = false;
  bool lIvaDeduc2009 = false;
  bool lSuFecFac2009 = false;
  bool l340_2010 = false;
  bool lMetalEje2010 = false;
  bool lAsIva2010 = false;
  bool LVER2011R03 = false;  // the origin already stores document totals
  bool lBienesExt2011 = false;
};

// Options of the company being converted, shared by the conversion steps (initial values).
struct CompanyOptions {
  int price_mode = 1;  // price-entry mode
  bool stock_control = false;
  bool sizes = false;          // sizes in use
  bool ticket_series = false;  // ticket series in use
  std::string unused;
  bool prices_include_vat = false;
  int price_decimals = 0;
  bool copy_record = true;
  double carriage_vat = 0;  // VAT rate of carriage
};

struct MigrationState {
  std::string origin_root;  // installation roots, no trailing "\"
  std::string destination_root;
  int origin_level = 0;               // 0, 4, 5, 6, 7 or 9
  bool lBorrarDestino = false;        // "/D": remove the destination's company folders
  std::string current_company = " ";  // CODEMP of the company being migrated
  bool lOrigenTpv = false;            // the origin is a point-of-sale installation
  bool lCopiaLibre = true;            // first-record flag handed to the positional copy
  CompanyOptions options;
  OriginProfile profile;
  std::vector<std::string> employee_codes;        // the origin's employee codes, in the order found
  std::vector<std::string> employee_agent_codes;  // the agent code each of them became
};

// The process-wide state.
MigrationState& State();
// Back to the initial values (tests, and the start of a run).
void ResetState();

}  // namespace migration
