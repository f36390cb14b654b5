# Helpers shared by every module: one library, one test program, one benchmark program each.

set(LORVANE_WARNINGS -Wall -Wextra)
set(LORVANE_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# LORVANE_SANITIZE (./test.sh --sanitize): everything built with AddressSanitizer,
# UndefinedBehaviorSanitizer and the standard library's own checks; any report fails its test.
# ctest gives every test, and every process a test starts, the settings of sanitize.cmake.
option(LORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(LORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
  set(LORVANE_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitize.cmake.in ${CMAKE_BINARY_DIR}/sanitize.cmake @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/sanitize.cmake)
endif()

# lorvane_library(NAME SOURCES ... [DEPS ...]) : static library with include/ as its public headers.
function(lorvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_compile_options(${name} PRIVATE ${LORVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# The main of every test program (cmake/test_main.cpp): a fresh folder per test process.
if(NOT TARGET lorvane_test_main)
  add_library(lorvane_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/test_main.cpp)
  target_link_libraries(lorvane_test_main PUBLIC GTest::gtest)
endif()

# lorvane_tests(NAME SOURCES ... [DEPS ...]) : one GoogleTest program run through ctest.
# Each test process runs in a folder of its own and never sees the user's configuration.
function(lorvane_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${LORVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock lorvane_test_main)
  target_include_directories(${name} PRIVATE ${LORVANE_CMAKE_DIR})  # file_permissions.h
  target_compile_definitions(${name} PRIVATE
    LORVANE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}-scratch)
  file(MAKE_DIRECTORY ${scratch})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${scratch}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT LORVANE_DISPLAY=headless)  # test_main.cpp sets the folders
endfunction()

# lorvane_bench(NAME SOURCES ... [DEPS ...]) : a Google Benchmark program; built, never run by ctest.
function(lorvane_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${LORVANE_WARNINGS})
  target_include_directories(${name} PRIVATE ${LORVANE_CMAKE_DIR})  # peer_program.h
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
