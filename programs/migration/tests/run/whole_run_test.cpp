// Whole runs of the engine on built installations, without the dialog: a level-9 origin whose
// texts are OEM, a level-7 origin, "/D", Tamblor's hand-over, a run that skips a step, the
// completion marker's place at the very end, and "VACIO". The origin's files stay byte-identical
// in every run.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "base/index_creation.h"
#include "base/testing/scratch_folder.h"
#include "base/program_settings.h"
#include "kit/ini_file.h"
#include "migration/company_list.h"
#include "migration/completion_marker.h"
#include "migration/origin_grading.h"
#include "migration/run_steps.h"
#include "migration_test.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"
#include "xbase/file_system.h"
#include "xbase/settings.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

class WholeRunTest : public testing::InstallationTest {
 protected:
  // The company list's rows as "CODEMP|CNOMBRE|CURL|CURLFTP|CFTPDIR|CCLAVE|NTACTILART".
  std::vector<std::string> CompanyRows() {
    std::vector<std::string> rows;
    xb::AreaSet& areas = xb::Areas();
    int area = areas.AreaOfAlias(kCompanyListAlias);
    if (area == 0) {  // the run closed it: read the file
      if (!areas.Use(dest_ + "\\DBF\\Empresa.dbf", true, {.alias = "EmpresaLeida"})) return rows;
      area = areas.CurrentArea();
    }
    xb::WorkArea& list = areas.Area(area);
    const auto text = [&list](const char* name) {
      const xb::Value v = list.FieldGet(list.FieldPos(name));
      return v.IsNumber() ? std::to_string(static_cast<int>(v.AsNumber()))
                          : std::string(v.TextOr());
    };
    for (list.GoTop(); !list.Eof(); list.Skip()) {
      rows.push_back(text("CODEMP") + "|" + xb::AllTrim(text("CNOMBRE")) + "|" +
                     xb::AllTrim(text("CURL")) + "|" + xb::AllTrim(text("CURLFTP")) + "|" +
                     xb::AllTrim(text("CFTPDIR")) + "|" + text("CCLAVE") + "|" +
                     text("NTACTILART"));
    }
    return rows;
  }

  std::string VersionPath() {
    std::string path;
    auto table = xb::DbfTable::Open(dest_ + "\\DBF\\Version.dbf", {.shared = true});
    if (!table) return "(no version table)";
    std::vector<uint8_t> record(table->RecordLength());
    if (table->ReadRecord(1, record)) {
      for (size_t i = 0; i < table->FieldCount(); ++i) {
        if (table->Field(i).name == "CPATHACT")
          path = std::string(table->GetValue(record, i).TextOr());
      }
    }
    (void)table->Close();
    return xb::AllTrim(path);
  }

  // Appends to the origin's company list a copy of its first company under another code.
  void RepeatFirstCompany(const std::string& code) {
    ASSERT_TRUE(xb::Areas().Use(origin_ + "\\DBF\\Empresa.dbf", true,
                                {.alias = "Repetida", .shared = false}));
    xb::WorkArea& list = xb::Areas().Current();
    list.GoTo(1);
    std::vector<xb::Value> first;
    for (int field = 1; field <= list.FCount(); ++field) first.push_back(list.FieldGet(field));
    ASSERT_TRUE(list.AppendBlank());
    for (int field = 1; field <= list.FCount(); ++field) list.FieldPut(field, first[field - 1]);
    list.FieldPut(list.FieldPos("CODEMP"), xb::Value(code));
    list.Close();
    origin_before_ = Fingerprint(origin_);
  }

  // The codes the catalogue converted, in order.
  std::vector<std::string> ConvertedCodes() const {
    std::vector<std::string> codes;
    for (const CompanyFolders& folders : converted_) codes.push_back(folders.code);
    return codes;
  }

  std::vector<CompanyFolders> converted_;
};

