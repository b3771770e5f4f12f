// Copies under free generated names, and whole-file reads.
#include "base/file_copies.h"

#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "base/testing/base_test.h"

namespace base {
namespace {

using testing::BaseTest;

// Copies a source file into a DOCS folder under names made of a prefix, a five-digit number and
// the source's extension, and checks plain copies and whole-file reads as well. CFILE2RELPATH
// answers the bare name and CFILE2RELPATHCONRUTAREL the name with its folder. Each test starts
// with one source file and an empty DOCS.
class FileCopyTest : public BaseTest {
 protected:
  FileCopyTest() : source_(folder_ / "Factura.pdf"), docs_(folder_ / "DOCS") {
    EXPECT_TRUE(xb::WriteWholeFile(source_, "%PDF-1.4 datos"));
    EXPECT_TRUE(xb::MakeFolder(docs_));
  }
  std::string source_;
  std::string docs_;
};

TEST_F(FileCopyTest, TakesTheFirstFreeNumberAndKeepsTheExtension) {
  // The calls build on one another: 00000 and 00001 are taken, 00000 is erased and reused, and the
  // next FILE copy therefore gets 00002. The DOC prefix counts on its own from 00000.
  EXPECT_EQ(CFILE2RELPATH(source_, "FILE", docs_), "FILE00000.pdf");
  EXPECT_EQ(CFILE2RELPATH(source_, "FILE", docs_ + "\\"), "FILE00001.pdf");
  EXPECT_TRUE(xb::EraseFile(docs_ + "\\FILE00000.pdf"));
  EXPECT_EQ(CFILE2RELPATH(source_, "DOC", docs_), "DOC00000.pdf");
  EXPECT_EQ(CFILE2RELPATH(source_, "FILE", docs_), "FILE00000.pdf") << "a freed number is reused";
  EXPECT_EQ(MEMOREADEX(docs_ + "\\FILE00001.pdf"), "%PDF-1.4 datos");
  EXPECT_EQ(CFILE2RELPATHCONRUTAREL(source_, "FILE", docs_), docs_ + "\\FILE00002.pdf");
  EXPECT_EQ(CFILE2RELPATH(folder_ / "NoHay.pdf", "FILE", docs_), "") << "a failed copy";
  EXPECT_FALSE(xb::FileExists(docs_ + "\\FILE00003.pdf"));
}

TEST_F(FileCopyTest, TheDocumentFolderByDefault) {
  // Supplies the folder when the caller passes none; the first call below also leaves out the
  // prefix and gets FILE.
  ScopedHook document_folder(
      "CPATHGESTDOC", [this](std::span<const xb::Value>) { return xb::Value(docs_ + "\\"); });
  EXPECT_EQ(xb::Functions().Call("CFILE2RELPATH", {source_}).AsText(), "FILE00000.pdf");
  EXPECT_EQ(xb::Functions().Call("CFILE2RELPATHCONRUTAREL", {source_, "X"}).AsText(),
            docs_ + "\\X00000.pdf");
}

TEST_F(FileCopyTest, CopiesOverAnExistingTarget) {
  ASSERT_TRUE(xb::WriteWholeFile(docs_ + "\\Copia.pdf", "vieja"));
  EXPECT_TRUE(QZCOPYFILE(source_, docs_ + "\\Copia.pdf"));
  EXPECT_EQ(MEMOREADEX(docs_ + "\\Copia.pdf"), "%PDF-1.4 datos");
  EXPECT_FALSE(QZCOPYFILE(folder_ / "NoHay.pdf", docs_ + "\\Otra.pdf"));
  EXPECT_FALSE(xb::FileExists(docs_ + "\\Otra.pdf"));
}

TEST_F(FileCopyTest, ReadsAWholeFileOrNothing) {
  EXPECT_EQ(MEMOREADEX(source_), "%PDF-1.4 datos");
  EXPECT_EQ(MEMOREADEX(folder_ / "NoHay.txt"), "");
  // An empty file and a missing one both read as "", so the result alone can't tell them apart.
  ASSERT_TRUE(xb::WriteWholeFile(folder_ / "Vacio.txt", ""));
  EXPECT_EQ(MEMOREADEX(folder_ / "Vacio.txt"), "");
}

}  // namespace
}  // namespace base
