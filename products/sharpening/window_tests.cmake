# Tests of Keenwick's window code: its real window in the test process (the product's own
# callbacks over the standalone host, a private registry key and data folder per test), and
# the language files; the keys, tools and menus in a program of their own that runs one test
# at a time (it moves the display's pointer, takes the foreground and opens menus).
set(KW_TESTS "${CMAKE_CURRENT_LIST_DIR}/tests")
foreach(suite window keys)
  if(suite STREQUAL "window")
    set(sources "${KW_TESTS}/window_test.cpp" "${KW_TESTS}/settings_window_test.cpp" "${KW_TESTS}/texts_test.cpp"
                "${KW_TESTS}/events_window_test.cpp")
    set(flags WINDOW)
  else()
    set(sources "${KW_TESTS}/tools_window_test.cpp" "${KW_TESTS}/menus_dialogs_window_test.cpp")
    set(flags WINDOW SERIAL)
  endif()
  set(test keenwick_${suite}_tests)
  qv_add_test(${test}
    SOURCES ${sources} "${CMAKE_SOURCE_DIR}/host/tests/image_fixtures.cpp" "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp"
            "${CMAKE_CURRENT_LIST_DIR}/resources/keenwick.rc"
    LIBS qv_keenwick keenwick_render qv_host256 qv_product_starter256 qv_testdriver qv_text_checks qv_dng_fixture
         "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a" "${QV_DEPS}/lib/libz.a"
    ${flags})
  target_include_directories(${test} PRIVATE "${KW_TESTS}" "${CMAKE_SOURCE_DIR}/host/tests"
                             "${CMAKE_SOURCE_DIR}/imagefile/tests" "${QV_DEPS}/include"
                             "$<$<COMPILE_LANGUAGE:RC>:${CMAKE_SOURCE_DIR}/products/effects/resources>"
                             "$<$<COMPILE_LANGUAGE:RC>:${CMAKE_CURRENT_LIST_DIR}/resources>")
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/${suite}")
  qv_use_host_libraries(${test})
endforeach()

# The first run once more under a German locale, with the language the locale must give.
add_test(NAME KeenwickFirstRunUnder.de_DE COMMAND "${QV_WINE_EXEC}" "$<TARGET_FILE:keenwick_window_tests>"
         "--gtest_filter=KeenwickWindowTest.TheFirstRun*")
set_tests_properties(KeenwickFirstRunUnder.de_DE PROPERTIES TIMEOUT 120
  ENVIRONMENT "LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8;QV_KEENWICK_LOCALE_LANGUAGE=1")

# KeenwickLR as Lightroom starts it, through the write-back harness (it raises the program's
# window above the others while it reads the screen).
if(TARGET KeenwickLR AND TARGET qv_writeback_harness)
  qv_add_test(keenwick_lightroom_tests SOURCES "${KW_TESTS}/lightroom_test.cpp" LIBS qv_writeback_harness WINDOW SERIAL)
  set_target_properties(keenwick_lightroom_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/lightroom")
  qv_use_host_libraries(keenwick_lightroom_tests)
  target_compile_definitions(keenwick_lightroom_tests PRIVATE "QV_KEENWICK_LR=\"$<TARGET_FILE:KeenwickLR>\"")
  add_dependencies(keenwick_lightroom_tests KeenwickLR)
endif()