TEST_F(WholeRunTest, LevelNineOriginWithOemTextsRunsToTheMarker) {
  Install("ORG-2005B");
  {
    // The origin's company list indexed under another collation, as another engine leaves it:
    // read only, its index is never rebuilt in place.
    (void)xb::settings::SetCollationName("EN");
    ASSERT_TRUE(xb::Areas().Use(origin_ + "\\DBF\\Empresa.dbf", true,
                                {.alias = "Foreign", .shared = false}));
    ASSERT_TRUE(base::CREAINDICE2("", "Upper( cNombre )", "cNombre"));
    // The first company uses the delivered logo.
    xb::WorkArea& list = xb::Areas().Current();
    list.GoTo(1);
    ASSERT_TRUE(list.FieldPut(list.FieldPos("CIMGLOGO2"), xb::Value("logofac.bmp")));
    list.Close();
    (void)xb::settings::SetCollationName("ESWIN");
    origin_before_ = Fingerprint(origin_);
  }
  std::vector<std::string> patched;
  std::vector<std::string> recalculated;
  SetCatalogue(
      {.convert = [&](const CompanyFolders& f, const RunFacts&) { converted_.push_back(f); },
       .recalculate = [&](const CompanyFolders& f,
                          const RunFacts&) { recalculated.push_back(f.code); },
       .patch2005 = [&](const CompanyFolders& f, const RunFacts&) { patched.push_back(f.code); }});

  ASSERT_TRUE(LCHECKVER());
  EXPECT_EQ(State().origin_level, 9);
  INICIODLG();
  EXPECT_EQ(sink_.tables.text, " 1 - QZ INFORMÁTICA PROFESIONAL");
  EXPECT_EQ(sink_.companies.text, "ACTUALIZANDO EMPRESAS");
  EXPECT_EQ(sink_.companies.total, 2);
  EXPECT_EQ(sink_.companies.position, 0);

  START(view_, false);

  EXPECT_EQ(view_.disabled, 1);
  EXPECT_EQ(view_.closed, 1);
  EXPECT_EQ(view_.refreshed, 2);
  // The companies meter counts the companies begun, then stands full.
  EXPECT_EQ(sink_.company_positions, (std::vector<double>{0, 1, 2, 2}));
  EXPECT_NE(
      std::find(sink_.table_texts.begin(), sink_.table_texts.end(), "02 - COMERCIAL CIGÜEÑA, S.L."),
      sink_.table_texts.end());
  ASSERT_EQ(converted_.size(), 2u);
  EXPECT_EQ(converted_[0].code, " 1");
  EXPECT_EQ(converted_[0].destination, dest_ + "\\DBF01");
  EXPECT_EQ(converted_[0].origin, origin_ + "\\DBF01");
  EXPECT_EQ(patched, (std::vector<std::string>{" 1", "02"}));
  EXPECT_EQ(recalculated, (std::vector<std::string>{" 1", "02"})) << "the origin stores no totals";

  // The old company folder set aside beside the older one; the new ones from the templates.
  EXPECT_TRUE(xb::FolderExists(dest_ + "\\__DBF01"));
  EXPECT_TRUE(xb::FolderExists(dest_ + "\\_DBF01"));
  EXPECT_TRUE(xb::FileExists(dest_ + "\\DBF02\\Clientes.dbf"));
  EXPECT_FALSE(xb::FileExists(dest_ + "\\DBF02\\Clientes.cdx"));
  EXPECT_FALSE(xb::FileExists(dest_ + "\\DBF02\\Usuarios.dbf"));

  // Names converted from OEM as read; the defaults of a profile without Config.dbf.
  EXPECT_EQ(CompanyRows(),
            (std::vector<std::string>{
                " 1|QZ Informática Profesional|/DBF01/WWW/EMPRESA.HTM?01|ftp.wendric.test|wendnet|"
                "K3y#Emp0%1|1",
                "02|Comercial Cigüeña, S.L.|/DBF02/WWW/EMPRESA.HTM?02|ftp.wendric.test|wendnet|"
                "K3y#Emp0%1|1"}));
  // An origin before 2012: the logo copied into the company's documents, the old path kept.
  xb::WorkArea& list = *xb::AreaOf(kCompanyListAlias);
  list.GoTop();
  EXPECT_EQ(xb::AllTrim(list.FieldGet(list.FieldPos("CIMGLOGO2")).TextOr()),
            "..\\DBF01\\Images\\EM00000.BMP");
  EXPECT_EQ(xb::AllTrim(list.FieldGet(list.FieldPos("CIMAGENORI")).TextOr()), ".\\LOGOFAC.BMP");
  EXPECT_EQ(ReadFile(dest_ + "\\DBF01\\Images\\EM00000.BMP"),
            ReadFile(dest_ + "\\EXE\\LOGOFAC.BMP"));
  // Indexes erased, and their tables no longer say they have one.
  EXPECT_FALSE(xb::FileExists(dest_ + "\\DBF\\Clientes.cdx"));
  EXPECT_EQ(ReadFile(dest_ + "\\DBF\\Clientes.dbf")[28] & 0x01, 0);
  EXPECT_EQ(ReadFile(dest_ + "\\DBF02\\Clientes.dbf")[28] & 0x01, 0);
  xb::Areas().CloseAll();
  EXPECT_EQ(VersionPath(), origin_ + "\\");
  EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Actualización Completada"}));
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_EQ(Fingerprint(origin_), origin_before_);
}

