#include "migration/origin_profile.h"

#include "migration/origin_grading.h"
#include "migration/origin_tables.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace migration {

bool OriginTableHasField(const std::string& origin_root, const std::string& table,
                         const std::string& field) {
  const std::string file = origin_root + "\\DBF\\" + table + ".Dbf";
  if (!xb::FileExists(file)) return false;
  const xb::AreaGuard selected;
  if (!OpenOrigin(file, table + "Probe")) return false;
  xb::WorkArea& area = xb::Areas().Current();
  const bool has = area.FieldPos(field) > 0;
  area.Close();
  return has;
}

OriginProfile ComputeOriginProfile(const std::string& origin_root, int level) {
  OriginProfile p;
  if (level != 9) return p;
  const std::string dbf = origin_root + "\\DBF\\";
  const auto exists = [&dbf](const char* name) { return xb::FileExists(dbf + name); };

  p.lConVersion = exists("VersionP.Dbf") || exists("VerTpvP.Dbf") || exists("Version.Dbf") ||
                  exists("VersionE.Dbf") || exists("VerTpvE.Dbf") || exists("VersionB.Dbf");
  p.lOrigenB = exists("VersionB.Dbf");
  p.lConConfig = p.lConVersion && exists("Config.Dbf");
  p.lConMtrCa = p.lConConfig && exists("MtrCa.Dbf");
  p.lConGrpComp = p.lConConfig && exists("Grp_Comp.Dbf");
  p.lConConfTac = p.lConConfig && exists("ConfTac.Dbf");
  p.lConInven = p.lConConfig && exists("Inven.Dbf");
  p.lSinHistAlm = !exists("Hist_Alm.Dbf");
  p.lFontsOrigen = exists("Fonts.Dbf");

  // The version year, read once from the first version table there is.
  const std::string table = FirstVersionTable(origin_root);
  const auto from = [&](const char* y) {
    return !table.empty() && LESMISIMO(origin_root, table, y);
  };
  p.lDesde2003 = from("2003");
  p.lDesde2004 = from("2004");
  p.lDesde2005 = from("2005");
  p.lDesde2006 = from("2006");
  p.lDesde2007 = from("2007");
  p.lDesde2008 = from("2008");
  p.lDesde2009 = from("2009");
  p.lDesde2010 = from("2010");
  p.lDesde2011 = from("2011");
  p.lDesde2012 = from("2012");

  p.LVER2001R01R02 = p.lDesde2005 && !exists("mtrtraza.dbf");
  p.lOrigenBAntiguo = p.lOrigenB && !p.lDesde2005;
  p.lPortales = p.lDesde2006 && exists("Portales.Dbf");
  p.lPdf2007 = p.lDesde2007 && xb::FileExists(origin_root + "\\EXE\\QelbPdf.dll");
  p.lNacIso2009 = p.lDesde2009 && exists("NacIso.Dbf");
  p.lIvaDeduc2009 = p.lDesde2009 && OriginTableHasField(origin_root, "FacProT", "NIVADEDUC");
  p.lSuFecFac2009 = p.lDesde2009 && OriginTableHasField(origin_root, "FacProT", "DSUFECFAC");
  p.l340_2010 = p.lDesde2010 && OriginTableHasField(origin_root, "TempDia", "l340");
  p.lMetalEje2010 = p.lDesde2010 && OriginTableHasField(origin_root, "TempDia", "MetalEje");
  p.lAsIva2010 = p.lDesde2010 && OriginTableHasField(origin_root, "Claves", "lAsIva2010");
  p.LVER2011R03 = p.lDesde2011 && OriginTableHasField(origin_root, "FacCliT", "nTotFac");
  p.lBienesExt2011 = p.lDesde2011 && OriginTableHasField(origin_root, "FacCliT", "lBienesExt");
  return p;
}

}  // namespace migration
