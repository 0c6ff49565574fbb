# Tests of Huevara as a program: its real window in the test process (the product's own
# callbacks over the standalone host, a private registry key and data folder per test) and the
# Lightroom edition's write-back and settings file.
set(HV_TESTS "${CMAKE_CURRENT_LIST_DIR}/tests")
qv_add_test(huevara_window_tests
  SOURCES "${HV_TESTS}/program_window_test.cpp" "${HV_TESTS}/preview_tools_window_test.cpp"
          "${HV_TESTS}/layout_commands_window_test.cpp"
          "${HV_TESTS}/help_texts_window_test.cpp" "${HV_TESTS}/quick_panel_window_test.cpp"
          "${CMAKE_SOURCE_DIR}/host/tests/image_fixtures.cpp"
          "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp" "${CMAKE_CURRENT_LIST_DIR}/resources/huevara.rc"
  LIBS qv_huevara qv_huevara_controls qv_effects_handler qv_effects qv_huevara_render qv_host400
       qv_product_starter400 qv_testdriver qv_dng_fixture qv_text_checks
       "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a" "${QV_DEPS}/lib/libz.a"
  WINDOW SERIAL)
target_include_directories(huevara_window_tests PRIVATE "${HV_TESTS}" "${CMAKE_SOURCE_DIR}/host/tests"
                           "${CMAKE_SOURCE_DIR}/imagefile/tests" "${QV_DEPS}/include")
set_target_properties(huevara_window_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/window")
qv_use_host_libraries(huevara_window_tests)

if(TARGET qv_writeback_harness AND TARGET HuevaraLR)
  qv_add_test(huevara_program_tests
    SOURCES "${HV_TESTS}/program_test.cpp" "${HV_TESTS}/settings_program_test.cpp"
            "${CMAKE_CURRENT_LIST_DIR}/control_table.cpp"
    LIBS qv_writeback_harness WINDOW)
  set_target_properties(huevara_program_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/program")
  qv_use_host_libraries(huevara_program_tests)
  add_dependencies(huevara_program_tests HuevaraLR)
  target_compile_definitions(huevara_program_tests PRIVATE "HUEVARA_LR_PROGRAM=\"$<TARGET_FILE:HuevaraLR>\"")
endif()