// A listed company whose folder the origin lacks (or holds a file of that name): said once, naming
// the company and the folder, listed once, no marker; no folder made for it; the others migrated.
class CompanyFolderMissingTest : public WholeRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CompanyFolderMissingTest, SaidOnceListedOnceAndTheOthersMigrate) {
  Install("ORG-2005B");
  const std::string folder = origin_ + "\\DBF02\\";
  ASSERT_TRUE(xb::RemoveTree(origin_ + "\\DBF02"));
  if (GetParam()) WriteFile(origin_ + "\\DBF02", "a file in its place");
  origin_before_ = Fingerprint(origin_);
  SetCatalogue(
      {.convert = [&](const CompanyFolders& f, const RunFacts&) { converted_.push_back(f); }});

  ASSERT_TRUE(LCHECKVER());
  START(view_, false);

  EXPECT_EQ(ConvertedCodes(), (std::vector<std::string>{" 1"}));
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
  EXPECT_EQ(boxes[0],
            "La empresa 02 (Comercial Cigüeña, S.L.) no se actualiza: no existe su carpeta " +
                folder +
                " en la instalación origen.\n\r\n\rEl proceso continúa con las demás "
                "empresas.");
  const std::string listed =
      "Empresa 02: " + folder + " (no existe la carpeta de la empresa en el origen)";
  EXPECT_NE(boxes[1].find(listed), std::string::npos) << boxes[1];
  EXPECT_EQ(boxes[1].find(listed), boxes[1].rfind(listed)) << "listed once";
  EXPECT_EQ(SkippedSteps().size(), 1u);
  EXPECT_FALSE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_FALSE(xb::FolderExists(dest_ + "\\DBF02")) << "no company made of nothing";
  EXPECT_TRUE(xb::FileExists(dest_ + "\\DBF01\\Clientes.dbf"));
  EXPECT_TRUE(Fingerprint(origin_) == origin_before_) << "the origin was changed";
}

INSTANTIATE_TEST_SUITE_P(MissingOrAFile, CompanyFolderMissingTest, ::testing::Bool());

// A company listed twice in the origin (the same code, or codes that name the same folder) is
// migrated once, its data whole, and the user is told once; the list keeps both rows as the origin
// has them, and the run completes.
struct RepeatedCompany {
  const char* code;  // of the copy of the first company appended to the origin's list
  const char* box;
};

class RepeatedCompanyTest : public WholeRunTest,
                            public ::testing::WithParamInterface<RepeatedCompany> {};

TEST_P(RepeatedCompanyTest, MigratedOnceAndSaid) {
  Install("ORG-2005B");
  RepeatFirstCompany(GetParam().code);
  SetCatalogue(
      {.convert = [&](const CompanyFolders& f, const RunFacts&) { converted_.push_back(f); }});

  ASSERT_TRUE(LCHECKVER());
  START(view_, false);

  EXPECT_EQ(ConvertedCodes(), (std::vector<std::string>{" 1", "02"}));
  EXPECT_FALSE(xb::FolderExists(dest_ + "\\___DBF01")) << "the first result set aside";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{GetParam().box, "Actualización Completada"}));
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt")) << "the data is whole";
  EXPECT_EQ(CompanyRows().size(), 3u);
  EXPECT_TRUE(Fingerprint(origin_) == origin_before_) << "the origin was changed";
}

INSTANTIATE_TEST_SUITE_P(
    SameCodeOrSameFolder, RepeatedCompanyTest,
    ::testing::Values(
        RepeatedCompany{" 1",
                        "La empresa 1 está repetida en la lista de empresas del origen.\n\rSus "
                        "datos, los de la carpeta DBF01, se actualizan una sola vez."},
        RepeatedCompany{"01",
                        "Las empresas 1 y 01 de la lista de empresas del origen usan la misma "
                        "carpeta DBF01.\n\rSus datos se actualizan una sola vez, con la empresa "
                        "1."}));

