# The control API: creation and kinds, values and ranges, texts, items and images, states
# and sheets, colours, fonts and steps. Compiled into both framework variants; its tests run
# in both builds with the test product.
list(APPEND QV_FRAMEWORK_SOURCES
  control_create.cpp
  control_geometry.cpp
  control_images.cpp
  control_state.cpp
  control_style.cpp
  control_texts.cpp
  control_values.cpp
  control_table.cpp)

# Tests: the API without a window, the real filter window with the test product, and the
# behaviour that needs the keyboard focus (one test at a time), each in both builds.
set(controls_tests_dir "${CMAKE_CURRENT_SOURCE_DIR}/tests")
set(controls_test_product
  "${controls_tests_dir}/test_product/test_product.cpp"
  "${controls_tests_dir}/test_product/test_product.rc"
  "${controls_tests_dir}/controls_test.rc")
foreach(slots 400 256)
  qv_add_test(controls${slots}_api_tests
    SOURCES "${controls_tests_dir}/controls_api_test.cpp" ${controls_test_product}
    LIBS qv_host${slots} qv_testdriver)
  qv_add_test(controls${slots}_window_tests
    SOURCES "${controls_tests_dir}/controls_window_test.cpp" ${controls_test_product}
    LIBS qv_host${slots} qv_testdriver
    WINDOW)
  qv_add_test(controls${slots}_table_tests
    SOURCES "${controls_tests_dir}/control_table_test.cpp" ${controls_test_product}
    LIBS qv_host${slots} qv_testdriver
    WINDOW)
  qv_add_test(controls${slots}_focus_tests
    SOURCES "${controls_tests_dir}/controls_focus_test.cpp" ${controls_test_product}
    LIBS qv_host${slots} qv_testdriver
    WINDOW SERIAL)
  foreach(kind api window table focus)
    target_include_directories(controls${slots}_${kind}_tests PRIVATE
      "${controls_tests_dir}" "${controls_tests_dir}/test_product")
  endforeach()
endforeach()
