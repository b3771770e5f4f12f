// What a run knows of its two installations once its checks are done: the setup (command line,
// dialog, origin checks) fills it, the company loop copies it once (ACTUA) and hands the copy to
// every conversion step, which reads it and never changes it.
#pragma once

#include <string>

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

  bool operator==(const OriginProfile&) const = default;
};

struct RunFacts {
  std::string origin_root;  // installation roots, no trailing "\"
  std::string destination_root;
  int origin_level = 0;     // 0, 4, 5, 6, 7 or 9
  bool lOrigenTpv = false;  // the origin is a point-of-sale installation
  OriginProfile profile;

  // Level 7 or 9: the Windows generation.
  bool LaterLevel() const { return origin_level >= 7; }
  // Levels 4 to 6: the previous generation's positional tables.
  bool PreviousGeneration() const { return origin_level >= 4 && origin_level <= 6; }
};

}  // namespace migration
