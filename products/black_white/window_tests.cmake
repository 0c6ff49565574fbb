# Tests of Grisella as a program: its real window in the test process (the product's own
# callbacks over the standalone host, a private registry key and data folder per test), once
# more with the X keyboard set to German, and the Lightroom edition's write-back.
set(GR_TESTS "${CMAKE_CURRENT_LIST_DIR}/tests")
qv_add_test(grisella_window_tests
  SOURCES "${GR_TESTS}/program_window_test.cpp" "${GR_TESTS}/preset_lists_window_test.cpp"
          "${GR_TESTS}/help_texts_window_test.cpp" "${GR_TESTS}/quick_panel_window_test.cpp"
          "${GR_TESTS}/preview_tools_window_test.cpp"
          "${GR_TESTS}/preset_menus_window_test.cpp"
          "${GR_TESTS}/menus_window_test.cpp"
          "${CMAKE_SOURCE_DIR}/products/effects/window/tests/frame_parts_test.cpp"
          "${GR_TESTS}/layout_commands_window_test.cpp" "${GR_TESTS}/preset_files_window_test.cpp"
          "${CMAKE_SOURCE_DIR}/host/tests/image_fixtures.cpp"
          "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp" "${CMAKE_CURRENT_LIST_DIR}/resources/grisella.rc"
  LIBS qv_grisella qv_grisella_controls qv_effects_handler qv_effects qv_grisella_render qv_host400
       qv_product_starter400 qv_testdriver qv_dng_fixture qv_text_checks
       "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a" "${QV_DEPS}/lib/libz.a"
  WINDOW SERIAL)
target_include_directories(grisella_window_tests PRIVATE "${GR_TESTS}" "${CMAKE_SOURCE_DIR}/host/tests"
                           "${CMAKE_SOURCE_DIR}/imagefile/tests" "${QV_DEPS}/include")
set_target_properties(grisella_window_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/window")
qv_use_host_libraries(grisella_window_tests)

# The German layout's bracket keys: a display and prefix of their own with a German X keyboard.
add_test(NAME GrisellaGermanKeyboardTest
  COMMAND "${CMAKE_SOURCE_DIR}/tools/german-keys-exec.sh" "$<TARGET_FILE:grisella_window_tests>"
          --gtest_filter=GrisellaProgramTest.GermanLayoutBracketKeys)
set_tests_properties(GrisellaGermanKeyboardTest PROPERTIES TIMEOUT 180)

if(TARGET qv_writeback_harness AND TARGET GrisellaLR)
  qv_add_test(grisella_program_tests
    SOURCES "${GR_TESTS}/program_test.cpp" "${CMAKE_CURRENT_LIST_DIR}/control_table.cpp"
    LIBS qv_writeback_harness WINDOW)
  set_target_properties(grisella_program_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/program")
  qv_use_host_libraries(grisella_program_tests)
  add_dependencies(grisella_program_tests GrisellaLR)
  target_compile_definitions(grisella_program_tests PRIVATE "GRISELLA_LR_PROGRAM=\"$<TARGET_FILE:GrisellaLR>\"")
endif()
