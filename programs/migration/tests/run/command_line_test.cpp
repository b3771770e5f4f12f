// Brelko's command line: the arguments, the "/D" switch, "VACIO", and the installation roots the
// run cuts from the typed folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scratch_folder.h"
#include "migration/command_line.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

TEST(InstallationRoot, IsTheParentOfTheLastExeComponent) {
  struct Case {
    const char* typed;
    const char* root;
  };
  const Case cases[] = {
      {R"(C:\Inst\EXE\)", R"(C:\Inst)"},
      {R"(C:\Inst\EXE)", R"(C:\Inst)"},
      {R"(C:\Inst\exe)", R"(C:\Inst)"},
      {R"(C:\Inst\Exe\\)", R"(C:\Inst)"},
      // "exe" inside another component is no cut: the old first-"\EXE" rule cut at "\Exeter".
      {R"(D:\Old\Exeter\EXE)", R"(D:\Old\Exeter)"},
      {R"(D:\Old\Exeter)", R"(D:\Old\Exeter)"},
      {R"(C:\Inst\Exes\)", R"(C:\Inst\Exes)"},
      // The last EXE component counts, wherever it is.
      {R"(C:\EXE\Inst\EXE\)", R"(C:\EXE\Inst)"},
      {R"(C:\Inst\EXE\Copia)", R"(C:\Inst)"},
      // Drive roots keep their "\".
      {R"(D:\EXE)", R"(D:\)"},
      {R"(D:\EXE\)", R"(D:\)"},
      {R"(D:\)", R"(D:\)"},
      {R"(D:)", R"(D:\)"},
      {R"(D:/)", R"(D:\)"},
      {R"(D:/EXE)", R"(D:\)"},
      {R"(D:\\)", R"(D:\)"},
      {R"(\)", R"(\)"},
      {"", ""},
      // UNC paths.
      {R"(\\SERVIDOR\Datos\Wendric\EXE)", R"(\\SERVIDOR\Datos\Wendric)"},
      {R"(\\SERVIDOR\Datos\)", R"(\\SERVIDOR\Datos)"},
      {R"(\\SERVIDOR\Datos\\)", R"(\\SERVIDOR\Datos)"},
      {R"(\\SERVIDOR\EXE\Wendric)", R"(\\SERVIDOR)"},
      // Quotes and blanks around the argument.
      {R"("C:\Program Files\Wendric 2011\EXE\")", R"(C:\Program Files\Wendric 2011)"},
      {R"(  C:\Inst\  )", R"(C:\Inst)"},
      {R"(C:/Inst/EXE/)", R"(C:/Inst)"},
      {R"(C:\Inst\/)", R"(C:\Inst)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InstallationRoot(c.typed), c.root) << c.typed;
  }
}

TEST(SplitCommandLine, KeepsEveryBackslashAndDropsTheProgramName) {
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      // A quoted folder ending in "\" keeps it, and the next argument stays apart.
      {R"("C:\New\EXE\Brelko.exe" "D:\Datos\Peñíscola 2012\EXE\" "C:\New\EXE\" 3)",
       {R"(D:\Datos\Peñíscola 2012\EXE\)", R"(C:\New\EXE\)", "3"}},
      {R"(Brelko.exe C:\Old\EXE\ C:\New\EXE /D)", {R"(C:\Old\EXE\)", R"(C:\New\EXE)", "/D"}},
      {R"(Brelko.exe "" C:\New\EXE)", {"", R"(C:\New\EXE)"}},
      {R"(  "C:\Program Files\Brelko.exe"   C:\A\"Mis datos"\EXE   VACIO  )",
       {R"(C:\A\Mis datos\EXE)", "VACIO"}},
      {"Brelko.exe", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
  }
  // The quoted folder with its trailing "\" is the origin, its root the installation.
  const CommandLine line =
      ParseCommandLine(SplitCommandLine(R"(Brelko.exe "D:\Old 2012\EXE\" "C:\New\EXE")"));
  EXPECT_EQ(InstallationRoot(line.origin), R"(D:\Old 2012)");
  EXPECT_EQ(InstallationRoot(line.destination), R"(C:\New)");
}

TEST(RootTooLong, LeavesRoomForTheLongestPathBelowTheRoot) {
  EXPECT_FALSE(RootTooLong(std::string(234, 'x')));
  EXPECT_TRUE(RootTooLong(std::string(235, 'x')));
}