// The origin kept in the destination root under its first company's folder name (DBF01): that
// folder is neither set aside nor made anew nor written; the company is said once and listed, and
// the other company migrates.
TEST_F(WholeRunTest, AnOriginKeptAsACompanyFolderOfTheDestinationIsOnlyRead) {
  Install("ORG-2005B");
  const std::string inside = dest_ + "\\DBF01";
  ASSERT_TRUE(xb::RemoveTree(inside));
  CopyTree(origin_, inside);
  State().origin_root = inside;
  const auto origin_before = Fingerprint(inside);
  SetCatalogue(
      {.convert = [&](const CompanyFolders& f, const RunFacts&) { converted_.push_back(f); }});

  ASSERT_TRUE(LCHECKVER());
  START(view_, false);

  EXPECT_TRUE(Fingerprint(inside) == origin_before) << "the origin was changed";
  EXPECT_FALSE(xb::FolderExists(dest_ + "\\__DBF01"));
  EXPECT_EQ(ConvertedCodes(), (std::vector<std::string>{"02"}));
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
  EXPECT_EQ(boxes[0], "La empresa 1 (QZ Informática Profesional) no se actualiza: su carpeta " +
                          inside +
                          "\\ es la de la instalación origen, que no se modifica.\n\r\n\rEl "
                          "proceso continúa con las demás empresas.");
  EXPECT_FALSE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
}

TEST_F(WholeRunTest, LevelSevenOriginIsTheOneCompanyAndDeleteSwitchRemovesOldFolders) {
  Install("ORG-L7");
  WriteFile(dest_ + "\\EXE\\Tamblor.exe", "stand-in");
  WriteFile(origin_ + "\\BCH\\CUADERNO19.TXT", "an older version's bank file");
  origin_before_ = Fingerprint(origin_);
  std::vector<std::string> recalculated;
  SetCatalogue(
      {.convert = [&](const CompanyFolders& f, const RunFacts&) { converted_.push_back(f); },
       .recalculate = [&](const CompanyFolders& f,
                          const RunFacts&) { recalculated.push_back(f.code); }});

  ASSERT_TRUE(LCHECKVER());
  EXPECT_EQ(State().origin_level, 7);
  INICIODLG();
  START(view_, /*lBorrarDestino=*/true);

  ASSERT_EQ(converted_.size(), 1u);
  EXPECT_EQ(converted_[0].code, "01");
  EXPECT_EQ(converted_[0].origin, origin_ + "\\DBF");
  // Origins of this generation never stored document totals: they are worked out on arrival.
  EXPECT_EQ(recalculated, (std::vector<std::string>{"01"}));
  EXPECT_FALSE(xb::FolderExists(dest_ + "\\__DBF01")) << "removed, not set aside";
  EXPECT_TRUE(xb::FolderExists(dest_ + "\\_DBF01")) << "not a company folder";
  EXPECT_TRUE(xb::FileExists(dest_ + "\\DBF01\\Clientes.dbf"));
  EXPECT_EQ(ReadFile(dest_ + "\\BCO\\CUADERNO19.TXT"), "an older version's bank file");
  EXPECT_EQ(ReadFile(dest_ + "\\BCO\\REMESA01.TXT"), ReadFile(origin_ + "\\BCO\\REMESA01.TXT"));
  EXPECT_EQ(CompanyRows(),
            (std::vector<std::string>{"01|QZ Informática Profesional|/DBF01/WWW/EMPRESA.HTM?01|"
                                      "ftp.wendric.test|wendnet|K3y#Emp0%1|1"}));
  // Tamblor from the program folder, both paths quoted, waited for; no closing message.
  ASSERT_EQ(services_.started.size(), 1u);
  EXPECT_EQ(services_.started[0], "\"" + dest_ + "\\EXE\\Tamblor.exe\" \"" + dest_ + "\\EXE\" /V");
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_EQ(Fingerprint(origin_), origin_before_);
}

