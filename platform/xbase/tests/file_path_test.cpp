// Path text helpers and file-name matching: splitting Windows paths, extensions, joining, and
// wildcard patterns compared without regard to case (code page 1252 letters included).
#include "xbase/file_path.h"

#include <gtest/gtest.h>

#include <string>

namespace xb {
namespace {

// Checks the path helpers as pure text functions: inputs and expected results are literals, and no
// file has to exist. Tables cover splitting and wildcard matching, while single calls cover
// extensions, joining and name comparison. Both separators and drive prefixes are accepted on
// every build; only a separator that a helper adds itself depends on the platform.
TEST(FilePath, SplitsFolderNameStemAndExtension) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* stem;
    const char* extension;
  };
  // The folder keeps its closing separator or drive colon, so folder + name gives the path back.
  // The extension starts at the last dot of the name, as in "x.tar" + ".gz", but a leading dot
  // belongs to the stem, and ".." has no extension.
  const Case cases[] = {
      {"C:\\QZ\\DBF01\\Empresa.dbf", "C:\\QZ\\DBF01\\", "Empresa.dbf", "Empresa", ".dbf"},
      {"..\\DBF\\GESPRN01.DBF", "..\\DBF\\", "GESPRN01.DBF", "GESPRN01", ".DBF"},
      {"/tmp/a.b/file", "/tmp/a.b/", "file", "file", ""},
      {"mixed/sep\\x.tar.gz", "mixed/sep\\", "x.tar.gz", "x.tar", ".gz"},
      {"C:file.txt", "C:", "file.txt", "file", ".txt"},
      {"C:\\", "C:\\", "", "", ""},
      {"name.", "", "name.", "name", "."},
      {".hidden", "", ".hidden", ".hidden", ""},
      {"..", "", "..", "..", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.folder, c.folder) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.stem, c.stem) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
    // The single-part helpers must agree with SplitPath on every row.
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(NameOf(c.path), c.name) << c.path;
    EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
  }
}

TEST(FilePath, ChangesTestsAndDefaultsExtensions) {
  EXPECT_EQ(ChangeExtension("C:\\A\\Tabla.dbf", ".cdx"), "C:\\A\\Tabla.cdx");
  // The new extension may come without its dot; one is added.
  EXPECT_EQ(ChangeExtension("C:\\A\\Tabla.dbf", "FPT"), "C:\\A\\Tabla.FPT");
  // The dot in "A.B" belongs to the folder, so the extension is appended to the name and the
  // folder stays whole.
  EXPECT_EQ(ChangeExtension("C:\\A.B\\Tabla", ".cdx"), "C:\\A.B\\Tabla.cdx");
  EXPECT_EQ(ChangeExtension("Tabla.dbf", ""), "Tabla");
  EXPECT_EQ(ChangeExtension("__123456.tmp", "html"), "__123456.html");

  EXPECT_TRUE(HasExtension("EMPRESA.DBF", ".dbf"));
  EXPECT_TRUE(HasExtension("empresa.dbf", "DBF"));
  EXPECT_FALSE(HasExtension("empresa.dbfx", "dbf"));
  EXPECT_FALSE(HasExtension("C:\\x.dbf\\empresa", "dbf"));
  EXPECT_TRUE(HasExtension("empresa", ""));

  EXPECT_EQ(DefaultExtension("..\\DBF\\Empresa", ".DBF"), "..\\DBF\\Empresa.DBF");
  EXPECT_EQ(DefaultExtension("..\\DBF\\Empresa.dat", ".DBF"), "..\\DBF\\Empresa.dat");
  // With no file name after the separator there is nothing to extend, and the folder comes back
  // unchanged.
  EXPECT_EQ(DefaultExtension("..\\DBF.X\\", ".DBF"), "..\\DBF.X\\");
}

