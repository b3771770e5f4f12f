/*
 * Tests the document file helpers against real files in the fixture's folder. The cases cover
 * numbering and reserving names, refusing programs and scripts, copying files and creating
 * folders. The last test reaches the helpers by name through the function registry.
 */
#include "tools/document_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/base_test.h"
#include "tools/tools_functions.h"

namespace {

class DocumentFilesTest : public base::testing::BaseTest {};

TEST_F(DocumentFilesTest, NextNameTakesTheLargestGdNumberOfTheFolder) {
  struct Case {
    std::vector<std::string> files;
    const char* next;
  };
  // An empty folder starts at 1. Extensions share one series and case is ignored, so 7 and 12 give
  // 13. The prefix must open the name, so XGD000099 and 000050 do not count and 3 gives 4. Letters
  // after GD are no number, but text after the digits is allowed, so Gd000009x gives 10.
  const std::vector<Case> cases = {
      {{}, "GD000001"},
      {{"GD000007.jpg", "gd000012.pdf"}, "GD000013"},
      {{"gD000003.bmp", "notas.txt", "XGD000099.doc", "000050.pdf"}, "GD000004"},
      {{"GDabcdef.txt", "GD000002", "Gd000009x.rtf"}, "GD000010"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets a folder of its own, c0, c1 and so on, so the files of one cannot raise the
    // number of the next.
    const std::string folder = folder_ / ("c" + std::to_string(n++)) + "\\";
    ASSERT_TRUE(xb::MakeFolder(folder));
    for (const std::string& file : c.files) ASSERT_TRUE(xb::WriteWholeFile(folder + file, "x"));
    EXPECT_EQ(tools::CGETNEXTGESTDOCFILENAME(folder), c.next) << folder;
  }
}

TEST_F(DocumentFilesTest, AReservedNameIsNeverHandedOutTwice) {
  const std::string folder = folder_.Folder();
  ASSERT_TRUE(xb::WriteWholeFile(folder + "GD000004.jpg", "x"));
  // Reserving creates the file, so the second call already counts GD000005 and goes on to 6.
  const auto first = tools::ReserveGestDocFile(folder, "pdf");
  const auto second = tools::ReserveGestDocFile(folder, "pdf");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, "GD000005.pdf");
  EXPECT_EQ(*second, "GD000006.pdf");
  EXPECT_TRUE(xb::FileExists(folder + *first));
  // A name the rule would give, already taken by a file the listing missed: the number moves on.
  ASSERT_TRUE(xb::WriteWholeFile(folder + "GD000007.pdf", "y"));
  ASSERT_TRUE(xb::EraseFile(folder + "GD000006.pdf"));
  ASSERT_TRUE(xb::EraseFile(folder + "GD000005.pdf"));
  // With 5 and 6 erased, 4 and 7 are left; the largest plus one is 8, and the gap is not filled.
  EXPECT_EQ(tools::ReserveGestDocFile(folder, "pdf"), "GD000008.pdf");
  std::string kept;
  ASSERT_TRUE(xb::ReadWholeFile(folder + "GD000007.pdf", &kept));
  EXPECT_EQ(kept, "y") << "an existing file was overwritten";
  // A folder that does not exist yields no name.
  EXPECT_FALSE(tools::ReserveGestDocFile(folder_ / "NoExiste", "pdf"));
}

TEST_F(DocumentFilesTest, ProgramsAndScriptsAreRefusedInAnyCase) {
  // Only the last extension decides, so factura.pdf.exe is refused although .pdf comes before it.
  for (const char* file : {"a.COM", "b.exe", "C:\\x\\c.Exe", "d.bat", "e.PIF", "f.scr", "g.cmd",
                           "h.vbs", "i.vbe", "j.js", "k.jse", "l.wsf", "m.hta", "n.msi", "o.lnk",
                           "p.cpl", "q.ps1", "r.reg", "factura.pdf.exe"}) {
    EXPECT_TRUE(tools::IsExecutableDocument(file)) << file;
  }
  // Here exe appears as a base name, in a folder name and as an inner extension, none of which
  // counts; a name without an extension passes too.
  for (const char* file : {"a.pdf", "b.jpg", "exe.doc", "C:\\exe.d\\sin", "c.exe.txt", "d"}) {
    EXPECT_FALSE(tools::IsExecutableDocument(file)) << file;
  }
}

TEST_F(DocumentFilesTest, CopiesAndFolders) {
  const std::string from = folder_ / "a.txt";
  ASSERT_TRUE(xb::WriteWholeFile(from, "datos"));
  EXPECT_EQ(tools::GD_QZCOPYFILE(from, folder_ / "b.txt"), 0);
  std::string copied;
  ASSERT_TRUE(xb::ReadWholeFile(folder_ / "b.txt", &copied));
  EXPECT_EQ(copied, "datos");
  // A missing source is reported through a non-zero result, not as a success.
  EXPECT_EQ(tools::GD_QZCOPYFILE(folder_ / "falta.txt", folder_ / "c.txt"), 2);
  // The parent x does not exist yet, so both levels have to be created; the repeated call below
  // shows that an existing folder also answers true.
  EXPECT_TRUE(tools::GD_CREATEDIRECTORYIFNOTEXIST(folder_ / "x\\y"));
  EXPECT_TRUE(xb::FolderExists(folder_ / "x\\y"));
  EXPECT_TRUE(tools::GD_CREATEDIRECTORYIFNOTEXIST(folder_ / "x\\y"));
}

}  // namespace

namespace {

TEST_F(DocumentFilesTest, StoredExpressionsCallTheFunctionsByName) {
  tools::RegisterToolsFunctions(xb::Functions());
  ASSERT_TRUE(xb::WriteWholeFile(folder_ / "GD000041.pdf", "x"));
  EXPECT_EQ(xb::Functions().Call("CGETNEXTGESTDOCFILENAME", {xb::Value(folder_.Folder())}).AsText(),
            "GD000042");
  EXPECT_EQ(
      xb::Functions()
          .Call("GD_QZCOPYFILE", {xb::Value(folder_ / "GD000041.pdf"), xb::Value(folder_ / "b")})
          .AsNumber(),
      0);
  EXPECT_TRUE(
      xb::Functions().Call("GD_CREATEDIRECTORYIFNOTEXIST", {xb::Value(folder_ / "n")}).AsLogical());
  // No tables were opened in this test, so the view number is still zero.
  EXPECT_FALSE(xb::Functions().Call("ISGESTDOCOPENED", {}).AsLogical());
  // These are only looked up, not called, which proves registration without opening dialogs or
  // tables.
  for (const char* name : {"CREAPLANNWIN", "NTXAGENDA", "PLANNWIN", "GD_REINDEX", "LCOPYDOCUMENT",
                           "GD_COMMITTRANSACTION", "LOPENGESTDOCFILES_TARGET"}) {
    EXPECT_NE(xb::Functions().Find(name), nullptr) << name;
  }
}

}  // namespace