TEST_F(WholeRunTest, PreviousGenerationOriginIsOneCompanyInTheRoot) {
  Install("ORG-L5");
  std::vector<std::string> recalculated;
  SetCatalogue(
      {.convert = [&](const CompanyFolders& f, const RunFacts&) { converted_.push_back(f); },
       .recalculate = [&](const CompanyFolders& f,
                          const RunFacts&) { recalculated.push_back(f.code); }});
  ASSERT_TRUE(LCHECKVER());
  EXPECT_EQ(State().origin_level, 5);
  START(view_, false);
  ASSERT_EQ(converted_.size(), 1u);
  EXPECT_EQ(converted_[0].code, "01");
  EXPECT_EQ(converted_[0].origin, origin_);
  EXPECT_EQ(converted_[0].destination, dest_ + "\\DBF01");
  EXPECT_EQ(recalculated, (std::vector<std::string>{"01"}));
  EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Actualización Completada"}));
  EXPECT_EQ(Fingerprint(origin_), origin_before_);
}

TEST_F(WholeRunTest, ASkippedStepLeavesNoMarkerAndIsListedAtTheEnd) {
  Install("ORG-L7");
  WriteFile(dest_ + "\\EXE\\Tamblor.exe", "stand-in");
  services_.fail_copies_of = "Articulo.dbf";

  ASSERT_TRUE(LCHECKVER());
  START(view_, false);

  EXPECT_FALSE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_TRUE(services_.started.empty()) << "Tamblor needs a finished migration";
  ASSERT_FALSE(boxes_.shown().empty());
  const std::string closing = boxes_.shown().back().text;
  EXPECT_NE(closing.find("Empresa 01: "), std::string::npos) << closing;
  EXPECT_NE(closing.find("Articulo.dbf"), std::string::npos) << closing;
  xb::Areas().CloseAll();
  EXPECT_EQ(VersionPath(), origin_ + "\\") << "the version record is still written";
  EXPECT_EQ(view_.closed, 1);
  EXPECT_EQ(Fingerprint(origin_), origin_before_);
}

TEST_F(WholeRunTest, TheMarkerIsTheLastActAndAnEarlierOneGoesFirst) {
  Install("ORG-L7");
  WriteFile(dest_ + "\\EXE\\Correcto.txt", "");  // an earlier run's
  bool marker_at_restore = true;
  SetCatalogue({.restore_reports = [&](const RunFacts&) {
    marker_at_restore = xb::FileExists(dest_ + "\\EXE\\Correcto.txt");
  }});
  // Passing the step right before the marker asks for the process to end; the recording
  // services look at the destination there and let the run go on.
  bool marker_at_end = true;
  std::string version_at_end;
  services_.on_end = [&] {
    marker_at_end = xb::FileExists(dest_ + "\\EXE\\Correcto.txt");
    version_at_end = VersionPath();
  };
  SetEnvironmentVariableA(kEndAfterStepVariable,
                          std::to_string(static_cast<int>(RunStep::kVersionRecorded)).c_str());

  ASSERT_TRUE(LCHECKVER());
  EXPECT_FALSE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"))
      << "erased before the destination changes";
  START(view_, false);
  SetEnvironmentVariableA(kEndAfterStepVariable, nullptr);

  EXPECT_FALSE(marker_at_restore) << "the marker was there while the reports were restored";
  EXPECT_EQ(services_.ended, (std::vector<unsigned>{kEndedAfterStepCode}));
  EXPECT_FALSE(marker_at_end) << "the marker came before the version record";
  EXPECT_EQ(version_at_end, origin_ + "\\");
  EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_TRUE(SkippedSteps().empty());
}

// Every change a run makes to a file, in order, by the file's path.
class ChangeLog final : public xb::FileSystem {
 public:
  int Open(const std::string& path, const xb::FileOpenOptions& options,
           Descriptor* descriptor) override {
    const int code = xb::FileSystem::Open(path, options, descriptor);
    if (code == xb::kOsOk) paths_[*descriptor] = path;
    if (options.disposition != xb::FileDisposition::kOpenExisting) changes.push_back(path);
    return code;
  }
  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    changes.push_back(paths_[descriptor]);
    return xb::FileSystem::WriteAt(descriptor, offset, data, size);
  }
  int SetSize(Descriptor descriptor, int64_t size) override {
    changes.push_back(paths_[descriptor]);
    return xb::FileSystem::SetSize(descriptor, size);
  }
  int Erase(const std::string& path) override {
    changes.push_back(path);
    return xb::FileSystem::Erase(path);
  }
  int Rename(const std::string& from, const std::string& to) override {
    changes.push_back(to);
    return xb::FileSystem::Rename(from, to);
  }
  int Replace(const std::string& from, const std::string& to) override {
    changes.push_back(to);
    return xb::FileSystem::Replace(from, to);
  }
  std::vector<std::string> changes;

 private:
  std::map<Descriptor, std::string> paths_;
};

