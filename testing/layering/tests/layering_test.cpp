// The layering check: the tree as it stands has no arrow the layer order refuses, and small trees
// built here show each kind of wrong arrow caught (a deliberately wrong include among them) while
// the arrows the order allows pass.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layering/cmake_links.h"
#include "layering/layer_check.h"
#include "layering/layer_table.h"

namespace layering {
namespace {

namespace fs = std::filesystem;

TEST(LayeringTest, TheTreeHasNoArrowTheLayerOrderRefuses) {
  // This call leaves out the two lists that the synthetic tests pass for themselves. An empty tree
  // would have no violations either, so the lower bounds further down make a check that read
  // nothing fail; they are minimums, so the tree may grow without a change here.
  const CheckReport report = CheckLayers(LAYERING_SOURCE_ROOT);
  EXPECT_TRUE(report.violations.empty()) << Describe(report.violations);
  // The check read the tree: its includes, its links, and the arrows the layers are known by.
  EXPECT_GT(report.includes, 500u);
  EXPECT_GT(report.links, 20u);
  // Arrows are compared as whole strings, so the spacing and the part in brackets must match
  // exactly. The last one shows that a module's tests and its test support are told apart from its
  // code.
  for (const char* arrow : {"lib/ui/window -> lib/users/data", "lib/ui/window -> lib/base",
                            "lib/base -> platform/xbase", "lib/ui/controls -> lib/ui/stock",
                            "lib/ui/window (tests) -> platform/kit (test support)"}) {
    EXPECT_NE(std::find(report.arrows.begin(), report.arrows.end(), arrow), report.arrows.end())
        << arrow;
  }
}

// A small tree of the project's shape, every arrow in it allowed.
class SyntheticTree : public ::testing::Test {
 protected:
  // Lays out the tree every synthetic test starts from. The counts in
  // EveryArrowTheOrderAllowsPasses depend on these files, so an include or link added here must be
  // added there too. Some sources named in the CMake texts, such as src/seam.cpp, are never
  // written: the check passes without them.
  SyntheticTree() {
    // The clock keeps folders of separate processes apart and the counter those of one process,
    // where two fixtures could read the same tick. root_ must be set before the first Write, which
    // builds its paths on it.
    static std::atomic<int> counter{0};
    root_ =
        fs::temp_directory_path() /
        ("layering-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
         "-" + std::to_string(counter++));
    Write("platform/xbase/include/xbase/value.h", "#pragma once\n#include <string>\n");
    Write("platform/xbase/src/values/value.cpp", "#include \"xbase/value.h\"\n");
    Write("platform/xbase/include/xbase/expression.h", "#include \"xbase/value.h\"\n");
    Write("platform/xbase/include/xbase/work_area.h", "#include \"xbase/value.h\"\n");
    Write("platform/xbase/src/tables/work_area.cpp", "#include \"xbase/work_area.h\"\n");
    // This file sits beside work_area.cpp but belongs to the "keys" sub-layer, which may use both
    // headers. The same include of expression.h from work_area.cpp is one of the refused cases
    // below.
    Write("platform/xbase/src/tables/record_keys.cpp",
          "#include \"xbase/expression.h\"\n#include \"xbase/work_area.h\"\n");
    Write("platform/xbase/include/xbase/file_handle.h", "#pragma once\n");
    Write("platform/xbase/src/os/file_os.h", "#pragma once\n");
    // A relative include, resolved from the including file's folder: src/os/posix plus
    // "../file_os.h" gives src/os/file_os.h.
    Write("platform/xbase/src/os/posix/posix_file.cpp", "#include \"../file_os.h\"\n");
    Write("platform/xbase/CMakeLists.txt",
          "file(GLOB XB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)\n"
          "project_library(xbase SOURCES ${XB_SOURCES})\n");
    Write("platform/kit/include/kit/seam.h", "#pragma once\n#include \"xbase/value.h\"\n");
    Write("platform/kit/testing/include/kit/testing/script.h", "#include \"kit/seam.h\"\n");
    // GTest::gtest is no target of this tree, so it adds nothing to the link count, while the link
    // from kit_testing to kit does.
    Write("platform/kit/CMakeLists.txt",
          "project_library(kit SOURCES src/seam.cpp PRIVATE_DEPENDS xbase)\n"
          "add_library(kit_testing STATIC ${CMAKE_CURRENT_SOURCE_DIR}/testing/src/script.cpp)\n"
          "target_link_libraries(kit_testing PUBLIC kit GTest::gtest)\n");
    Write("lib/base/include/base/table_access.h", "#include \"xbase/value.h\"\n");
    Write("lib/base/include/base/company_parameters.h", "#pragma once\n");
    Write("lib/base/tests/base_test_support.h", "#include \"kit/testing/script.h\"\n");
    Write("lib/base/tests/table_access_test.cpp",
          "#include \"base_test_support.h\"\n#include \"base/table_access.h\"\n");
    Write("lib/base/CMakeLists.txt",
          "# the application base\n"
          "file(GLOB BASE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)\n"
          "project_library(base SOURCES ${BASE_SOURCES} DEPENDS xbase kit)\n"
          "project_test(base_tests GUI SOURCES tests/table_access_test.cpp\n"
          "             DEPENDS base kit_testing)\n");
    Write("lib/users/data/include/users/user_look.h", "#pragma once\n");
    Write("lib/users/data/src/look_store.cpp",
          "#include \"users/user_look.h\"\n#include \"base/table_access.h\"\n");
    Write("lib/users/data/CMakeLists.txt",
          "project_library(users_data SOURCES src/look_store.cpp PRIVATE_DEPENDS base)\n");
    Write("lib/reports/data/include/reports/dictionary.h", "#pragma once\n");
    // The second line has blanks before and after the '#' and before the quote; it must still be
    // read as an include.
    Write("lib/ui/window/include/window/twindow.h",
          "#include \"kit/seam.h\"\n  #  include   \"base/table_access.h\"\n");
    // The last line starts with a comment, so it must not be read. If it were, the window layer
    // (5) would reach the controls (7) and the tree would have a violation.
    Write("lib/ui/window/src/twindow.cpp",
          "#include \"window/twindow.h\"\n#include \"users/user_look.h\"\n"
          "// #include \"controls/tsay.h\" is not an include\n");
    // Tests may use the program's resources and the shared schema helper; library code that
    // includes either is refused in the cases below. The bracketed gtest header names no file of
    // the tree and is passed over.
    Write("lib/ui/window/tests/window_test.cpp",
          "#include \"window/twindow.h\"\n#include \"resources/ids.h\"\n"
          "#include \"schema/catalogue.h\"\n#include <gtest/gtest.h>\n");
    // The links of the test stand inside a function whose target is a parameter. The two under
    // if(TARGET ...) count as well, whatever the condition would give in a real configure.
    Write("lib/ui/window/CMakeLists.txt",
          "project_library(ui_window SOURCES src/twindow.cpp DEPENDS kit base\n"
          "                PRIVATE_DEPENDS users_data)\n"
          "function(ui_window_test target)\n"
          "  project_test(${target} GUI SOURCES ${ARGN} DEPENDS ui_window kit_testing)\n"
          "  if(TARGET program_resources)\n"
          "    target_link_libraries(${target} PRIVATE program_resources schema)\n"
          "  endif()\n"
          "endfunction()\n"
          "ui_window_test(ui_window_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/window_test.cpp)\n");
    Write("lib/ui/controls/include/controls/tsay.h", "#include \"window/twindow.h\"\n");
    // The dependencies reach project_library through a variable filled in two steps, so both set
    // and list(APPEND) must be followed to find the two links.
    Write("lib/ui/controls/CMakeLists.txt",
          "set(UI_CONTROLS_DEPENDS ui_window)\n"
          "list(APPEND UI_CONTROLS_DEPENDS users_data)\n"
          "project_library(ui_controls SOURCES src/tsay.cpp DEPENDS ${UI_CONTROLS_DEPENDS})\n");
    Write("lib/ui/controls/include/controls/cell_paint.h", "#pragma once\n");
    Write("lib/ui/controls/src/browse/tcbrowse.cpp",
          "#include \"controls/cell_paint.h\"\n#include \"controls/tsay.h\"\n");
    Write("lib/desktop/include/desktop/explorer_bar.h", "#pragma once\n");
    Write("lib/desktop/include/desktop/mdi_frame.h", "#pragma once\n");
    Write("lib/desktop/include/desktop/main_window_links.h", "#pragma once\n");
    // The file that ties the main window together may use both rooms of the desktop. The reverse,
    // a room's header that includes main_window_links.h, is refused below.
    Write("lib/desktop/src/main_window_links.cpp",
          "#include \"desktop/explorer_bar.h\"\n#include \"desktop/mdi_frame.h\"\n");
    Write("lib/tools/documents/include/tools/document_files.h", "#pragma once\n");
    Write("resources/include/resources/ids.h", "#pragma once\n");
    // Resource scripts are read like C++ sources. <windows.h> is bracketed and not in the tree, so
    // it is ignored, whereas a quoted name that resolves to nothing is a violation.
    Write("resources/dialogs.rc", "#include <windows.h>\n#include \"resources/ids.h\"\n");
    Write("resources/CMakeLists.txt",
          "add_library(program_resources OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/dialogs.rc)\n");
    Write("programs/migration/src/main.cpp",
          "#include \"controls/tsay.h\"\n#include \"resources/ids.h\"\n");
    Write("programs/migration/CMakeLists.txt",
          "add_executable(brelko WIN32 src/main.cpp)\n"
          "target_link_libraries(brelko PRIVATE ui_controls program_resources)\n");
    Write("programs/revision/include/revision/steps.h", "#pragma once\n");
    Write("testing/schema/include/schema/catalogue.h", "#include \"xbase/value.h\"\n");
    Write("testing/schema/CMakeLists.txt",
          "project_library(schema SOURCES src/catalogue.cpp DEPENDS xbase)\n");
    // The bracketed script.h is one of the tree's own files, found through the include root
    // platform/kit/testing/include, so it counts like a quoted include.
    Write("testing/support/test_main.cpp",
          "#include <gtest/gtest.h>\n#include <kit/testing/script.h>\n"
          "#include \"controls/tsay.h\"\n");
    // These last files must stay unread: stray.h lies in a build tree, marked by its
    // CMakeCache.txt, and scripts/ is outside the module roots. Both sources include a header that
    // does not exist, so reading either would show up as a violation.
    Write("build/native/lib/ui/window/include/window/stray.h", "#include \"nowhere.h\"\n");
    Write("build/native/CMakeCache.txt", "");
    Write("scripts/tool.cpp", "#include \"nowhere.h\"\n");
  }
  // The error_code form keeps a failed removal from throwing out of the destructor; a leftover
  // folder does not fail the test.
  ~SyntheticTree() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Replaces a file that is already there, which the mended and wrong-arrow tests rely on. Binary
  // mode keeps each "\n" as one byte on every platform. The temporary stream closes at the end of
  // the statement, so the text is on disk before a check reads it.
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file, std::ios::binary) << text;
  }

