/*
 * Works out the flags that describe an origin installation from three sources: which files its DBF
 * folder holds, the year in its version table, and which columns a few of its tables have.
 * ComputeOriginProfile lists the folder once and answers the name questions from that listing,
 * then uses the year to decide which later probes are made. Column probes go through
 * OriginTableFields, which opens the DBF folder's table or, failing that, the one in the first
 * company folder that has it. No result is kept between calls, so a second call reads the disk
 * again.
 */
#include "migration/origin_profile.h"

#include <map>
#include <optional>
#include <vector>

#include "migration/file_steps.h"
#include "migration/installation_paths.h"
#include "migration/origin_grading.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace migration {

namespace {

// The table whose structure answers a field probe: DBF's own, else the first company folder's.
std::string ProbedTable(const std::string& origin_root, const std::string& table) {
  const std::string name = table + ".Dbf";
  if (const std::string own = xb::PathJoin(origin_root, "DBF\\" + name); xb::FileExists(own)) {
    return own;
  }
  for (const std::string& folder : OriginCompanyFolders(origin_root)) {
    const std::string file = xb::PathJoin(xb::PathJoin(origin_root, folder), name);
    if (xb::FileExists(file)) return file;
  }
  return {};
}

}  // namespace

std::vector<std::string> OriginCompanyFolders(const std::string& origin_root) {
  std::vector<xb::DirEntry> entries;
  std::vector<std::string> folders;
  if (!xb::ListDirectory(xb::PathJoin(origin_root, "DBF??"), &entries,
                         {.files = false, .folders = true})
           .ok()) {
    return folders;
  }
  for (const xb::DirEntry& entry : entries) {
    if (!FileNames(FolderBelow(origin_root, entry.name) + "*.dbf").empty()) {
      folders.push_back(entry.name);
    }
  }
  return folders;
}

// The answer has one entry per requested name, in the same order, so callers pick results by
// position. A table that is not found or cannot be opened gives false for each name, the same as a
// table without those columns.
std::vector<bool> OriginTableFields(const std::string& origin_root, const std::string& table,
                                    const std::vector<std::string>& fields) {
  std::vector<bool> has(fields.size(), false);
  const std::string file = ProbedTable(origin_root, table);
  if (file.empty()) return has;
  // Declared before the opened table, so it is destroyed after it on both ways out.
  const xb::AreaGuard selected;
  const OpenedTable opened = OriginTable(file, table + "Probe");
  if (!opened) return has;
  xb::WorkArea& area = *opened;
  for (size_t i = 0; i < fields.size(); ++i) has[i] = area.FieldPos(fields[i]) > 0;
  return has;
}

bool OriginTableHasField(const std::string& origin_root, const std::string& table,
                         const std::string& field) {
  // One name asked gives a vector of one even when the table is missing, so front() has an element
  // to return.
  return OriginTableFields(origin_root, table, {field}).front();
}

OriginProfile ComputeOriginProfile(const std::string& origin_root, int level) {
  OriginProfile p;
  // Other levels keep the default profile, and the disk is not read for them.
  if (level != 9) return p;
  const std::string dbf = FolderBelow(origin_root, "DBF");
  // The folder listed once for every name asked.
  const std::map<std::string, std::string> present = FileNamesByCapitals(dbf);
  const auto exists = [&present](const std::string& name) {
    return present.contains(xb::Upper(name));
  };

  p.lConVersion = exists("VersionP.Dbf") || exists("VerTpvP.Dbf") || exists("Version.Dbf") ||
                  exists("VersionE.Dbf") || exists("VerTpvE.Dbf") || exists("VersionB.Dbf");
  p.lOrigenB = exists("VersionB.Dbf");
  // These flags build on each other: Config.Dbf counts only beside a version table, and the next
  // four only beside Config.Dbf. With MtrCa.Dbf present but no Config.Dbf, lConMtrCa stays false.
  p.lConConfig = p.lConVersion && exists("Config.Dbf");
  p.lConMtrCa = p.lConConfig && exists("MtrCa.Dbf");
  p.lConGrpComp = p.lConConfig && exists("Grp_Comp.Dbf");
  p.lConConfTac = p.lConConfig && exists("ConfTac.Dbf");
  p.lConInven = p.lConConfig && exists("Inven.Dbf");
  // True when the table is absent, and, like the fonts flag below, independent of the version
  // table.
  p.lSinHistAlm = !exists("Hist_Alm.Dbf");
  p.lFontsOrigen = exists("Fonts.Dbf");

  // The version year, read once from the first version table there is.
  std::optional<std::string> version;
  // The order of VersionTableNames decides which table is read when several are present. The
  // search stops at the first one there, whatever reading it gives.
  for (const std::string& name : VersionTableNames()) {
    if (const auto found = present.find(xb::Upper(name)); found != present.end()) {
      version = ReadOriginVersion(origin_root, "\\DBF\\" + found->second);
      break;
    }
  }
  // When no version table was found, the optional goes to VersionFrom still empty.
  const auto from = [&version](const char* year) { return VersionFrom(version, year); };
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
  p.lPdf2007 = p.lDesde2007 && xb::FileExists(xb::PathJoin(origin_root, "EXE\\QelbPdf.dll"));
  p.lNacIso2009 = p.lDesde2009 && exists("NacIso.Dbf");
  // Each probed table opened once for all its fields.
  const std::vector<bool> supplier_invoices =
      p.lDesde2009 ? OriginTableFields(origin_root, "FacProT", {"NIVADEDUC", "DSUFECFAC"})
                   : std::vector<bool>(2, false);
  // The positions follow the names asked for above: 0 is NIVADEDUC, 1 is DSUFECFAC. Before 2009
  // the table is not opened and both are false.
  p.lIvaDeduc2009 = supplier_invoices[0];
  p.lSuFecFac2009 = supplier_invoices[1];
  const std::vector<bool> journal =
      p.lDesde2010 ? OriginTableFields(origin_root, "TempDia", {"l340", "MetalEje"})
                   : std::vector<bool>(2, false);
  p.l340_2010 = journal[0];
  p.lMetalEje2010 = journal[1];
  // The year is tested first, so Claves is not opened for an origin before 2010.
  p.lAsIva2010 = p.lDesde2010 && OriginTableHasField(origin_root, "Claves", "lAsIva2010");
  const std::vector<bool> invoices =
      p.lDesde2011 ? OriginTableFields(origin_root, "FacCliT", {"nTotFac", "lBienesExt"})
                   : std::vector<bool>(2, false);
  p.LVER2011R03 = invoices[0];
  p.lBienesExt2011 = invoices[1];
  return p;
}

}  // namespace migration