// The company list (records, header and index) is written whole before the marker: nothing the
// run or the closing of its dialog writes comes after it.
TEST_F(WholeRunTest, NothingIsWrittenAfterTheMarker) {
  Install("ORG-2005B");
  ChangeLog log;
  xb::InstallFileSystem(&log);
  ASSERT_TRUE(LCHECKVER());
  START(view_, false);
  xb::Areas().CloseAll();  // the program's end closes what is still open
  xb::InstallFileSystem(nullptr);
  ASSERT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  const auto marker = std::find_if(log.changes.begin(), log.changes.end(), [](const auto& path) {
    return xb::Upper(path).ends_with("\\CORRECTO.TXT");
  });
  ASSERT_NE(marker, log.changes.end());
  EXPECT_EQ(std::vector<std::string>(marker + 1, log.changes.end()), std::vector<std::string>{})
      << "written after the marker";
}

// What an earlier run stopped in the middle of a copy, a pack, or its write check, left in the
// destination's folders is removed when the run starts; the same names in the origin, and other
// names, stay. A file an earlier form of the replace set aside ("~xb" ... ".old") may be a table's
// only copy: it stays. The stand-in indexes a stopped run left in the user's folder for temporary
// files go too; one made since this run began, and other names, stay.
TEST_F(WholeRunTest, LeftoversOfAStoppedRunAreRemovedFromTheDestinationOnly) {
  Install("ORG-L7");
  const std::vector<std::string> leftovers = {"\\EXE\\~xb1A2B3C4D.tmp",  "\\INF\\~xb00FF00FF.tmp",
                                              "\\DBF\\~cdx12345678.tmp", "\\BRK1A2B3C4D.TMP",
                                              "\\DBF\\brk00ff00ff.tmp",  "\\INF\\~xbpk0A1B2C3D.tmp",
                                              "\\INF\\xbpk1A2B3C4D.tmp"};
  base::testing::ScratchFolder temp;
  const std::string kept_temp = std::getenv("TMP") != nullptr ? std::getenv("TMP") : "";
  ASSERT_EQ(_putenv_s("TMP", temp.path().c_str()), 0);
  const auto write_made = [&](const std::string& name, int64_t when) {
    WriteFile(temp / name, "left");
    xb::FileHandle file;
    ASSERT_TRUE(file.Open(temp / name, {.access = xb::FileAccess::kReadWrite}));
    ASSERT_TRUE(file.SetModificationTime(when));
    ASSERT_TRUE(file.Close());
  };
  write_made("~cdx1A2B3C4D.cdx", xb::ProcessStartTime() - 60);
  write_made("~cdx5E6F7A8B.cdx", xb::ProcessStartTime() + 3600);
  write_made("~cdxOTHER.cdx", xb::ProcessStartTime() - 60);
  for (const std::string& file : leftovers) {
    WriteFile(dest_ + file, "left");
    WriteFile(origin_ + file, "left");
  }
  const std::vector<std::string> theirs = {"\\INF\\~xbNOTOURS.tmp", "\\INF\\~xbABCDEF01.old",
                                           "\\BRKNOTOURS.TMP", "\\BRK1A2B3C4D.txt",
                                           "\\EXE\\BRK1A2B3C4D.TMP"};
  for (const std::string& file : theirs) WriteFile(dest_ + file, "theirs");
  ASSERT_TRUE(LCHECKVER());
  for (const std::string& file : leftovers) {
    EXPECT_FALSE(xb::FileExists(dest_ + file)) << file;
    EXPECT_TRUE(xb::FileExists(origin_ + file)) << file;
  }
  for (const std::string& file : theirs) EXPECT_TRUE(xb::FileExists(dest_ + file)) << file;
  EXPECT_FALSE(xb::FileExists(temp / "~cdx1A2B3C4D.cdx"));
  EXPECT_TRUE(xb::FileExists(temp / "~cdx5E6F7A8B.cdx"));
  EXPECT_TRUE(xb::FileExists(temp / "~cdxOTHER.cdx"));
  EXPECT_EQ(_putenv_s("TMP", kept_temp.c_str()), 0);
}

