// The builder's frame: the fixed clock, the folder tree, the stand-in program files, the
// structure variants of older origins, and the order in which the families are written.
#include "install_builder/builder.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <stdexcept>
#include <utility>

#include "build_context.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"

namespace install_builder {
namespace {

using schema::SameName;

// Tables whose mere presence in an origin's DBF sets a profile flag: written for an origin
// only when its description lists them.
constexpr std::string_view kProfileTables[] = {"Config",   "MtrCa",    "Grp_Comp", "ConfTac",
                                               "Inven",    "Hist_Alm", "Fonts",    "mtrtraza",
                                               "Portales", "NacIso",   "MtrRecia", "TClaves"};

// Tables the level-9 generation brought, which a level-7 origin has none of: the registers of
// rectified invoices (from 2005 on) and the open tickets of the current layout (a point-of-sale
// origin keeps tickets of its own layout under some of these names instead).
constexpr std::string_view kRectificationTables[] = {"FacRec", "FacRecD", "FacRecP", "FacRecDP"};
constexpr std::string_view kOpenTicketTables[] = {"TicketT", "TicketL", "TicketD", "TicketC"};

bool Among(std::span<const std::string_view> names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view n) { return SameName(n, name); });
}

void Check(xb::OsStatus status, const std::string& what) {
  if (!status.ok())
    throw std::runtime_error(what + " failed (OS code " + std::to_string(status.code()) + ")");
}

std::string WithSeparator(std::string_view root) {
  std::string r(root);
  if (r.empty()) r = ".";
  if (r.back() != '\\' && r.back() != '/') r += '\\';
  return r;
}

}  // namespace

bool Listed(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return SameName(n, name); });
}

xb::Date Day(int year, int month, int day) { return xb::MakeDate(year, month, day); }

std::string CompanyFolderName(std::string_view code) {
  std::string name = "DBF";
  for (char c : code) name += c == ' ' ? '0' : c;
  if (code.empty()) name += "00";
  return name;
}

BuildContext::BuildContext(const Description& description, std::string root)
    : d_(description), root_(std::move(root)), year_(2012) {
  if (d_.version.size() >= 4 && std::all_of(d_.version.begin(), d_.version.begin() + 4, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    year_ = std::stoi(d_.version.substr(0, 4));
  }
}

std::string BuildContext::CompanyFolder(const Company& company) const {
  if (d_.level == 7) return Dbf();
  if (d_.level >= 4 && d_.level <= 6) return Root();
  return root_ + CompanyFolderName(company.code) + "\\";
}

bool BuildContext::WritesTable(const schema::TableDef& table) const {
  if (Listed(d_.absent_tables, table.name)) return false;
  if (d_.level == 7 && Among(kRectificationTables, table.name)) return false;
  if (d_.level == 7 && Among(kOpenTicketTables, table.name) &&
      !(point_of_sale() && schema::FindPointOfSaleOriginTable(table.name))) {
    return false;
  }
  const bool profile = Among(kProfileTables, table.name);
  if (origin() && profile) return Listed(d_.optional_tables, table.name);
  if (table.optional) return Listed(d_.optional_tables, table.name);
  return true;
}

std::unique_ptr<TableWriter> BuildContext::Writer(const std::string& folder, std::string_view name,
                                                  bool in_template, std::string_view file) const {
  const schema::TableDef* table = schema::FindTable(name);
  if (!table) throw std::invalid_argument("no catalogue table " + std::string(name));
  return Writer(folder, *table, in_template, file);
}

std::unique_ptr<TableWriter> BuildContext::Writer(const std::string& folder,
                                                  const schema::TableDef& table, bool in_template,
                                                  std::string_view file) const {
  std::string path = folder + std::string(file.empty() ? std::string_view(table.name) : file);
  auto writer = std::make_unique<TableWriter>(path, table, Structure(table, in_template));
  writer->SetOem(d_.oem_texts);
  return writer;
}

void BuildContext::StandIn(const std::string& path) const {
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  TextFile(path, "MZ stand-in for " + name + "\r\n");
}

void BuildContext::TextFile(const std::string& path, std::string_view text) const {
  Check(xb::WriteWholeFile(path, text), "writing " + path);
}

void Build(const Description& description, std::string_view root) {
  // Every table header carries the same day, whatever today is.
  xb::ScopedClock clock([] {
    return xb::LocalTime{Day(kBuildYear, kBuildMonth, kBuildDay), 10, 0, 0, 0};
  });
  // The programs select "ESWIN" before they open a table: Upper( ... ) keys upper-case the
  // Spanish letters and the index orders them as the programs will read them.
  xb::settings::Restorer settings;
  xb::settings::SetCollationName("ESWIN");
  BuildContext context(description, WithSeparator(root));
  Check(xb::MakeFolders(context.Root()), "making " + context.Root());
  if (description.level >= 4 && description.level <= 6) {
    WritePreviousGeneration(context);
    return;
  }
  Check(xb::MakeFolders(context.Exe()), "making the EXE folder");
  Check(xb::MakeFolders(context.Dbf()), "making the DBF folder");
  if (context.destination()) {
    context.StandIn(context.Exe() + "brelko.exe");
    context.StandIn(context.Exe() + "LOGOFAC.BMP");
    // The targets of the dashboard files an origin brings.
    Check(xb::MakeFolders(context.Exe() + "DashBoard\\UI\\WorkingArea"),
          "making the dashboard folders");
    Check(xb::MakeFolders(context.Exe() + "DashBoard\\Iconos"), "making the dashboard folders");
    Check(xb::MakeFolders(context.Inf()), "making the INF folder");
    Check(xb::MakeFolders(context.Root() + "BCO"), "making the BCO folder");
  } else {
    context.StandIn(context.Exe() + (context.point_of_sale() ? "Posk.EXE" : "HalvikW.EXE"));
    if (context.year() >= 2007) context.StandIn(context.Exe() + "QelbPdf.dll");
    if (description.level == 9) {
      // The dashboard's saved working areas and icons, which the migration copies.
      const std::string area = context.Exe() + "DashBoard\\UI\\WorkingArea\\";
      const std::string icons = context.Exe() + "DashBoard\\Iconos\\";
      Check(xb::MakeFolders(area), "making " + area);
      Check(xb::MakeFolders(icons), "making " + icons);
      context.TextFile(area + "WENDRIC.WorkingAreaShell1.xml", "<WorkingArea id=\"1\"/>\r\n");
      context.TextFile(area + "WENDRIC.WorkingAreaShell.xml", "<WorkingArea/>\r\n");
      context.TextFile(icons + "Ventas.tmp", "icono\r\n");
    }
    Check(xb::MakeFolders(context.Root() + "BCO"), "making the BCO folder");
    context.TextFile(context.Root() + "BCO\\REMESA01.TXT", "0170000000000000000\r\n");
    if (description.level == 9) Check(xb::MakeFolders(context.Inf()), "making the INF folder");
  }
  WriteInstallationTables(context);
  for (size_t i = 0; i < description.companies.size(); ++i) {
    const Company& company = description.companies[i];
    if (!company.folder) continue;
    Check(xb::MakeFolders(context.CompanyFolder(company)), "making a company folder");
    WriteCompany(context, company, i);
  }
  if (context.destination() || description.level == 9) WriteReportTables(context);
  for (const std::string& folder : description.extra_folders) {
    Check(xb::MakeFolders(context.Root() + folder), "making " + folder);
    context.StandIn(context.Root() + folder + "\\LEEME.TXT");
  }
}

}  // namespace install_builder