TEST(FilePath, JoinsWithTheBuildsSeparatorOnlyWhereNeeded) {
  const std::string sep(1, kPathSeparator);
  EXPECT_EQ(PathJoin("C:\\QZ", "DBF"), "C:\\QZ" + sep + "DBF");
  EXPECT_EQ(PathJoin("C:\\QZ\\", "DBF"), "C:\\QZ\\DBF");
  EXPECT_EQ(PathJoin("/tmp/", "x"), "/tmp/x");
  // An empty folder adds no separator, which would otherwise turn a relative name into one at the
  // root.
  EXPECT_EQ(PathJoin("", "x"), "x");
  // On Windows "C:x" is relative to the drive's current folder, while "C:\x" lies in its root, so
  // no separator may be slipped in.
  EXPECT_EQ(PathJoin("C:", "x"), "C:x");

  EXPECT_EQ(WithoutTrailingSeparator("C:\\QZ\\"), "C:\\QZ");
  EXPECT_EQ(WithoutTrailingSeparator("C:\\QZ\\\\"), "C:\\QZ");
  // A root keeps its separator: "C:" alone would mean the drive's current folder.
  EXPECT_EQ(WithoutTrailingSeparator("C:\\"), "C:\\");
  EXPECT_EQ(WithoutTrailingSeparator("/"), "/");
  EXPECT_EQ(WithoutTrailingSeparator("a/b"), "a/b");

  EXPECT_EQ(WithTrailingSeparator("C:\\QZ"), "C:\\QZ" + sep);
  EXPECT_EQ(WithTrailingSeparator("C:\\QZ\\"), "C:\\QZ\\");
  EXPECT_EQ(WithTrailingSeparator("/tmp/"), "/tmp/");
  EXPECT_EQ(WithTrailingSeparator(""), "");
  EXPECT_EQ(WithTrailingSeparator("C:"), "C:" + sep);
}

TEST(FilePath, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // "*.*" also matches names without a dot, as Windows does, while the dot in "*.dbf" must be
  // present. Each "?" takes exactly one character. In "a*b*c" a star may have to take more after a
  // first try fails. \xF7 and \xD7 lie 0x20 apart just like \xF1 and \xD1, so folding case by that
  // distance alone would wrongly match them.
  const Case cases[] = {
      {"*.dbf", "EMPRESA.DBF", true},
      {"*.dbf", "Empresa.dbf", true},
      {"*.dbf", "empresa.dbfx", false},
      {"*.dbf", "dbf", false},
      {"GESPRN*.DBF", "gesprn01.dbf", true},
      {"GESPRN*.DBF", "GESPRN.DBF", true},
      {"GESPRN*.DBF", "GESPR.DBF", false},
      {"DBF??", "DBF01", true},
      {"DBF??", "dbf99", true},
      {"DBF??", "DBF1", false},
      {"DBF??", "DBF001", false},
      {"DBF??", "DBF", false},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*", "", true},
      {"*", "anything", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"*Shell.xml", "WENDRIC.WorkingAreaShell.XML", true},
      {"?", "", false},
      {"EMPRESA.DBF", "empresa.dbf", true},
      {"EMPRESA.DBF", "empresa.dbf ", false},
      // Code page 1252: "Ñ" is \xD1 and "ñ" \xF1, "Á" \xC1 and "á" \xE1.
      {"A\xD1O*.DBF", "a\xF1o2012.dbf", true},
      {"\xC1*", "\xE1rbol", true},
      {"\xF7", "\xD7", false},  // division and multiplication signs are not a letter pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

TEST(FilePath, SameFileNameIgnoresCaseAndSeparatorKind) {
  EXPECT_TRUE(SameFileName("C:\\QZ\\Empresa.dbf", "c:/qz/EMPRESA.DBF"));
  // The literals are split because a hex escape takes in every hex digit that follows: "\xF1a"
  // would be read as one oversized character.
  EXPECT_TRUE(
      SameFileName("Espa\xF1"
                   "a",
                   "ESPA\xD1"
                   "A"));                                             // ñ and Ñ
  // These pairs do not share one distance: \x9A and \x8A are 0x10 apart, \xFF and \x9F 0x60.
  EXPECT_TRUE(SameFileName("\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"));  // š œ ž ÿ and capitals
  EXPECT_FALSE(SameFileName("a.dbf", "a.dbf "));
  EXPECT_FALSE(SameFileName("a.dbf", "b.dbf"));
  EXPECT_TRUE(HasWildcards("DBF??"));
  EXPECT_TRUE(HasWildcards("*.dbf"));
  EXPECT_FALSE(HasWildcards("C:\\QZ\\a.dbf"));
}

}  // namespace
}  // namespace xb
