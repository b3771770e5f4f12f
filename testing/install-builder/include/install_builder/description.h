// The description of a synthetic installation: what the builder writes into a folder tree.
#pragma once

#include <string>
#include <vector>

namespace install_builder {

// The product edition, which names the version and menu tables.
enum class Edition {
  kStandard,      // Version.dbf, MenuWin.dbf
  kProfessional,  // VersionP.Dbf, MenuWinP.dbf
  kEnterprise,    // VersionE.Dbf, MenuWinE.dbf
  kBasic,         // VersionB.Dbf, MenuWinB.dbf
  kPointOfSale,   // VerTpvP.Dbf, MenuTpvP.dbf; Posk.EXE and TCLAVES.DBF
};

struct Company {
  std::string code;  // as listed in Empresa.dbf: "01", " 7", "  "
  std::string name;
  bool folder = true;                       // false: listed, but its DBF<nn> folder does not exist
  bool rows = true;                         // realistic rows; false: empty copies of the templates
  std::vector<std::string> missing_tables;  // tables left out of its folder ("Cta_Rem")
  std::vector<std::string> x_copies;        // leftover copies "X" + name, holding 3 rows
  std::vector<std::string> half_filled;     // tables holding only their first row (a resume)
};

struct Description {
  std::string name;
  // 0: a destination with the current templates (EXE holds brelko.exe); 9: Windows generation
  // with menu table; 7: one company in DBF; 4, 5, 6: previous generation in the root folder.
  int level = 0;
  Edition edition = Edition::kStandard;
  std::string version = "2012";  // VERSION of the version table
  std::string release = "06";    // RELEASE (two characters, compared as text)
  std::string path_act;          // CPATHACT ("" blank)
  bool version_table = true;     // false: no version table at all
  std::vector<Company> companies;
  // Totals stored in the documents (FacCliT has NTOTFAC): from 2011, and always in the
  // destination.
  bool stores_totals = true;
  // Level-9 origin profile: optional installation tables present in DBF (Config, MtrCa,
  // Grp_Comp, ConfTac, Inven, Hist_Alm, Fonts, mtrtraza, Portales, NacIso ...).
  std::vector<std::string> optional_tables;
  // Installation tables left out of DBF ("Usuarios", "GrpUser", "AIva2010" ...).
  std::vector<std::string> absent_tables;
  // Origin Claves with only its first n fields (0: the whole current structure).
  int claves_fields = 0;
  // Origin Usuarios with only its first n fields (0: whole).
  int usuarios_fields = 0;
  // The origin Usuarios lists its fields in another order (not a prefix of the current one).
  bool usuarios_reordered = false;
  // Report codes left out of the delivered copies DInfo1..DInfo8 (restores of them are skipped).
  std::vector<std::string> undelivered_reports;
  // The delivered copies also hold the reports a migration restores (a migration's destination).
  bool migration_reports = false;
  // Texts stored in the OEM code page, as origins without Config.dbf kept them ("Peña" with
  // the byte 0xA4).
  bool oem_texts = false;
  // The first company holds the valuation documents (one concern each) in place of the
  // ordinary document rows.
  bool valuation_documents = false;
  // The customer invoices' net total is a narrow N(8,2), to exercise the clamping of totals.
  bool narrow_totals = false;
  // The six rebuilt templates of DBF carry one more trailing field (the revisions' case).
  bool template_extra_field = false;
  // Levels 4-6: the VERHAL text of Ver_Hal.Mem ("" writes no file).
  std::string verhal;
  // Further folders below the root, each holding one stand-in file ("_DBF01": a leftover
  // renamed company folder).
  std::vector<std::string> extra_folders;
  // Create the index tags of every table (the structural .cdx beside it).
  bool tags = true;
  // Scale (benchmarks): the first company also holds this many generated customers, articles
  // (every tenth with a memo) and customer-invoice lines (ten to an invoice); 0 adds none.
  int scale_customers = 0;
  int scale_articles = 0;
  int scale_invoice_lines = 0;
};

}  // namespace install_builder
