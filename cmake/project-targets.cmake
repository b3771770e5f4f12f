# Helpers every module's CMakeLists uses: our own code is warning-free (-Werror),
# third-party code (GoogleTest) is built with the same toolchain but its own flags.

set(PROJECT_TEST_TIMEOUT 300 CACHE STRING "Seconds one test executable may run")

function(project_compile_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Werror
    # Optional-argument structs are filled with designated initialisers.
    -Wno-missing-field-initializers)
endfunction()

# Precompiled headers: the headers the targets of a kind all include are compiled once per build,
# in a carrier library, and every target of that kind reuses them (a target whose flags differ from
# its carrier's fails to build, never silently reads other headers). The kinds: our Windows
# libraries and programs (the Windows API), the tests (GoogleTest and, on Windows, the Windows API)
# and the data core's tests (GoogleTest only: the data core never sees the Windows API). A
# directory names its carriers in PROJECT_LIBRARY_HEADERS / PROJECT_TEST_HEADERS ("": none).
set(PROJECT_LIBRARY_HEADERS library_headers)
set(PROJECT_TEST_HEADERS test_headers)

function(project_precompiled_headers carrier header)
  cmake_parse_arguments(ARG "TEST" "" "DEPENDS" ${ARGN})
  add_library(${carrier} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/carrier.cpp)
  project_compile_options(${carrier})
  if(ARG_TEST)
    project_test_options(${carrier})
  endif()
  target_precompile_headers(${carrier} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
  if(ARG_DEPENDS)
    target_link_libraries(${carrier} PRIVATE ${ARG_DEPENDS})
  endif()
endfunction()

# `target` reuses the precompiled headers of `carrier` (when this build has that carrier: the
# native build has no library carrier, the fuzz build none at all).
function(project_reuse_headers target carrier)
  if(carrier AND TARGET ${carrier})
    set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${carrier})
    add_dependencies(${target} ${carrier})
  endif()
endfunction()

# Test code is compiled with less optimisation than what ships: it builds faster and what it tests
# (the libraries) keeps the shipped flags.
function(project_test_options target)
  target_compile_options(${target} PRIVATE -O1)
endfunction()

# Every target of our own: the flags, and the precompiled headers of its directory's libraries.
function(project_defaults target)
  project_compile_options(${target})
  project_reuse_headers(${target} "${PROJECT_LIBRARY_HEADERS}")
endfunction()

# A test program or a library of test helpers: the test flags and the tests' precompiled headers.
function(project_test_defaults target)
  project_compile_options(${target})
  project_test_options(${target})
  project_reuse_headers(${target} "${PROJECT_TEST_HEADERS}")
endfunction()

# A library of our own: sources and headers below DIR/src and DIR/include. DEPENDS are the
# libraries its headers include (linked PUBLIC); PRIVATE_DEPENDS those only its sources use.
# The .cpp files of the FOLDERS below DIR (relative to the current source folder) into VAR, in
# the order of their names whichever folder holds them, so that the unity build's batches stay as
# they were when a module's sources move into folders by job.
function(project_sources_by_name var dir)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${folder}/*.cpp)
    foreach(source IN LISTS found)
      get_filename_component(name ${source} NAME)
      list(APPEND sources "${name}|${source}")
    endforeach()
  endforeach()
  list(SORT sources)
  list(TRANSFORM sources REPLACE "^[^|]*\\|" "")
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

function(project_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  project_defaults(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  endif()
  if(ARG_PRIVATE_DEPENDS)
    target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_DEPENDS})
  endif()
endfunction()

# A module's test helpers that other modules' tests link (fixtures, pumps, doubles): sources and
# headers below DIR/testing/src and DIR/testing/include. No test reaches into another module's
# tests folder.
function(project_test_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/src/*.cpp)
  add_library(${target} STATIC ${sources})
  project_test_defaults(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/testing/include)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} GTest::gtest)
endfunction()

# One test executable per module; ctest runs it whole (one wine process, not one per case).
# GUI: the executable opens windows; GUI executables take turns on the one display.
# OWN_DISPLAY: its windows go to an Xvfb display of its own (scripts/own-display; the executable
# keeps them on a Windows desktop of its own too), so it does not take turns with the others.
# SHARDS n: ctest runs it as n entries, target.1 to target.n, each one share of its tests
# (GoogleTest's sharding), so that ctest -j runs them side by side.
function(project_test target)
  cmake_parse_arguments(ARG "GUI;OWN_DISPLAY" "TIMEOUT;SHARDS" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  project_test_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} test_support GTest::gtest)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${PROJECT_TEST_TIMEOUT})
  endif()
  set(command ${target} --gtest_color=no)
  if(ARG_OWN_DISPLAY)
    set(command ${PROJECT_SOURCE_DIR}/scripts/own-display ${CMAKE_CROSSCOMPILING_EMULATOR}
        $<TARGET_FILE:${target}> --gtest_color=no)
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${target} COMMAND ${command})
    set(tests ${target})
  else()
    set(tests)
    foreach(shard RANGE 1 ${ARG_SHARDS})
      math(EXPR index "${shard} - 1")
      add_test(NAME ${target}.${shard} COMMAND ${command})
      set_tests_properties(${target}.${shard} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${target}.${shard})
    endforeach()
  endif()
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  if(ARG_GUI AND NOT ARG_OWN_DISPLAY)
    set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()

# A libFuzzer target (native clang build with PROJECT_FUZZ=ON). ctest gives it a short smoke
# run; the long runs are started by hand (see the README).
set(PROJECT_FUZZ_SMOKE_SECONDS 5 CACHE STRING "Seconds of each fuzz target in the test run")
function(project_fuzz_target target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  if(NOT PROJECT_FUZZ)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  project_defaults(${target})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${target}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${target}
           COMMAND ${target} -max_total_time=${PROJECT_FUZZ_SMOKE_SECONDS} -timeout=10 ${corpus})
  set_tests_properties(${target} PROPERTIES TIMEOUT 120 LABELS fuzz)
endfunction()
