# Language texts, menus, message boxes and common dialogs, registry primitives, the data
# folders, the settings file and the dialog-state file.

# Shared by both builds: the language-file parser, the safe text writer and the small utilities.
target_sources(qv_core PRIVATE
  language_file.cpp
  safe_text_writer.cpp
  utilities.cpp)
target_link_libraries(qv_core PUBLIC comdlg32 shell32 advapi32)

list(APPEND QV_FRAMEWORK_SOURCES
  common_dialogs.cpp
  data_files.cpp
  language_texts.cpp
  menus.cpp
  registry.cpp)

# The language-file checks that the product tests call (text_resource_checks.h).
add_library(qv_text_checks STATIC text_resource_checks.cpp)
target_link_libraries(qv_text_checks PUBLIC qv_core)

# Tests: the shared parts once, the rest in both builds with the test product.
qv_add_test(texts_and_files_core_tests
  SOURCES tests/utilities_test.cpp tests/language_file_test.cpp tests/text_checks_test.cpp tests/text_checks_test.rc
  LIBS qv_core qv_text_checks)
target_include_directories(texts_and_files_core_tests PRIVATE "$<$<COMPILE_LANGUAGE:RC>:${CMAKE_CURRENT_SOURCE_DIR}/tests>")

foreach(slots 400 256)
  qv_add_test(texts_and_files${slots}_tests
    SOURCES tests/registry_test.cpp tests/data_files_test.cpp tests/language_texts_test.cpp
            tests/dialogs_test.cpp tests/language_test.rc
            tests/test_product/test_product.cpp tests/test_product/test_product.rc
    LIBS qv_host${slots} qv_testdriver
    WINDOW)
  target_include_directories(texts_and_files${slots}_tests PRIVATE
    "${CMAKE_CURRENT_SOURCE_DIR}/tests/test_product"
    "$<$<COMPILE_LANGUAGE:RC>:${CMAKE_CURRENT_SOURCE_DIR}/tests>")
endforeach()
