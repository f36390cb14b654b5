# The run-time translation engine, the framework classes that carry it, and the string tools;
# part of lx_translation.
target_sources(lx_translation PRIVATE
  src/entry_types.cpp
  src/hot_keys.cpp
  src/replacement_cache.cpp
  src/shared_layouts.cpp
  src/dictionary_owner.cpp
  src/control_tables.cpp
  src/load_progress.cpp
  src/progress_window.cpp
  src/translator_lifecycle.cpp
  src/translator_file.cpp
  src/translator_text.cpp
  src/translator_window.cpp
  src/translator_fonts.cpp
  src/translator_hooks.cpp
  src/error_class.cpp
  src/translator_class.cpp
  src/window_manager.cpp
  src/procedure_window.cpp
  src/browse_class.cpp
  src/string_tools.cpp
  src/record_translation_files.cpp
  src/file_kinds.cpp
  src/filter_window.cpp
  src/user_language_tab.cpp
  src/dictionary_browse.cpp
  src/tlf_file.cpp
  src/source_lines.cpp
  src/trn_group_file.cpp)
target_link_libraries(lx_translation PUBLIC rt_thread rt_files rt_ui rt_framework)

# Translation files as text for golden folders, the column check of TRN groups, damaged record
# files and a full disk: for the tests of this library and of the processes that write translation
# files.
add_library(lx_test_files STATIC tests/record_listing.cpp tests/trn_columns.cpp tests/damaged_file.cpp
                                 tests/file_size_limit.cpp)
target_include_directories(lx_test_files PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tests)
target_compile_options(lx_test_files PRIVATE ${LORVANE_WARNINGS})
# Only the library's headers: a test links the library itself, or the source manager's data
# library that holds it.
target_include_directories(lx_test_files PUBLIC $<TARGET_PROPERTY:lx_translation,INTERFACE_INCLUDE_DIRECTORIES>)

lorvane_tests(lx_engine_tests
  SOURCES tests/engine_fixture.cpp tests/entry_types_test.cpp tests/hot_keys_test.cpp
          tests/replacement_cache_test.cpp tests/translator_text_test.cpp tests/not_found_test.cpp
          tests/translation_file_test.cpp tests/window_translation_test.cpp
          tests/hooks_test.cpp tests/shared_layouts_test.cpp
          tests/framework_classes_test.cpp tests/string_tools_test.cpp
          tests/translation_files_test.cpp
          tests/line_file_writer_test.cpp tests/filter_window_test.cpp tests/dictionary_browse_test.cpp
          tests/tlf_file_test.cpp tests/trn_group_file_test.cpp tests/progress_window_test.cpp
  DEPS lx_translation lx_test_files)

lorvane_bench(lx_engine_bench
  SOURCES bench/engine_bench.cpp bench/peers_bench.cpp
  DEPS lx_translation)

# The files that the whole-command benchmarks of the programs read (their bench/README sections).
add_executable(lx_bench_files bench/bench_files.cpp)
target_compile_options(lx_bench_files PRIVATE ${LORVANE_WARNINGS})
target_link_libraries(lx_bench_files PRIVATE lx_translation)
