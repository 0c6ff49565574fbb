# Tests of Tintora's window code: its real window in the test process (the product's own
# callbacks over the standalone host, a private registry key and data folder per test), the
# keys in a program of their own that waits for the keyboard focus, and the language files.
set(TN_TESTS "${CMAKE_CURRENT_LIST_DIR}/tests")
set(TN_WINDOW_SUPPORT "${CMAKE_SOURCE_DIR}/host/tests/image_fixtures.cpp" "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/resources/tintora.rc")
set(TN_WINDOW_LIBS qv_tintora qv_host256 qv_product_starter256 qv_testdriver qv_text_checks qv_dng_fixture
    "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a" "${QV_DEPS}/lib/libz.a")

foreach(suite window keys)
  if(suite STREQUAL "window")
    set(sources "${TN_TESTS}/window_test.cpp" "${TN_TESTS}/window_cast_test.cpp" "${TN_TESTS}/first_run_test.cpp"
                "${TN_TESTS}/texts_test.cpp")
    set(flags WINDOW)
  else()
    set(sources "${TN_TESTS}/window_keys_test.cpp")
    set(flags WINDOW SERIAL)
  endif()
  set(test tintora_${suite}_tests)
  qv_add_test(${test} SOURCES ${sources} ${TN_WINDOW_SUPPORT} LIBS ${TN_WINDOW_LIBS} ${flags})
  target_include_directories(${test} PRIVATE "${TN_TESTS}" "${CMAKE_SOURCE_DIR}/host/tests"
                             "${CMAKE_SOURCE_DIR}/imagefile/tests" "${QV_DEPS}/include")
  target_compile_definitions(${test} PRIVATE "TINTORA_RESOURCES=\"${CMAKE_CURRENT_LIST_DIR}/resources\"")
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/${suite}")
  qv_use_host_libraries(${test})
endforeach()

target_sources(tintora_render_tests PRIVATE "${TN_TESTS}/settings_file_test.cpp")

# The first run once more under each locale Tintora speaks, and one it does not (Italian),
# with the language the locale must give.
foreach(locale de_DE:1 nl_NL:2 fr_FR:3 es_ES:4 pt_PT:5 ro_RO:6 it_IT:0)
  string(REPLACE ":" ";" parts "${locale}")
  list(GET parts 0 name)
  list(GET parts 1 language)
  set(test "TintoraFirstRunUnder.${name}")
  add_test(NAME ${test} COMMAND "${QV_WINE_EXEC}" "$<TARGET_FILE:tintora_window_tests>"
           "--gtest_filter=TintoraWindowTest.TheFirstRun*")
  set_tests_properties(${test} PROPERTIES TIMEOUT 120
    ENVIRONMENT "LANG=${name}.UTF-8;LC_ALL=${name}.UTF-8;QV_TINTORA_LOCALE_LANGUAGE=${language}")
endforeach()

# The programs as they are started: the first run under each locale, and the Lightroom
# edition's write-back through the harness.
if(TARGET qv_writeback_harness AND TARGET TintoraLR)
  qv_add_test(tintora_program_tests SOURCES "${TN_TESTS}/program_test.cpp" LIBS qv_writeback_harness WINDOW)
  set_target_properties(tintora_program_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/program")
  qv_use_host_libraries(tintora_program_tests)
  add_dependencies(tintora_program_tests Tintora TintoraLR)
  target_compile_definitions(tintora_program_tests PRIVATE "TINTORA_PROGRAM=\"$<TARGET_FILE:Tintora>\""
                             "TINTORA_LR_PROGRAM=\"$<TARGET_FILE:TintoraLR>\"")
endif()
