# Build helpers shared by every folder.

# Warnings become errors where a preset asks (clang, ci), never from the environment alone.
option(LONGSHOT_WERROR "Treat warnings as errors" OFF)

add_library(longshot_warnings INTERFACE)
target_compile_options(longshot_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(LONGSHOT_WERROR)
  target_compile_options(longshot_warnings INTERFACE -Werror)
  # g++ 12 reports a false -Wrestrict and -Wstringop-overflow on std::string operator+ at -O2 (clang has
  # no such flags).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(longshot_warnings INTERFACE -Wno-error=restrict -Wno-error=stringop-overflow)
  endif()
endif()

# Headers nearly every file pulls in, parsed once instead of once per file: the content library alone
# takes seconds per file, which a 2-core machine feels. One precompiled header serves every library
# (another every test, another every benchmark): each copy weighs over 100 MB, and a copy per target
# filled the disk. The targets share compile flags; the few definitions some add name nothing inside
# these headers, which keeps the shared header valid for them.
option(LONGSHOT_PCH "Precompile the common library headers" ON)
set(LONGSHOT_COMMON_HEADERS <nlohmann/json.hpp> <fmt/format.h> <functional> <memory> <string> <vector>)
if(LONGSHOT_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/longshot_pch.cpp "// The owner of a shared precompiled header.\n")
  set(pch_kinds lib)
  if(LONGSHOT_TESTS)
    list(APPEND pch_kinds test bench)
  endif()
  foreach(kind ${pch_kinds})
    add_library(longshot_pch_${kind} STATIC ${CMAKE_BINARY_DIR}/longshot_pch.cpp)
    target_link_libraries(longshot_pch_${kind} PRIVATE nlohmann_json::nlohmann_json fmt::fmt longshot_warnings)
    target_precompile_headers(longshot_pch_${kind} PRIVATE ${LONGSHOT_COMMON_HEADERS})
  endforeach()
  if(LONGSHOT_TESTS)
    target_link_libraries(longshot_pch_test PRIVATE GTest::gtest)
    target_precompile_headers(longshot_pch_test PRIVATE <gtest/gtest.h>)
    target_link_libraries(longshot_pch_bench PRIVATE benchmark::benchmark)
  endif()
endif()
# longshot_precompile(TARGET lib|test|bench)
# Every file of the target sees the shared headers, so the target uses their libraries (whose
# definitions must match the shared header's too).
function(longshot_precompile target kind)
  if(LONGSHOT_PCH)
    target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
    target_precompile_headers(${target} REUSE_FROM longshot_pch_${kind})
  endif()
endfunction()

# Adds every direct sub-folder of DIR that has a CMakeLists.txt.
function(longshot_add_subdirectories dir)
  file(GLOB children CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(child_dir ${child} DIRECTORY)
    add_subdirectory(${child_dir})
  endforeach()
endfunction()

# longshot_library(NAME SOURCES ... [DEPS ...])
# A static library `ls_NAME` whose headers are included as "engine/NAME/x.h" or "game/NAME/x.h".
function(longshot_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(ls_${name} STATIC ${ARG_SOURCES})
  target_include_directories(ls_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(ls_${name} PUBLIC ${ARG_DEPS} PRIVATE longshot_warnings)
  longshot_precompile(ls_${name} lib)
endfunction()

# longshot_test(NAME SOURCES ... [DEPS ...])
# A GoogleTest executable `test_NAME`; each TEST becomes one CTest test.
function(longshot_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Tests find their fixtures and the game's content from the source tree.
  target_compile_definitions(test_${name} PRIVATE LONGSHOT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
                        longshot_warnings)
  longshot_precompile(test_${name} test)
  longshot_discover_tests(test_${name} "ALSOFT_DRIVERS=null")
endfunction()

# longshot_discover_tests(TARGET ENVIRONMENT)
# One CTest test for each test of a GoogleTest executable, run with ENVIRONMENT. A parameterised test
# is named by its case's name (`Backends/StoreTest.Keys/File`), never by the bytes of its parameter, so
# the names stay the same from build to build (the listing check of tests/e2e holds them to it).
function(longshot_discover_tests target environment)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "${environment}")
  set_property(GLOBAL APPEND PROPERTY LONGSHOT_TEST_EXECUTABLES ${target})
endfunction()

# longshot_bench(NAME SOURCES ... [DEPS ...])
function(longshot_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark longshot_warnings)
  longshot_precompile(bench_${name} bench)
endfunction()

# longshot_scenarios(PREFIX [LABEL label] [SEEDS seed...])
# One CTest test `PREFIX.<stem>` for each .scn file of the current source folder, played headless by
# the real executable on the game's content at the game's default seed, and one `PREFIX.<stem>.seed<N>`
# for each further seed. Scenarios that take pictures draw through Mesa, whose own small leak is not
# ours.
function(longshot_scenarios prefix)
  cmake_parse_arguments(ARG "" "LABEL" "SEEDS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.scn)
  foreach(file IN LISTS files)
    get_filename_component(stem ${file} NAME_WE)
    set(names ${prefix}.${stem})
    add_test(NAME ${prefix}.${stem} COMMAND $<TARGET_FILE:longshot> scenario ${file})
    foreach(seed IN LISTS ARG_SEEDS)
      add_test(NAME ${prefix}.${stem}.seed${seed} COMMAND $<TARGET_FILE:longshot> scenario ${file} --seed ${seed})
      list(APPEND names ${prefix}.${stem}.seed${seed})
    endforeach()
    set_tests_properties(${names} PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;ASAN_OPTIONS=detect_leaks=0")
    if(ARG_LABEL)
      set_tests_properties(${names} PROPERTIES LABELS ${ARG_LABEL})
    endif()
  endforeach()
endfunction()
