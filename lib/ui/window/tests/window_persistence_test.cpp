// Saving and loading windows: the byte records, what differs from a new window, nested arrays
// and objects, event texts, the readable dump, files, and malformed records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/seam.h"
#include "kit/testing/recording_boxes.h"
#include "window/testing/windows_test.h"
#include "window/window_persistence.h"
#include "window/window_table.h"

namespace {

using namespace window;

// Builds a string from byte values, so an expected record can hold zero bytes that would end a
// plain C literal early. Each int is cut to its low eight bits.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

class PersistenceTest : public window::testing::WindowsTest {};

TEST_F(PersistenceTest, ArraysRoundTripWithNestingAndEveryValueType) {
  // An empty array takes five bytes: the tag, a length of 2 with the low byte first, and a count
  // of 0. The length covers the two count bytes but not the tag or itself.
  EXPECT_EQ(ASAVE({}), Bytes({'A', 2, 0, 0, 0}));
  ASSERT_TRUE(AREAD(ASAVE({})).has_value());
  EXPECT_TRUE(AREAD(ASAVE({}))->empty());

  const xb::Value inner = xb::Value::ArrayOf({"b", 2});
  const xb::Array array{"texto", 42, true, false, inner, xb::Value()};
  const std::string record = ASAVE(array);
  // "A", length, count 6, then "C" + 2-byte length + "texto" ...
  EXPECT_EQ(record.substr(0, 1), "A");
  // Offset 5 skips the tag, the two length bytes and the two count bytes. The eight characters
  // compared are "C", the length 5 in two bytes and the five letters.
  EXPECT_EQ(record.substr(5, 8), std::string("C") + Bytes({5, 0}) + "texto");
  const auto back = AREAD(record);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 6u);
  EXPECT_EQ((*back)[0], xb::Value("texto"));
  EXPECT_EQ((*back)[1].AsNumber(), 42);
  EXPECT_TRUE((*back)[2].AsLogical());
  EXPECT_FALSE((*back)[3].AsLogical());
  ASSERT_TRUE((*back)[4].IsArray());
  EXPECT_EQ((*(*back)[4].AsArray())[0], xb::Value("b"));
  EXPECT_TRUE((*back)[5].IsNil());  // "U" is not a type it reads
}

TEST_F(PersistenceTest, MalformedRecordsAreRefusedWithoutReadingPastTheirEnd) {
  const std::string good = ASAVE({"uno", 2});
  // Tries each proper prefix, from the empty string to the record less its last byte. Wherever the
  // cut falls, the read has to fail as a whole instead of returning a partial array.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_FALSE(AREAD(good.substr(0, cut)).has_value()) << cut;
  }
  // A count larger than the elements there.
  std::string lying = good;
  // Byte 3 is the low byte of the count, after the tag and the length. The record now claims 9
  // elements and holds 2, while its length field is still right.
  lying[3] = 9;
  EXPECT_FALSE(AREAD(lying).has_value());
  // A class nobody registered is not created.
  EXPECT_EQ(OREAD(Bytes({6, 0}) + "TNADIE" + Bytes({0, 0})), nullptr);
  // The class name claims 40 bytes and four follow.
  EXPECT_EQ(OREAD(Bytes({40, 0}) + "TWIN"), nullptr);
  const auto w = TWindow::New();
  // Load starts at the member count, without tag or class name. Here one member is announced whose
  // name claims 6 bytes but has 4.
  EXPECT_FALSE(w->Load(Bytes({1, 0, 6, 0}) + "cTit"));
  EXPECT_FALSE(w->Load(""));
}

// Arrays nested `depth` deep, each holding the next as its one element.
std::string NestedArrays(int depth) {
  // Writes a number low byte first in two bytes, so it is right up to 65535.
  auto word = [](size_t n) {
    return Bytes({static_cast<int>(n & 0xFF), static_cast<int>(n >> 8)});
  };
  std::string record = "A" + word(2) + word(0);
  // Each turn wraps the record in five more bytes, and the new length counts the two count bytes
  // plus everything inside. For depth 2 the outer length is 2 + 5 = 7 and the record is 10 bytes
  // long.
  for (int i = 1; i < depth; ++i) record = "A" + word(2 + record.size()) + word(1) + record;
  return record;
}

TEST_F(PersistenceTest, NestingBeyondWhatTheDesignerWritesIsRefusedNotFollowed) {
  // What the designer writes (a few levels) reads back.
  const auto shallow = AREAD(NestedArrays(16));
  ASSERT_TRUE(shallow.has_value());
  ASSERT_EQ(shallow->size(), 1u);
  EXPECT_TRUE((*shallow)[0].IsArray());
  // A crafted record ten thousand levels deep fits its 2-byte length; it is refused instead of
  // being followed down until the stack runs out.
  const std::string deep = NestedArrays(10000);
  // Guards the input itself: 10000 levels of 5 bytes make 50000 bytes. Had the length overflowed
  // its two bytes, the refusal below would show a bad length and not the depth limit.
  ASSERT_LE(deep.size(), 0xFFFFu + 3);
  EXPECT_FALSE(AREAD(deep).has_value());
  const auto w = TWindow::New();
  // The same nesting arrives as the value of a member, so the limit has to hold on this path too.
  EXPECT_FALSE(w->Load(Bytes({1, 0, 5, 0}) + "Cargo" + deep));
}

TEST_F(PersistenceTest, AWindowLikeANewOneSavesNoMembers) {
  const auto w = TWindow::New();
  const std::string record = w->Save();
  // "O", length 2 + 7 + 2, class-name length 7, "TWINDOW", member count 0.
  EXPECT_EQ(record, std::string("O") + Bytes({11, 0, 7, 0}) + "TWINDOW" + Bytes({0, 0}));
  EXPECT_EQ(GETWNDDEFAULT(), w.get());  // the comparison window leaves the default alone
}