  fs::path root_;
};

TEST_F(SyntheticTree, EveryArrowTheOrderAllowsPasses) {
  const CheckReport report = CheckLayers(root_, {}, {});
  EXPECT_TRUE(report.violations.empty()) << Describe(report.violations);
  // Counts only includes that name a file of the tree. The constructor's readable sources hold 37
  // include lines; <string>, <windows.h> and the two of <gtest/gtest.h> drop out, which leaves 33.
  EXPECT_EQ(report.includes, 33u);
  // By target: kit 1, kit_testing 1, base 2, base_tests 2, users_data 1, ui_window 3, its test 4,
  // ui_controls 2, the migration program 2 and schema 1, 19 together. GTest::gtest is left out.
  EXPECT_EQ(report.links, 19u);
}

// Runs one entry through three states: used by another module's test, used by no other module's
// test, and wanted by code. The tree on disk changes between the checks while the borrowed list
// stays the same.
TEST_F(SyntheticTree, ABorrowedTestHelperPassesUntilNoTestIncludesIt) {
  constexpr std::string_view kFixture = "lib/base/tests/base_test_support.h";
  // Without the borrowed entry this very include is refused, as the case
  // another_modules_tests_folder shows.
  Write("lib/ui/window/tests/more_test.cpp", "#include \"base_test_support.h\"\n");
  const std::string_view borrowed[] = {kFixture};
  CheckReport report = CheckLayers(root_, borrowed, {});
  EXPECT_TRUE(report.violations.empty()) << Describe(report.violations);

  // Only the base's own tests include it: the entry is no longer needed.
  fs::remove(root_ / "lib/ui/window/tests/more_test.cpp");
  report = CheckLayers(root_, borrowed, {});
  ASSERT_EQ(report.violations.size(), 1u) << Describe(report.violations);
  // The place is the helper's own path with no line number, since what has to change is the
  // table's entry and not a line of source.
  EXPECT_EQ(report.violations[0].where, kFixture);
  EXPECT_EQ(report.violations[0].why,
            "a borrowed test helper that no test includes: remove it from the layer table");

  // Code never borrows a test helper.
  Write("lib/ui/window/src/more.cpp", "#include \"base_test_support.h\"\n");
  report = CheckLayers(root_, borrowed, {});
  // Two are expected: the include in more.cpp, and the entry itself, still unused because an
  // include from code does not count as a test borrowing the helper.
  EXPECT_EQ(report.violations.size(), 2u) << Describe(report.violations);
}