// The longest path below the root is the longest the run really makes from this origin: the
// files it copies under their own names, or a copy's temporary file in their folder; files it
// does not copy do not count.
TEST(LongestPathBelowRoot, IsTheLongestFileTheRunCopiesOrItsTemporaryFile) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // below the origin's root
    size_t longest;
  };
  const std::string area = "\\EXE\\DashBoard\\UI\\WorkingArea\\";
  const Case cases[] = {
      {"nothing to copy: a company document", {}, kLongestPathBelowRoot},
      {"a dashboard layout", {area + "WENDRIC.WorkingAreaShell1.xml"}, 59},
      {"a short icon: the copy's temporary file beside it",
       {"\\EXE\\DashBoard\\Iconos\\A.tmp"},
       37},
      {"a layout not carried",
       {area + "WENDRIC.WorkingAreaShellDeUnNombreLargo.Shell.xml"},
       kLongestPathBelowRoot},
      {"an icon", {"\\EXE\\DashBoard\\Iconos\\IconoDeLaBarraDeAccesos.tmp"}, 49},
      {"a bank file of BCH", {"\\BCH\\REMESA-DE-RECIBOS-DE-MARZO.TXT"}, 35},
      {"a company picture", {"\\DBF07\\BMP\\FOTOGRAFIA-DEL-ARTICULO-0001.BMP"}, 43},
  };
  for (const Case& c : cases) {
    const base::testing::ScratchFolder origin;
    for (const std::string& file : c.files) {
      ASSERT_TRUE(xb::MakeFolders(xb::FolderOf(origin.path() + file)));
      ASSERT_TRUE(xb::WriteWholeFile(origin.path() + file, "x"));
    }
    EXPECT_EQ(LongestPathBelowRoot(origin.path()), c.longest) << c.what;
  }
  // The installation seen refused: a root of 205 characters with the 59 of the layout's path.
  EXPECT_TRUE(RootTooLong(std::string(205, 'x'), 59));
  EXPECT_FALSE(RootTooLong(std::string(200, 'x'), 59));
}

TEST(SameInstallation, ComparesTheNormalisedRootsAfterTheCut) {
  struct Case {
    const char* origin;
    const char* destination;
    bool same;
  };
  const Case cases[] = {
      {R"(C:\A\EXE)", R"(C:\A)", true},  // the same installation, typed two ways
      {R"(C:\A\EXE\)", R"(c:\a\)", true},
      {R"("C:\A\exe")", R"(C:\A\EXE)", true},
      {R"(C:\A\EXE)", R"(C:\B\EXE)", false},
      {R"(C:\A\Exeter\EXE)", R"(C:\A\EXE)", false},
      {R"(\\S\D\Old\EXE)", R"(\\S\D\New\EXE)", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameInstallation(c.origin, c.destination), c.same)
        << c.origin << " / " << c.destination;
  }
}

TEST(ParseCommandLine, TakesPositionsAndTheExactDeleteSwitch) {
  struct Case {
    std::vector<std::string> arguments;
    const char* origin;
    const char* destination;
    const char* line;
    bool remove;
    bool vacio;
    bool missing;
  };
  const Case cases[] = {
      {{R"(C:\Old\EXE)", R"(C:\New\EXE)", "3"},
       R"(C:\Old\EXE)",
       R"(C:\New\EXE)",
       "3",
       false,
       false,
       false},
      {{"/D", R"(C:\Old\EXE)", R"(C:\New\EXE)"},
       R"(C:\Old\EXE)",
       R"(C:\New\EXE)",
       "",
       true,
       false,
       false},
      {{R"(C:\Old\EXE)", "/D", R"(C:\New\EXE)"},
       R"(C:\Old\EXE)",
       R"(C:\New\EXE)",
       "",
       true,
       false,
       false},
      {{R"(C:\Old\EXE)", R"(C:\New\EXE)", "2", "/D"},
       R"(C:\Old\EXE)",
       R"(C:\New\EXE)",
       "2",
       true,
       false,
       false},
      // Only the two upper-case characters are the switch.
      {{"/d", R"(C:\New\EXE)"}, "/d", R"(C:\New\EXE)", "", false, false, false},
      {{"/D ", R"(C:\New\EXE)"}, "/D", R"(C:\New\EXE)", "", false, false, false},
      // No origin: the chooser is asked.
      {{"", R"(C:\New\EXE)"}, "", R"(C:\New\EXE)", "", false, false, true},
      {{"\"\"", R"(C:\New\EXE)"}, "", R"(C:\New\EXE)", "", false, false, true},
      {{}, "", "", "", false, false, true},
      // "VACIO": no origin, and no chooser.
      {{"VACIO", R"(C:\New\EXE)"}, "", R"(C:\New\EXE)", "", false, true, false},
      {{" vacio ", R"(C:\New\EXE)"}, "", R"(C:\New\EXE)", "", false, true, false},
      {{R"("C:\Old Year\EXE")", R"(C:\New\EXE)"},
       R"(C:\Old Year\EXE)",
       R"(C:\New\EXE)",
       "",
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
    EXPECT_EQ(line.origin, c.origin);
    EXPECT_EQ(line.destination, c.destination);
    EXPECT_EQ(line.product_line, c.line);
    EXPECT_EQ(line.lBorrarDestino, c.remove);
    EXPECT_EQ(line.vacio, c.vacio);
    EXPECT_EQ(OriginMissing(line), c.missing);
  }
}

}  // namespace
}  // namespace migration
