# Tests of Depthon's window code: its real window in the test process (the product's own
# callbacks over the standalone host, a private registry key and data folder per test), the
# first run, the language files, and the Lightroom edition's write-back.
set(DP_TESTS "${CMAKE_CURRENT_LIST_DIR}/tests")
set(DP_WINDOW_SUPPORT "${CMAKE_SOURCE_DIR}/host/tests/image_fixtures.cpp" "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/resources/depthon.rc")
set(DP_WINDOW_LIBS qv_depthon depthon_render qv_host256 qv_product_starter256 qv_testdriver qv_text_checks
    qv_dng_fixture "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a" "${QV_DEPS}/lib/libz.a")
# the keys and the pop-up menus in a program of their own that runs alone: the key poll reads
# keys only while the window is in front, and an open menu takes the display's pointer
foreach(suite window keys)
  if(suite STREQUAL "window")
    set(sources "${DP_TESTS}/window_test.cpp" "${DP_TESTS}/first_run_test.cpp" "${DP_TESTS}/texts_test.cpp")
    set(flags WINDOW)
  else()
    set(sources "${DP_TESTS}/window_keys_test.cpp" "${DP_TESTS}/window_events_test.cpp")
    set(flags WINDOW SERIAL)
  endif()
  set(test depthon_${suite}_tests)
  qv_add_test(${test} SOURCES ${sources} ${DP_WINDOW_SUPPORT} LIBS ${DP_WINDOW_LIBS} ${flags})
  target_include_directories(${test} PRIVATE "${DP_TESTS}" "${CMAKE_SOURCE_DIR}/host/tests"
                             "${CMAKE_SOURCE_DIR}/imagefile/tests" "${QV_DEPS}/include")
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/${suite}")
  qv_use_host_libraries(${test})
endforeach()

# The first run once more under a German locale, which must start in German.
add_test(NAME "DepthonFirstRunUnder.de_DE" COMMAND "${QV_WINE_EXEC}" "$<TARGET_FILE:depthon_window_tests>"
         "--gtest_filter=DepthonWindowTest.DepthonFirstRun*")
set_tests_properties("DepthonFirstRunUnder.de_DE" PROPERTIES TIMEOUT 120
  ENVIRONMENT "LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8;QV_DEPTHON_LOCALE_LANGUAGE=1")

# The Lightroom edition as Lightroom starts it, writing back through the harness.
if(TARGET qv_writeback_harness AND TARGET DepthonLR)
  qv_add_test(depthon_program_tests SOURCES "${DP_TESTS}/program_test.cpp" LIBS qv_writeback_harness WINDOW)
  set_target_properties(depthon_program_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/program")
  qv_use_host_libraries(depthon_program_tests)
  add_dependencies(depthon_program_tests DepthonLR)
  target_compile_definitions(depthon_program_tests PRIVATE "DEPTHON_LR_PROGRAM=\"$<TARGET_FILE:DepthonLR>\"")
endif()