TEST_F(WholeRunTest, AnEarlierMarkerThatCannotBeErasedStopsTheRunBeforeAnyChange) {
  Install("ORG-L7");
  WriteFile(dest_ + "\\EXE\\Correcto.txt", "");
  services_.fail_erasures_of = "Correcto.txt";
  const auto before = Fingerprint(dest_);

  EXPECT_FALSE(LCHECKVER());

  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kMarkerNotRemoved}));
  xb::Areas().CloseAll();
  EXPECT_EQ(Fingerprint(dest_), before) << "the destination was changed";
  EXPECT_EQ(Fingerprint(origin_), origin_before_);
}

// The notice a catalogue gives at the end (totals clamped by the recalculation).
const char* const kClampNotice =
    "Documentos con totales que no caben en su campo (guardados con el mayor valor posible): 2";

TEST_F(WholeRunTest, TheCataloguesNoticeIsShownOnceBeforeTheHandOver) {
  int asked = 0;
  Install("ORG-L7");
  WriteFile(dest_ + "\\EXE\\Tamblor.exe", "stand-in");
  SetCatalogue({.closing_notice = [&asked] {
    ++asked;
    return std::string(kClampNotice);
  }});
  ASSERT_TRUE(LCHECKVER());
  START(view_, false);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kClampNotice}));
  EXPECT_EQ(services_.started.size(), 1u) << "the notice does not stop the hand-over";
  EXPECT_TRUE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
}

TEST_F(WholeRunTest, TheCataloguesNoticeEndsTheListOfSkippedSteps) {
  Install("ORG-L7");
  services_.fail_copies_of = "Articulo.dbf";
  SetCatalogue({.closing_notice = [] { return std::string(kClampNotice); }});
  ASSERT_TRUE(LCHECKVER());
  START(view_, false);
  ASSERT_FALSE(boxes_.shown().empty());
  const std::string closing = boxes_.shown().back().text;
  EXPECT_NE(closing.find("Articulo.dbf"), std::string::npos) << closing;
  EXPECT_EQ(closing.substr(closing.size() - std::string(kClampNotice).size()), kClampNotice);
}

TEST_F(WholeRunTest, ACompanyListInUseRefusesTheRunBeforeAnythingChanges) {
  Install("ORG-L7");
  WriteFile(origin_ + "\\BCH\\CUADERNO19.TXT", "an older version's bank file");
  const auto before = Fingerprint(dest_);
  // Someone holds the destination's company list.
  const HANDLE held = CreateFileA((dest_ + "\\DBF\\Empresa.dbf").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  EXPECT_FALSE(LCHECKVER()) << "no dialog: the run cannot go on";
  CloseHandle(held);

  // Nothing changed: no index erased, no bank file copied, no company folder set aside.
  EXPECT_EQ(Fingerprint(dest_), before);
  EXPECT_TRUE(xb::FileExists(dest_ + "\\DBF\\Clientes.cdx"));
  EXPECT_EQ(boxes_.shown().size(), 1u) << "said once";
  EXPECT_TRUE(SkippedSteps().empty());
}

TEST_F(WholeRunTest, VacioOnlyReindexesTheCompanyList) {
  Install("");
  const std::string company = dest_ + "\\DBF01";
  const auto companies_before = Fingerprint(company);
  const auto aside_before = Fingerprint(dest_ + "\\_DBF01");

  ASSERT_TRUE(LCHECKVER());
  EXPECT_EQ(State().origin_level, 0);
  INICIODLG();
  EXPECT_EQ(sink_.tables.text, "01 - QZ INFORMÁTICA PROFESIONAL");
  START(view_, true);

  EXPECT_EQ(view_.closed, 1);
  EXPECT_EQ(view_.disabled, 0) << "no company loop";
  EXPECT_EQ(Fingerprint(company), companies_before);
  EXPECT_EQ(Fingerprint(dest_ + "\\_DBF01"), aside_before);
  EXPECT_TRUE(xb::FileExists(dest_ + "\\DBF\\Empresa.cdx"));
  EXPECT_FALSE(xb::FileExists(dest_ + "\\EXE\\Correcto.txt"));
  EXPECT_EQ(CompanyRows().size(), 1u);
  EXPECT_EQ(view_.refreshed, 1) << "the list shown again once re-indexed";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Actualización Completada"}));
}

}  // namespace
}  // namespace migration