// A standing arrow excuses one file's use of one other file. The test first shows it silencing a
// real violation, then shows that the entry turns into a violation itself once the include is
// gone.
TEST_F(SyntheticTree, AStandingArrowPassesUntilTheCodeNoLongerHasIt) {
  // Both ends are full paths in the tree, although the include says only "xbase/work_area.h": the
  // entry is matched against the file the include resolves to.
  constexpr StandingArrow kStanding{"platform/xbase/src/expressions/names.cpp",
                                    "platform/xbase/include/xbase/work_area.h"};
  Write("platform/xbase/src/expressions/names.cpp", "#include \"xbase/work_area.h\"\n");
  // The span covers the single local entry, so kStanding has to outlive the call. Passing the list
  // here keeps the test independent of the entries in the real table.
  CheckReport report = CheckLayers(root_, {}, std::span(&kStanding, 1));
  EXPECT_TRUE(report.violations.empty()) << Describe(report.violations);

  // Mended: the entry must go too.
  Write("platform/xbase/src/expressions/names.cpp", "#include \"xbase/expression.h\"\n");
  report = CheckLayers(root_, {}, std::span(&kStanding, 1));
  ASSERT_EQ(report.violations.size(), 1u) << Describe(report.violations);
  // Only the stale entry is reported, at the file the arrow starts from; the new include of
  // expression.h is allowed there.
  EXPECT_EQ(report.violations[0].where, kStanding.from);
  EXPECT_EQ(report.violations[0].why,
            "a standing arrow the code no longer has: remove it from the layer table");
}

