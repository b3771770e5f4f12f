/*
 * Tests how the document folder gets its default, keeps it and is set, both directly and through
 * the function registry.
 */
#include "tools/document_folder.h"

#include <gtest/gtest.h>

#include "base/data_paths.h"
#include "base/testing/base_test.h"
#include "xbase/registry.h"

namespace {

class DocumentFolderTest : public base::testing::BaseTest {
 protected:
  // The settings are static and outlive a test, so they are cleared before and after each one;
  // otherwise the first folder read would decide the results of later tests.
  DocumentFolderTest() {
    tools::RegisterDocumentFolderFunctions(xb::Functions());
    tools::ResetDocumentFolder();
  }
  ~DocumentFolderTest() override {
    tools::ResetDocumentFolder();
    base::ResetDataPaths();
  }
};

TEST_F(DocumentFolderTest, DefaultsToTheCompanyFolderOnFirstUseAndKeepsIt) {
  base::CPATHDBF("..\\DBF07\\");
  EXPECT_EQ(tools::CPATHGESTDOC(), "..\\DBF07\\Images\\");
  base::CPATHDBF("..\\DBF08\\");  // fixed on first use: a later company change does not move it
  EXPECT_EQ(tools::CPATHGESTDOC(), "..\\DBF07\\Images\\");
  tools::ResetDocumentFolder();
  // After the reset the slot is empty again, so the default is built from the company folder of
  // that moment, DBF08.
  EXPECT_EQ(tools::CPATHGESTDOC(), "..\\DBF08\\Images\\");
}

TEST_F(DocumentFolderTest, WithoutACompanyFolderTheCurrentFolderServes) {
  base::CPATHDBF("");
  EXPECT_EQ(tools::CPATHGESTDOC(), ".\\Images\\");
}

TEST_F(DocumentFolderTest, SetByTheCallerAndReadByName) {
  EXPECT_EQ(tools::CPATHGESTDOC("..\\DBF01\\Images\\"), "..\\DBF01\\Images\\");
  EXPECT_EQ(xb::Functions().Call("CPATHGESTDOC", {}).AsText(), "..\\DBF01\\Images\\");
  EXPECT_EQ(xb::Functions().Call("CPATHGESTDOC", {xb::Value("X:\\Docs\\")}).AsText(), "X:\\Docs\\");
  EXPECT_EQ(tools::CPATHGESTDOC(), "X:\\Docs\\");
}

}  // namespace
