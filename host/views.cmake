# The views around the preview: zoom ladder, navigator, pixel readout and histograms.
list(APPEND QV_HOST_SOURCES histogram.cpp navigator.cpp readouts.cpp zoom.cpp)

# Tests: the ladder, the thumbnail and the histograms in memory, and the zoom buttons,
# navigator, readout and histogram drawing on real controls of the test product's window.
foreach(slots 400 256)
  set(test host_views${slots}_tests)
  qv_add_test(${test}
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/histogram_test.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/views_test.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/views_window_test.cpp"
            "${CMAKE_SOURCE_DIR}/framework/tests/test_product/test_product.cpp"
            "${CMAKE_SOURCE_DIR}/framework/tests/test_product/test_product.rc"
    LIBS qv_host${slots} qv_testdriver
    WINDOW SERIAL)
  target_include_directories(${test} PRIVATE
    "${CMAKE_SOURCE_DIR}/framework/tests/test_product" "${CMAKE_SOURCE_DIR}/framework/tests")
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/views${slots}")
  qv_use_host_libraries(${test})
endforeach()