// One deliberate fault: a file to write into the synthetic tree and the single violation it must
// cause.
struct WrongArrow {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique among the cases.
  const char* name;
  const char* file;  // written into the tree (replacing the file when it is there)
  const char* text;
  // "path:line" for a wrong include or link, the bare path when the file as a whole cannot be
  // placed.
  const char* where;  // the violation's place
  const char* why;
};

// Joins the fixture with the parameter, so each case gets a fresh tree and its fault cannot leak
// into the next.
class WrongArrows : public SyntheticTree, public ::testing::WithParamInterface<WrongArrow> {};

TEST_P(WrongArrows, AreRefused) {
  const WrongArrow& c = GetParam();
  // The unchanged tree passes, so whatever the check reports comes from this one file.
  Write(c.file, c.text);
  const CheckReport report = CheckLayers(root_, {}, {});
  // Exactly one violation: a case that broke two rules could hide which of them was caught. ASSERT
  // stops here on any other count, because the next lines read element 0.
  ASSERT_EQ(report.violations.size(), 1u) << Describe(report.violations);
  EXPECT_EQ(report.violations[0].where, c.where);
  EXPECT_EQ(report.violations[0].why, c.why) << Describe(report.violations);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongArrows,
    ::testing::Values(
        WrongArrow{"the_base_includes_the_window_layer", "lib/base/src/tables/table_access.cpp",
                   "#include \"base/table_access.h\"\n#include \"window/twindow.h\"\n",
                   "lib/base/src/tables/table_access.cpp:2", "a module of a higher layer"},
        WrongArrow{"a_bracketed_include_of_our_own", "lib/base/src/tables/open.cpp",
                   "#include <window/twindow.h>\n", "lib/base/src/tables/open.cpp:1",
                   "a module of a higher layer"},
        WrongArrow{"a_relative_path_into_a_higher_layer", "lib/base/src/tables/close.cpp",
                   "#include \"../../../ui/window/include/window/twindow.h\"\n",
                   "lib/base/src/tables/close.cpp:1", "a module of a higher layer"},
        WrongArrow{"one_data_half_includes_the_other", "lib/users/data/src/rights.cpp",
                   "#include \"reports/dictionary.h\"\n", "lib/users/data/src/rights.cpp:1",
                   "a module of the same layer"},
        WrongArrow{"another_modules_tests_folder", "lib/ui/window/tests/more_test.cpp",
                   "#include \"base_test_support.h\"\n", "lib/ui/window/tests/more_test.cpp:1",
                   "another module's tests folder"},
        WrongArrow{"code_includes_the_test_harness", "lib/base/src/tables/wait.cpp",
                   "#include \"kit/testing/script.h\"\n", "lib/base/src/tables/wait.cpp:1",
                   "code uses test helpers"},
        WrongArrow{"code_includes_the_shared_test_helpers", "lib/base/src/tables/rows.cpp",
                   "#include \"schema/catalogue.h\"\n", "lib/base/src/tables/rows.cpp:1",
                   "code uses test helpers"},
        WrongArrow{"library_code_includes_the_programs_resources", "lib/ui/window/src/box.cpp",
                   "#include \"resources/ids.h\"\n", "lib/ui/window/src/box.cpp:1",
                   "a module of a higher layer"},
        WrongArrow{"one_program_includes_another", "programs/migration/src/steps.cpp",
                   "#include \"revision/steps.h\"\n", "programs/migration/src/steps.cpp:1",
                   "a module of the same layer"},
        WrongArrow{"the_test_helpers_include_a_program", "testing/support/steps.cpp",
                   "#include \"revision/steps.h\"\n", "testing/support/steps.cpp:1",
                   "the test helpers use a program"},
        WrongArrow{"an_include_that_names_no_file", "lib/base/src/tables/lost.cpp",
                   "#include \"nowhere.h\"\n", "lib/base/src/tables/lost.cpp:1",
                   "names no file of the tree (the check cannot place it)"},
        WrongArrow{"a_folder_the_table_does_not_name", "lib/reports/src/report.cpp", "",
                   "lib/reports/src/report.cpp", "a folder the layer table does not name"},
        WrongArrow{"the_expression_compiler_includes_a_table_header",
                   "platform/xbase/src/expressions/names.cpp",
                   "#include \"xbase/expression.h\"\n#include \"xbase/work_area.h\"\n",
                   "platform/xbase/src/expressions/names.cpp:2",
                   "a sub-layer its module's order does not let it use"},
        WrongArrow{"a_table_reaches_the_expressions_beside_the_record_keys",
                   "platform/xbase/src/tables/work_area.cpp",
                   "#include \"xbase/work_area.h\"\n#include \"xbase/expression.h\"\n",
                   "platform/xbase/src/tables/work_area.cpp:2",
                   "a sub-layer its module's order does not let it use"},
        WrongArrow{"a_value_header_includes_an_os_header", "platform/xbase/include/xbase/value.h",
                   "#include \"xbase/file_handle.h\"\n", "platform/xbase/include/xbase/value.h:1",
                   "a sub-layer its module's order does not let it use"},
        WrongArrow{"a_data_core_source_outside_the_sub_layer_folders",
                   "platform/xbase/src/loose.cpp", "#include \"xbase/value.h\"\n",
                   "platform/xbase/src/loose.cpp",
                   "a source its module's sub-layer table does not place"},
        WrongArrow{"one_tool_includes_another", "lib/tools/planning/src/planning_tables.cpp",
                   "#include \"tools/document_files.h\"\n",
                   "lib/tools/planning/src/planning_tables.cpp:1",
                   "a sub-layer its module's order does not let it use"},
        WrongArrow{"the_base_tables_use_the_configuration", "lib/base/src/tables/views.cpp",
                   "#include \"base/company_parameters.h\"\n", "lib/base/src/tables/views.cpp:1",
                   "a sub-layer its module's order does not let it use"},
        WrongArrow{"a_cell_painter_includes_a_label", "lib/ui/controls/src/cells/cell_paint.cpp",
                   "#include \"controls/cell_paint.h\"\n#include \"controls/tsay.h\"\n",
                   "lib/ui/controls/src/cells/cell_paint.cpp:2",
                   "a sub-layer its module's order does not let it use"},
        WrongArrow{"a_controls_source_outside_the_sub_layer_folders",
                   "lib/ui/controls/src/tsay.cpp", "#include \"controls/tsay.h\"\n",
                   "lib/ui/controls/src/tsay.cpp",
                   "a source its module's sub-layer table does not place"},
        WrongArrow{"the_mdi_frame_includes_the_explorer_bar", "lib/desktop/src/mdi/mdi_frame.cpp",
                   "#include \"desktop/mdi_frame.h\"\n#include \"desktop/explorer_bar.h\"\n",
                   "lib/desktop/src/mdi/mdi_frame.cpp:2",
                   "a sub-layer its module's order does not let it use"},
        WrongArrow{"a_room_header_includes_what_ties_the_main_window",
                   "lib/desktop/include/desktop/explorer_bar.h",
                   "#include \"desktop/main_window_links.h\"\n",
                   "lib/desktop/include/desktop/explorer_bar.h:1",
                   "a sub-layer its module's order does not let it use"},
        WrongArrow{"the_base_links_the_window_layer", "lib/base/CMakeLists.txt",
                   "project_library(base SOURCES src/a.cpp\n"
                   "                DEPENDS xbase kit ui_window)\n",
                   "lib/base/CMakeLists.txt:1", "a module of a higher layer"},
        WrongArrow{"the_base_links_the_test_harness_privately", "lib/base/CMakeLists.txt",
                   "project_library(base SOURCES src/a.cpp DEPENDS xbase)\n"
                   "target_link_libraries(base PRIVATE kit_testing)\n",
                   "lib/base/CMakeLists.txt:2", "code uses test helpers"},
        WrongArrow{"a_test_function_links_a_higher_layer_through_a_variable",
                   "lib/users/data/CMakeLists.txt",
                   "project_library(users_data SOURCES src/look_store.cpp DEPENDS base)\n"
                   "set(EXTRA ui_window)\n"
                   "function(users_test name)\n"
                   "  project_test(${name} SOURCES ${ARGN} DEPENDS users_data)\n"
                   "  foreach(lib IN LISTS EXTRA)\n"
                   "    target_link_libraries(${name} PRIVATE ${lib})\n"
                   "  endforeach()\n"
                   "endfunction()\n"
                   "users_test(users_data_tests tests/look_store_test.cpp)\n",
                   "lib/users/data/CMakeLists.txt:6", "a module of a higher layer"}),
    [](const ::testing::TestParamInfo<WrongArrow>& info) { return std::string(info.param.name); });

