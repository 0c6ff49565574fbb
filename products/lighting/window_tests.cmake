# Tests of Radiora's window code: its real window in the test process (the product's own
# callbacks over the standalone host, a private registry key and data folder per test), and
# the preview under the pointer and the keys in a program of their own. Both run one test at a
# time among the tests that need the foreground: the preview tests move the display's pointer
# and take the foreground, and the window tests' menus and hover help close or stray when
# another test does so at the same moment.
set(RD_TESTS "${CMAKE_CURRENT_LIST_DIR}/tests")
set(RD_WINDOW_SUPPORT "${CMAKE_SOURCE_DIR}/host/tests/image_fixtures.cpp" "${CMAKE_SOURCE_DIR}/imagefile/tests/fixtures.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/resources/radiora.rc")
set(RD_WINDOW_LIBS qv_radiora radiora_render qv_host256 qv_product_starter256 qv_testdriver qv_dng_fixture
    "${QV_DEPS}/lib/libtiff.a" "${QV_DEPS}/lib/libjpeg.a" "${QV_DEPS}/lib/libz.a")

foreach(suite window preview)
  set(flags WINDOW SERIAL)
  set(test radiora_${suite}_tests)
  qv_add_test(${test} SOURCES "${RD_TESTS}/${suite}_test.cpp" ${RD_WINDOW_SUPPORT} LIBS ${RD_WINDOW_LIBS} ${flags})
  target_include_directories(${test} PRIVATE "${RD_TESTS}" "${CMAKE_SOURCE_DIR}/host/tests"
                             "${CMAKE_SOURCE_DIR}/imagefile/tests" "${QV_DEPS}/include")
  target_compile_definitions(${test} PRIVATE "RADIORA_RESOURCES=\"${CMAKE_CURRENT_LIST_DIR}/resources\"")
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/${suite}")
  qv_use_host_libraries(${test})
endforeach()

# The Lightroom edition's write-back through the harness.
if(TARGET qv_writeback_harness AND TARGET RadioraLR)
  qv_add_test(radiora_program_tests SOURCES "${RD_TESTS}/program_test.cpp"
              "${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp" "${CMAKE_CURRENT_LIST_DIR}/control_table.cpp"
              LIBS qv_writeback_harness qv_core WINDOW)
  set_target_properties(radiora_program_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/program")
  qv_use_host_libraries(radiora_program_tests)
  add_dependencies(radiora_program_tests RadioraLR)
  target_compile_definitions(radiora_program_tests PRIVATE "RADIORA_LR_PROGRAM=\"$<TARGET_FILE:RadioraLR>\"")
endif()