TEST_F(PersistenceTest, ChangedMembersNestedObjectsAndEventsSurviveSaveAndRead) {
  const auto w = TWindow::New();
  w->SetText("Clientes");
  w->cVarName = "oWndClientes";
  w->SetColor(0x0000FF, 0x00FF00);
  w->SetWidth(333);
  w->SetFont(kit::TFont::New({.cFaceName = "Arial", .nHeight = -15, .lBold = true}));
  const auto inner = TWindow::New();
  inner->SetText("Interior");
  w->Cargo = xb::Value::ArrayOf({"dato", WindowValue(inner)});
  w->aEventTexts = {{"OnClick", "PulsaCliente"}};

  const std::string record = w->Save();
  ASSERT_EQ(record.substr(0, 1), "O");
  // OREAD wants the record from the class-name length onwards, so the "O" and the two length bytes
  // are skipped. A failed read and an object of another class both end as null here.
  const auto back = std::dynamic_pointer_cast<TWindow>(OREAD(std::string_view(record).substr(3)));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetText(), "Clientes");
  EXPECT_EQ(back->cVarName, "oWndClientes");
  EXPECT_EQ(back->nClrText, 0x0000FFu);
  EXPECT_EQ(back->nClrPane, 0x00FF00u);
  EXPECT_EQ(back->nWidth(), 333);
  ASSERT_NE(back->oFont, nullptr);
  EXPECT_EQ(back->oFont->cFaceName(), "Arial");
  EXPECT_EQ(back->oFont->nHeight(), -15);
  EXPECT_TRUE(back->oFont->lBold());
  // Cargo is a std::any. The pointer form of any_cast gives null for another held type instead of
  // throwing, so the assertion can report it.
  const auto* cargo = std::any_cast<xb::Value>(&back->Cargo);
  ASSERT_NE(cargo, nullptr);
  ASSERT_TRUE(cargo->IsArray());
  ASSERT_EQ(cargo->AsArray()->size(), 2u);
  EXPECT_EQ((*cargo->AsArray())[0], xb::Value("dato"));
  const auto nested = WindowOf((*cargo->AsArray())[1]);
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetText(), "Interior");
  EXPECT_EQ(back->aEventTexts,
            (std::vector<std::pair<std::string, std::string>>{{"OnClick", "PulsaCliente"}}));
}

TEST_F(PersistenceTest, TheDumpShowsTheSavedMembersAndEvents) {
  const auto owner = TWindow::New();
  WindowArgs a;
  a.oWnd = owner.get();
  const auto w = TWindow::New(a);
  w->cVarName = "oVentana";
  w->SetText("Hola");
  w->aEventTexts = {{"OnMouseMove", "Mueve"}};
  const std::string text = w->SaveToText();
  // rfind with position 0 can match at the very start alone, which makes this a prefix check.
  EXPECT_EQ(text.rfind("OBJECT oVentana AS TWINDOW\r\n\r\n", 0), 0u) << text;
  EXPECT_NE(text.find(" ::cTitle = \"Hola\"\r\n"), std::string::npos) << text;
  // The saved pair supplies just the event and the method name. The dump adds the parameter list
  // of the event and calls the method on the owner.
  EXPECT_NE(text.find(" ::OnMouseMove = { | Self, nRow, nCol, nKeyFlags | ::oWnd:Mueve( Self, "
                      "nRow, nCol, nKeyFlags ) }"),
            std::string::npos)
      << text;
  // Eleven characters are the line break and the nine letters of ENDOBJECT, so the dump ends
  // without a line break.
  EXPECT_EQ(text.substr(text.size() - 11), "\r\nENDOBJECT");
  // The 2 comes out as two leading spaces, and elements are numbered from 1.
  EXPECT_EQ(ATOTEXT({"a", 1, true}, "aDatos", 2),
            "  ::aDatos[ 1 ] = \"a\"\r\n  ::aDatos[ 2 ] = 1\r\n  ::aDatos[ 3 ] = .T.\r\n");
}

TEST_F(PersistenceTest, FilesRoundTripAndAMissingFileIsReported) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "window1_persistence_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "ventana.ffm").string();
  const auto w = TWindow::New();
  w->SetText("Guardada");
  ASSERT_TRUE(w->SaveFile(file));
  const auto other = TWindow::New();
  EXPECT_TRUE(other->LoadFile(file));
  EXPECT_EQ(other->GetText(), "Guardada");
  // ReadFile makes a new object of the file's class and leaves the window alone.
  const auto read = std::dynamic_pointer_cast<TWindow>(other->ReadFile(file));
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read, other);
  EXPECT_EQ(read->GetText(), "Guardada");
  const std::string notAnObject = (dir / "array.ffm").string();
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // it is read. Binary mode keeps them unchanged, and the leading "A" marks an array where an
  // object is expected.
  std::ofstream(notAnObject, std::ios::binary) << ASAVE({"x"});
  EXPECT_EQ(ULOADOBJECT(notAnObject), nullptr);

  // Declared before the override, the recorder is destroyed after it, so the override does not
  // outlive what it refers to.
  kit::testing::RecordingBoxes boxes;
  kit::ScopedOverride<kit::MessageBoxes> seam(boxes);
  const std::string missing = (dir / "no_existe.ffm").string();
  EXPECT_FALSE(other->LoadFile(missing));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes.shown()[0].text, "File not found: " + missing);
  EXPECT_EQ(ULOADOBJECT(missing), nullptr);
  EXPECT_EQ(boxes.shown().size(), 1u) << "reading an object shows no box";
  std::filesystem::remove_all(dir);
}

}  // namespace