// Checks PlaceOf on paths alone; none of these files has to exist. A Place holds the module's
// folder, its layer number, the part of the module and, where one applies, the sub-layer.
TEST(LayerTableTest, PlacesFollowTheFolders) {
  struct Case {
    const char* path;
    // Two kinds of "nowhere" are kept apart: an empty Place for a path under a module root that no
    // table entry covers, and nullopt for a path outside the module roots.
    std::optional<Place> place;
  };
  // Pairs that look alike are here on purpose. tbitmap.h is in "bitmaps" but tbitmap_paint.h in
  // "paint", and favourite_button.h is in "mdi" but favourites_bar.h in "favourites", so a shared
  // beginning of the name must not decide. Tests carry no sub-layer, even below a folder that has
  // one, and a tests folder under testing/ still counts as code.
  const Case cases[] = {
      {"lib/base/src/x.cpp", Place{"lib/base", 3, Part::kCode}},
      {"lib/base/src/config/currencies.cpp", Place{"lib/base", 3, Part::kCode, "config"}},
      {"lib/base/include/base/views.h", Place{"lib/base", 3, Part::kCode, "tables"}},
      {"lib/users/data/include/users/user_look.h", Place{"lib/users/data", 4, Part::kCode}},
      {"lib/ui/window/tests/t.cpp", Place{"lib/ui/window", 5, Part::kTests}},
      {"platform/kit/testing/src/script.cpp", Place{"platform/kit", 2, Part::kTestSupport}},
      {"platform/xbase/fuzz/cdx_fuzz.cpp", Place{"platform/xbase", 1, Part::kTests}},
      {"platform/xbase/src/tables/record_keys.cpp",
       Place{"platform/xbase", 1, Part::kCode, "keys"}},
      {"platform/xbase/src/tables/dbf_table.cpp",
       Place{"platform/xbase", 1, Part::kCode, "tables"}},
      {"platform/xbase/include/xbase/dbf_table.h",
       Place{"platform/xbase", 1, Part::kCode, "tables"}},
      {"platform/xbase/src/os/win32/win32_file.cpp", Place{"platform/xbase", 1, Part::kCode, "os"}},
      {"platform/xbase/include/xbase/expression_syntax.h",
       Place{"platform/xbase", 1, Part::kCode, "expressions"}},
      {"programs/revision/src/main.cpp", Place{"programs/revision", 16, Part::kCode}},
      {"programs/revision/engine/src/x.cpp", Place{"programs/revision", 16, Part::kCode}},
      {"programs/revision/engine/tests/t.cpp", Place{"programs/revision", 16, Part::kTests}},
      {"lib/tools/charts/tests/tgraph_test.cpp", Place{"lib/tools", 13, Part::kTests}},
      {"lib/tools/charts/model/tests/t.cpp", Place{"lib/tools", 13, Part::kTests}},
      {"lib/tools/charts/model/src/chart_data.cpp", Place{"lib/tools", 13, Part::kCode, "charts"}},
      {"lib/tools/planning/include/tools/planning_grid.h",
       Place{"lib/tools", 13, Part::kCode, "planning"}},
      {"lib/tools/src/tools_functions.cpp", Place{"lib/tools", 13, Part::kCode, "functions"}},
      {"lib/ui/controls/src/cells/row_paint.cpp",
       Place{"lib/ui/controls", 7, Part::kCode, "cells"}},
      {"lib/ui/controls/include/controls/browse_links.h",
       Place{"lib/ui/controls", 7, Part::kCode, "cells"}},
      {"lib/ui/controls/include/controls/browse_model.h",
       Place{"lib/ui/controls", 7, Part::kCode, "browse"}},
      {"lib/ui/controls/include/controls/tbitmap.h",
       Place{"lib/ui/controls", 7, Part::kCode, "bitmaps"}},
      {"lib/ui/controls/include/controls/tbitmap_paint.h",
       Place{"lib/ui/controls", 7, Part::kCode, "paint"}},
      {"lib/ui/controls/src/x.cpp", Place{"lib/ui/controls", 7, Part::kCode}},  // no room
      {"lib/desktop/src/main_window_links.cpp",
       Place{"lib/desktop", 10, Part::kCode, "main_window"}},
      {"lib/desktop/src/explorer/explorer_bar.cpp",
       Place{"lib/desktop", 10, Part::kCode, "explorer"}},
      {"lib/desktop/include/desktop/dashboard_host.h",
       Place{"lib/desktop", 10, Part::kCode, "dashboard"}},
      {"lib/desktop/include/desktop/dashboard_messages.h",
       Place{"lib/desktop", 10, Part::kCode, "messages"}},
      {"lib/desktop/include/desktop/favourite_button.h",
       Place{"lib/desktop", 10, Part::kCode, "mdi"}},
      {"lib/desktop/include/desktop/favourites_bar.h",
       Place{"lib/desktop", 10, Part::kCode, "favourites"}},
      {"programs/revision/tests/t.cpp", Place{"programs/revision", 16, Part::kTests}},
      {"programs/revision/bench/b.cpp", Place{"programs/revision", 16, Part::kTests}},
      {"testing/install-builder/tests/t.cpp", Place{"testing", 16, Part::kCode}},
      {"lib/users/src/user_look.cpp", Place{}},  // not a folder of the table
      {"lib/ui/windows/src/x.cpp", Place{}},     // a prefix of a name is not the folder
      {"programs/CMakeLists.txt", Place{}},
      {"cmake/project-targets.cmake", std::nullopt},  // outside the module roots
      {"CMakeLists.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    // Comparing the optionals also tells an empty Place from nullopt, which a test of the folder
    // name alone would miss.
    EXPECT_EQ(PlaceOf(c.path), c.place) << c.path;
  }
}

// One text holds all the awkward forms: comments before, after and inside commands, nested
// brackets, quoted and escaped arguments, and a command that is never closed.
TEST(CMakeParseTest, CommandsArgumentsAndLinesAsCMakeReadsThem) {
  const std::vector<CMakeCommand> commands = ParseCMake(
      "# a comment with project_library(fake)\n"
      "set(A \"x y\" z) # trailing\n"
      "if(WIN32 AND (A OR B))\n"
      "  target_link_libraries(t PRIVATE\n"
      "    a  # one\n"
      "    \"b\\\"c\")\n"
      "endif()\n"
      "unterminated(x y\n");
  // The project_library named in the first line's comment is not a command, and the one without a
  // closing bracket still is, which gives set, if, target_link_libraries, endif and unterminated.
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].name, "set");
  EXPECT_EQ(commands[0].args, (std::vector<std::string>{"A", "x y", "z"}));
  // Runs parallel to args, one flag for each argument: only "x y" was written in quotes, and its
  // blank did not split it.
  EXPECT_EQ(commands[0].quoted, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(commands[0].line, 2);
  // The inner brackets are dropped and their words kept in order; the inner closing bracket must
  // not end the command.
  EXPECT_EQ(commands[1].args, (std::vector<std::string>{"WIN32", "AND", "A", "OR", "B"}));
  EXPECT_EQ(commands[2].name, "target_link_libraries");
  // The comment after "a" is skipped in the middle of the arguments, and the escaped quote becomes
  // a plain one inside b"c.
  EXPECT_EQ(commands[2].args, (std::vector<std::string>{"t", "PRIVATE", "a", "b\"c"}));
  EXPECT_EQ(commands[2].line, 4);
  EXPECT_EQ(commands[3].name, "endif");
  // Shows that line breaks inside the previous command's arguments were counted; otherwise endif
  // would come out too early.
  EXPECT_EQ(commands[3].line, 7);
  // At the end of the text, the arguments read so far are kept.
  EXPECT_EQ(commands[4].args, (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace layering
